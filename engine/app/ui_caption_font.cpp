#include "engine/app/ui_caption_font.h"

#include <algorithm>

#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text_layout.h"

namespace wb {

UiCaptionFont::UiCaptionFont(std::shared_ptr<const Font> font, int pixelSize)
    : _font(std::move(font)),
      _pixelSize(std::max(4, pixelSize)),
      _atlas(std::make_unique<GlyphAtlas>(256, 2048)) {}

UiCaptionFont::~UiCaptionFont() = default;

std::shared_ptr<UiCaptionFont> UiCaptionFont::FromFile(const std::filesystem::path& file, int pixelSize) {
    std::shared_ptr<Font> font = Font::FromFile(file);
    return font ? std::make_shared<UiCaptionFont>(std::move(font), pixelSize) : nullptr;
}

const Texture* UiCaptionFont::texture() const {
    return &_atlas->texture();
}

float UiCaptionFont::LayoutLine(std::string_view line, std::vector<CaptionQuad>& out) const {
    if (!_font) return 0.0f;
    const Font& font = *_font;
    const float scale = font.ScaleForEm(static_cast<float>(_pixelSize));
    const Font::VerticalMetrics vm = font.verticalMetrics();
    // One line runs from the descent (0) to the ascent (1).
    const float lineHeight = std::max(1e-3f, (vm.ascent - vm.descent) * scale);
    const float baseline = -vm.descent * scale;

    // Glyphs of the whole line first: a full atlas clears itself, and quads
    // placed before that would point at lost texels.
    struct Placed {
        GlyphAtlas::Glyph glyph;
        float pen;
    };
    std::vector<Placed> placed;
    float pen = 0.0f;
    auto place = [&] {
        placed.clear();
        pen = 0.0f;
        int previous = -1;
        for (char32_t c : DecodeUtf8(line)) {
            const int index = font.GlyphIndex(c);
            if (previous >= 0) pen += font.Kerning(previous, index) * scale;
            previous = index;
            const GlyphAtlas::Glyph* g = _atlas->Find(font, index, _pixelSize);
            if (!g) continue;
            placed.push_back({*g, pen});
            pen += g->advance;
        }
    };
    const std::uint64_t generation = _atlas->generation();
    place();
    // Cleared while placing: place again, so every glyph is in the fresh atlas.
    if (_atlas->generation() != generation) place();
    for (const Placed& p : placed) {
        if (p.glyph.width <= 0 || p.glyph.height <= 0) continue;
        // The ink box's corner is given from the pen with y growing downwards.
        const float x0 = p.pen + static_cast<float>(p.glyph.offsetX);
        const float top = baseline - static_cast<float>(p.glyph.offsetY);
        const UiRect uv = _atlas->UvRectOf(p.glyph);
        CaptionQuad q;
        q.min = vec2(x0, top - static_cast<float>(p.glyph.height)) / lineHeight;
        q.max = vec2(x0 + static_cast<float>(p.glyph.width), top) / lineHeight;
        q.uvMin = uv.min;
        q.uvMax = uv.max;
        out.push_back(q);
    }
    return pen / lineHeight;
}

}  // namespace wb
