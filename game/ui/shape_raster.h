#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/fields.h"
#include "engine/render/texture.h"

namespace wb {

// The shapes the game's widgets and effects are drawn with, rasterised from
// distance functions so every edge is smooth at any size and no image files
// are needed. Flat shapes are white (tinted by the image or material colour);
// the icons carry their own colours.
enum class UiShape : std::int32_t {
    Circle = 0,       // a filled disc
    Ring = 1,         // a circle outline, `thickness` of the radius
    RoundedRect = 2,  // corners of `cornerRadius` texels
    Hand = 3,         // a pointing hand with a sleeve
    Star = 4,
    Crown = 5,
    Skull = 6,
    Check = 7,
    Glow = 8,     // a soft round fall-off
    Sparkle = 9,  // a four-pointed twinkle with a glowing core
    Wrench = 10,
    Confetti = 11,  // a small rounded strip
};

constexpr auto EnumEntries(UiShape) {
    return std::array{EnumEntry{"Circle", 0},  EnumEntry{"Ring", 1},    EnumEntry{"RoundedRect", 2},
                      EnumEntry{"Hand", 3},    EnumEntry{"Star", 4},    EnumEntry{"Crown", 5},
                      EnumEntry{"Skull", 6},   EnumEntry{"Check", 7},   EnumEntry{"Glow", 8},
                      EnumEntry{"Sparkle", 9}, EnumEntry{"Wrench", 10}, EnumEntry{"Confetti", 11}};
}

struct ShapeSpec {
    UiShape shape = UiShape::Circle;
    int width = 128;
    int height = 128;
    float cornerRadius = 16;  // RoundedRect, in texels
    float thickness = 0.2f;   // Ring: share of the radius
    // Icons: the outline width as a share of the texture's smaller side.
    float outline = 0.035f;

    std::string Key() const;
    friend bool operator==(const ShapeSpec&, const ShapeSpec&) = default;
};

// A new texture of the shape (premultiplied-free RGBA, row 0 at the bottom).
// Tiles that the shape's distance functions keep clear are not visited.
Texture RasterizeShape(const ShapeSpec& spec);
// The same image from every texel's own evaluation: what RasterizeShape must
// give, for checks and benchmarks.
Texture RasterizeShapeEveryTexel(const ShapeSpec& spec);

// The same texture for the same spec while anyone holds it, so a screen of
// identical buttons shares one image, and for the last 24 specs handed out
// even after everyone let go, so a widget made anew each time it shows does
// not rasterise again.
std::shared_ptr<Texture> SharedShapeTexture(const ShapeSpec& spec);

}  // namespace wb
