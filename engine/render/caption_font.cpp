/*
 * Lays out caption text with stb_easy_font, turning its y-down corner list into y-up boxes
 * measured in line heights. The quads keep zero UVs, as this font has no texture.
 */
#include "engine/render/caption_font.h"

#include <string>

#include "engine/render/stb_bindings.h"

namespace wb {

float BitmapCaptionFont::LayoutLine(std::string_view line, std::vector<CaptionQuad>& out) const {
    std::vector<float> corners;
    const float advance = stb::EasyFontQuads(std::string(line), corners);
    const float unit = 1.0f / stb::kEasyFontLineHeight;
    // The glyphs sit in the upper part of their 12-unit cell; leave a
    // little room under the baseline.
    const float top = 1.0f - 2.0f * unit;
    // Eight floats make one quad, four x,y corners; the bound skips an incomplete tail.
    for (std::size_t q = 0; q + 8 <= corners.size(); q += 8) {
        vec2 lo(corners[q], corners[q + 1]), hi = lo;
        for (std::size_t c = 0; c < 8; c += 2) {
            lo = glm::min(lo, vec2(corners[q + c], corners[q + c + 1]));
            hi = glm::max(hi, vec2(corners[q + c], corners[q + c + 1]));
        }
        CaptionQuad g;
        // Flipping y swaps the edges: in a 12-unit cell, y 0 lands at 10/12 and y 10 at 0.
        g.min = vec2(lo.x * unit, top - hi.y * unit);
        g.max = vec2(hi.x * unit, top - lo.y * unit);
        out.push_back(g);
    }
    return advance * unit;
}

std::shared_ptr<const CaptionFont> BitmapCaptionFont::Shared() {
    static const std::shared_ptr<const CaptionFont> font = std::make_shared<BitmapCaptionFont>();
    return font;
}

}  // namespace wb
