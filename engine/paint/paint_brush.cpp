/*
 * Turns a squared distance from the stamp's centre into a strength between 0 and 1.
 */
#include "engine/paint/paint_brush.h"

#include <algorithm>
#include <cmath>

namespace wb {

float PaintBrush::StrengthAt(float d2, float pressure) const {
    // Written as negated comparisons so that a NaN radius or distance gives 0 as well.
    if (!(radius > 0) || !(d2 <= radius * radius)) return 0.0f;
    const float d = std::sqrt(d2) / radius;
    float falloff = 1.0f;
    // With hardness 0.5 and d 0.75 the falloff is 0.25 / 0.5 = 0.5. Hardness 1 or more skips the
    // division, which would be by zero at 1.
    if (d > hardness) falloff = hardness < 1.0f ? (1.0f - d) / (1.0f - hardness) : 1.0f;
    const float alpha = blendMode == PaintBlendMode::Paint ? color.a : 1.0f;
    return std::clamp(falloff * opacity * pressure * alpha, 0.0f, 1.0f);
}

}  // namespace wb
