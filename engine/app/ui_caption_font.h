#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/caption_font.h"

namespace wb {

class Font;
class GlyphAtlas;

// The interface toolkit's TrueType font for 3D captions: glyphs are
// rasterised into an atlas of their own at one pixel size (their sharpness;
// captions are sized in world units) and laid out with the font's advances
// and kerning.
class UiCaptionFont final : public CaptionFont {
public:
    explicit UiCaptionFont(std::shared_ptr<const Font> font, int pixelSize = 64);
    ~UiCaptionFont() override;
    // nullptr when the file is not a readable font.
    static std::shared_ptr<UiCaptionFont> FromFile(const std::filesystem::path& file, int pixelSize = 64);

    float LayoutLine(std::string_view line, std::vector<CaptionQuad>& out) const override;
    const Texture* texture() const override;

private:
    std::shared_ptr<const Font> _font;
    int _pixelSize;
    std::unique_ptr<GlyphAtlas> _atlas;
};

}  // namespace wb
