#pragma once

#include <array>

#include "engine/core/color.h"
#include "engine/core/fields.h"

namespace wb {

enum class PaintBlendMode { Paint, AlphaErase };
constexpr auto EnumEntries(PaintBlendMode) {
    return std::array{EnumEntry{"Paint", 0}, EnumEntry{"AlphaErase", 1}};
}

// One stamp's settings. Strength falls from 1 inside hardness x radius to 0
// at the radius, times opacity, pressure and (painting) the colour's alpha.
struct PaintBrush {
    Color color = Color::White();
    float radius = 0.1f;
    float hardness = 0.5f;
    float opacity = 1.0f;
    PaintBlendMode blendMode = PaintBlendMode::Paint;

    // The stamp's strength at squared distance d2 from its centre; 0 at or
    // beyond the radius.
    float StrengthAt(float d2, float pressure) const;
};

}  // namespace wb
