#pragma once

#include <bit>
#include <cstdint>

namespace wb {

// Sine and cosine together, without branches or library calls, so loops
// over many vertices vectorise. Within 1e-6 of the exact values for
// |x| < 1000 (well past any bend); beyond that accuracy fades, the values
// stay finite, and a NaN gives NaN.
[[gnu::always_inline]] inline void SinCos(float x, float& sine, float& cosine) {
    // Nearest multiple q of pi/2, then the rest r in [-pi/4, pi/4] with pi/2
    // split in three parts so the subtraction stays exact.
    // Held within +-1e7 so the rest stays small and the conversion to an
    // integer is defined; a NaN passes through to the result.
    x = x > 1e7f ? 1e7f : x;
    x = x < -1e7f ? -1e7f : x;
    float scaled = x * 0.636619772f;
    scaled = scaled == scaled ? scaled : 0.0f;
    const auto q = static_cast<std::int32_t>(scaled + (scaled >= 0.0f ? 0.5f : -0.5f));
    const float qf = static_cast<float>(q);
    const float r = ((x - qf * 1.5703125f) - qf * 4.83751297e-4f) - qf * 7.54978995e-8f;
    const float z = r * r;
    const float s = r + r * z * (-1.6666654611e-1f + z * (8.3321608736e-3f + z * -1.9515295891e-4f));
    const float c =
        1.0f - 0.5f * z +
        z * z * (4.166664568298827e-2f + z * (-1.388731625493765e-3f + z * 2.443315711809948e-5f));
    // Quadrant q: odd ones swap sine and cosine; the signs follow q and q + 1.
    const bool swap = (q & 1) != 0;
    const float sn = swap ? c : s;
    const float cs = swap ? s : c;
    const std::uint32_t sinSign = static_cast<std::uint32_t>(q & 2) << 30;
    const std::uint32_t cosSign = static_cast<std::uint32_t>((q + 1) & 2) << 30;
    sine = std::bit_cast<float>(std::bit_cast<std::uint32_t>(sn) ^ sinSign);
    cosine = std::bit_cast<float>(std::bit_cast<std::uint32_t>(cs) ^ cosSign);
}

}  // namespace wb
