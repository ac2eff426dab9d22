#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/render/caption_font.h"

namespace wb {

// Which point of the text block sits at the object's origin.
enum class CaptionAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
constexpr auto EnumEntries(CaptionAnchor) {
    return std::array{EnumEntry{"UpperLeft", 0},  EnumEntry{"UpperCenter", 1},  EnumEntry{"UpperRight", 2},
                      EnumEntry{"MiddleLeft", 3}, EnumEntry{"MiddleCenter", 4}, EnumEntry{"MiddleRight", 5},
                      EnumEntry{"LowerLeft", 6},  EnumEntry{"LowerCenter", 7},  EnumEntry{"LowerRight", 8}};
}

enum class CaptionAlignment { Left, Center, Right };
constexpr auto EnumEntries(CaptionAlignment) {
    return std::array{EnumEntry{"Left", 0}, EnumEntry{"Center", 1}, EnumEntry{"Right", 2}};
}

// A caption in the scene: lines of text in the object's xy plane, readable
// from a camera looking along the object's forward axis (+z). Each line
// is `characterSize` world units high (times the object's scale).
class TextMesh3D final : public Component {
    WB_COMPONENT(TextMesh3D)

    void Fields(FieldVisitor& v) override {
        v("text", text);
        v("color", color);
        v("characterSize", characterSize);
        v("lineSpacing", lineSpacing);
        v("anchor", anchor);
        v("alignment", alignment);
        v("billboard", billboard);
    }

    std::string text;
    Color color = Color::White();
    float characterSize = 0.2f;
    float lineSpacing = 1.0f;
    CaptionAnchor anchor = CaptionAnchor::MiddleCenter;
    CaptionAlignment alignment = CaptionAlignment::Center;
    // Always turned to face the camera.
    bool billboard = false;

    // The font; the renderer's default (the built-in bitmap font unless the
    // interface installs its own) when none is set.
    const std::shared_ptr<const CaptionFont>& font() const { return _font; }
    void SetFont(std::shared_ptr<const CaptionFont> font) { _font = std::move(font); }

    // Glyph quads in the object's local units (before scale), anchored.
    std::vector<CaptionQuad> Layout(const CaptionFont& font) const;

private:
    std::shared_ptr<const CaptionFont> _font;
};

}  // namespace wb
