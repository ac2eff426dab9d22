#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace wb {

class Texture;

// One glyph quad of a laid-out line, in units of the line height: x from 0
// at the line's start, y from 0 at the bottom of the line to 1 at its top.
struct CaptionQuad {
    vec2 min{0.0f};
    vec2 max{0.0f};
    vec2 uvMin{0.0f};
    vec2 uvMax{0.0f};
};

// What 3D text needs of a font. The interface toolkit's font can stand in
// for the built-in bitmap font through this.
class CaptionFont {
public:
    virtual ~CaptionFont() = default;
    // Appends the line's quads and returns its width in line heights.
    virtual float LayoutLine(std::string_view line, std::vector<CaptionQuad>& out) const = 0;
    // Glyph images, or nullptr when quads are solid.
    virtual const Texture* texture() const = 0;
};

// A small built-in font of solid blocks (stb_easy_font); needs no files.
class BitmapCaptionFont final : public CaptionFont {
public:
    float LayoutLine(std::string_view line, std::vector<CaptionQuad>& out) const override;
    const Texture* texture() const override { return nullptr; }

    static std::shared_ptr<const CaptionFont> Shared();
};

}  // namespace wb
