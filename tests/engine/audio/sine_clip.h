/*
 * Makes a pure tone of known level and pitch, and measures samples so that tests can compare sound
 * as numbers.
 */
#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace wb::test {

// The length is cut to whole samples: 0.25 s at 48000 gives 12000. Each phase is worked out from
// the index in double, so no error builds up along the clip.
inline std::shared_ptr<AudioClip> SineClip(float hz, float amplitude, double seconds, int rate = 48000) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude *
               static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    return std::make_shared<AudioClip>("Test/Sine", rate, std::move(s));
}

inline double Rms(std::span<const float> s) {
    // Avoids dividing zero by zero.
    if (s.empty()) return 0;
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

inline float Peak(std::span<const float> s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::abs(x));
    return p;
}

// Sign changes per second: a rough measure of how bright a sound is.
inline double CrossingsPerSecond(std::span<const float> s, int rate) {
    // A sine counts twice a cycle, so 440 Hz gives about 880. Zero counts as positive, so touching
    // zero from above is no change.
    std::size_t n = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return static_cast<double>(n) * rate / static_cast<double>(s.size());
}

}  // namespace wb::test
