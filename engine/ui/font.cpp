/*
 * Holds a font in memory and answers glyph queries through stb_truetype. Both factories end in
 * FromBytes, which returns a Font only after the library has accepted the data, so the query
 * methods use _impl unchecked. Glyph methods take the index that GlyphIndex returns, not a
 * codepoint.
 */
#include "engine/ui/font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace wb {

struct Font::Impl {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(std::move(bytes));
}

std::shared_ptr<Font> Font::FromBytes(std::vector<unsigned char> bytes) {
    // stb_truetype is given no length, so a very short buffer is refused before the library reads
    // it.
    if (bytes.size() < 12) return nullptr;
    const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0) return nullptr;
    std::shared_ptr<Font> font(new Font());
    font->_impl = std::make_unique<Impl>();
    // stbtt_fontinfo keeps a pointer into these bytes, so they move to their final place before
    // the init and must not change afterwards.
    font->_impl->bytes = std::move(bytes);
    if (!stbtt_InitFont(&font->_impl->info, font->_impl->bytes.data(), offset)) return nullptr;
    return font;
}

float Font::ScaleForEm(float pixels) const {
    return stbtt_ScaleForMappingEmToPixels(&_impl->info, pixels);
}

Font::VerticalMetrics Font::verticalMetrics() const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&_impl->info, &ascent, &descent, &gap);
    return {static_cast<float>(ascent), static_cast<float>(descent), static_cast<float>(gap)};
}

int Font::GlyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(codepoint));
}

float Font::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&_impl->info, glyph, &advance, &bearing);
    return static_cast<float>(advance);
}

float Font::Kerning(int left, int right) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&_impl->info, left, right));
}

Font::PixelBox Font::BitmapBox(int glyph, float scale) const {
    PixelBox b{};
    stbtt_GetGlyphBitmapBox(&_impl->info, glyph, scale, scale, &b.x0, &b.y0, &b.x1, &b.y1);
    return b;
}

// out needs room for stride * height bytes; BitmapBox at the same scale gives the width and
// height.
void Font::Rasterize(int glyph, float scale, unsigned char* out, int width, int height, int stride) const {
    stbtt_MakeGlyphBitmap(&_impl->info, out, width, height, stride, scale, scale, glyph);
}

}  // namespace wb
