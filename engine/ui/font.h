#pragma once

#include <filesystem>
#include <memory>
#include <vector>

namespace wb {

// A TrueType font file in memory, read with stb_truetype. Shared as an
// asset; metrics are in font units unless a scale is passed.
class Font {
public:
    // nullptr when the file cannot be read or is not a font.
    static std::shared_ptr<Font> FromFile(const std::filesystem::path& file);
    static std::shared_ptr<Font> FromBytes(std::vector<unsigned char> bytes);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Scale from font units to pixels for an em of the given pixel size.
    float ScaleForEm(float pixels) const;
    struct VerticalMetrics {
        float ascent, descent, lineGap;  // descent is negative
    };
    VerticalMetrics verticalMetrics() const;

    // 0 (the missing-glyph box) for codepoints the font lacks.
    int GlyphIndex(char32_t codepoint) const;
    float Advance(int glyph) const;
    float Kerning(int left, int right) const;
    // The glyph's ink box in pixels at a scale, y growing downwards from the
    // baseline (as the rasteriser draws it).
    struct PixelBox {
        int x0, y0, x1, y1;
    };
    PixelBox BitmapBox(int glyph, float scale) const;
    // Coverage bytes, top row first.
    void Rasterize(int glyph, float scale, unsigned char* out, int width, int height, int stride) const;

    // Identifies this font for caches, and stays unique while anyone holds it.
    const std::shared_ptr<const int>& identity() const { return _identity; }

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::shared_ptr<const int> _identity = std::make_shared<const int>(0);
};

}  // namespace wb
