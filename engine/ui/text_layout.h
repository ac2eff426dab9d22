#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace wb {

class Font;
class GlyphAtlas;

enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
constexpr auto EnumEntries(TextAnchor) {
    return std::array{EnumEntry{"UpperLeft", 0},  EnumEntry{"UpperCenter", 1},  EnumEntry{"UpperRight", 2},
                      EnumEntry{"MiddleLeft", 3}, EnumEntry{"MiddleCenter", 4}, EnumEntry{"MiddleRight", 5},
                      EnumEntry{"LowerLeft", 6},  EnumEntry{"LowerCenter", 7},  EnumEntry{"LowerRight", 8}};
}

struct TextSettings {
    const Font* font = nullptr;
    float fontSize = 14;      // em size in layout units
    float pixelsPerUnit = 1;  // raster pixels per layout unit
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // break lines to fit the width
    bool truncate = true;  // drop lines that do not fit the height
    float lineSpacing = 1;
};

// One glyph: where it goes (layout units) and which atlas texels it shows
// (texels, so the quad stays right when the atlas grows).
struct GlyphQuad {
    vec2 min, max;
    UiRect texels;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    int lineCount = 0;
    vec2 extent{0, 0};  // width of the widest line and height of the lines, layout units
    std::uint64_t atlasGeneration = 0;
};

// Decodes UTF-8 (invalid bytes become U+FFFD).
std::u32string DecodeUtf8(std::string_view text);

// Lays the text out inside `rect`: lines break at spaces (or inside words
// longer than a line) when wrapping, each line is aligned within the rect,
// and ink of every kept glyph stays inside the rect when it fits. Glyphs are
// rasterised into the atlas at fontSize * pixelsPerUnit pixels and placed on
// whole raster pixels.
TextLayout LayoutText(std::string_view utf8, const TextSettings& settings, const UiRect& rect,
                      GlyphAtlas& atlas);

}  // namespace wb
