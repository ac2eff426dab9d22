#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_rect.h"

namespace wb {

class Font;

enum class FontStyle : std::uint8_t { Normal, Bold };
constexpr auto EnumEntries(FontStyle) {
    return std::array{EnumEntry{"Normal", 0}, EnumEntry{"Bold", 1}};
}
enum class HorizontalOverflow : std::uint8_t { Wrap, Overflow };
constexpr auto EnumEntries(HorizontalOverflow) {
    return std::array{EnumEntry{"Wrap", 0}, EnumEntry{"Overflow", 1}};
}
enum class VerticalOverflow : std::uint8_t { Truncate, Overflow };
constexpr auto EnumEntries(VerticalOverflow) {
    return std::array{EnumEntry{"Truncate", 0}, EnumEntry{"Overflow", 1}};
}

// A text in the element's rectangle. Without a font of its own it uses the
// interface's bundled font in the chosen style. The font size is in canvas
// units; glyphs are rasterised at the size they appear on screen.
class Text final : public Graphic {
    WB_COMPONENT(Text)

    Text() { _color = Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1); }

    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    FontStyle fontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle style) { _fontStyle = style; }
    const std::shared_ptr<Font>& font() const { return _font; }
    void SetFont(std::shared_ptr<Font> font) { _font = std::move(font); }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    HorizontalOverflow horizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalOverflow o) { _horizontalOverflow = o; }
    VerticalOverflow verticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalOverflow o) { _verticalOverflow = o; }
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s) { _lineSpacing = s; }

    // The font drawn with: its own or the bundled one; nullptr when neither.
    const Font* ResolvedFont() const;
    // The layout of the last drawn frame (layout units = canvas units).
    const TextLayout& layout() const { return _layout; }
    // The size the text takes on one unbroken line per paragraph.
    vec2 PreferredSize();

    void BuildMesh(UiMesh& mesh, const UiRect& rect, float pixelsPerUnit, GlyphAtlas& atlas) override;
    void Fields(FieldVisitor& v) override;

private:
    TextSettings Settings(float pixelsPerUnit) const;
    float CurrentPixelsPerUnit() const;

    std::string _text;
    std::shared_ptr<Font> _font;
    FontStyle _fontStyle = FontStyle::Normal;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalOverflow _horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow _verticalOverflow = VerticalOverflow::Truncate;
    float _lineSpacing = 1;

    // What the cached layout was built from.
    struct LayoutKey {
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0;
        float pixelsPerUnit = 0;
        UiRect rect;
        TextAnchor alignment{};
        HorizontalOverflow horizontal{};
        VerticalOverflow vertical{};
        float lineSpacing = 0;
        std::uint64_t atlasGeneration = 0;
    };
    LayoutKey _layoutKey;
    TextLayout _layout;
    bool _hasLayout = false;
};

}  // namespace wb
