#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/ui_rect.h"

namespace wb {

class Font;

// Rasterised glyphs of every font and size, packed into one texture, plus a
// small white block that untextured interface quads sample, so text and
// plain images share one texture (and one draw call). Texels are white with
// the glyph coverage as alpha. The texture grows (doubling, up to maxSize)
// as glyphs arrive; when even that is full it is cleared and generation()
// changes, telling cached layouts to rebuild.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int initialSize = 512, int maxSize = 4096);

    struct Glyph {
        int x = 0, y = 0;              // texel position of the bottom-left corner
        int width = 0, height = 0;     // texels; 0 for blank glyphs
        int offsetX = 0, offsetY = 0;  // ink box corner from the pen, y downwards
        float advance = 0;             // pixels
    };
    // The glyph at a pixel size (em), rasterised on first use; nullptr when
    // it cannot be placed.
    const Glyph* Find(const Font& font, int glyph, int pixelSize);

    Texture& texture() { return _texture; }
    const Texture& texture() const { return _texture; }
    UiRect UvRectOf(const Glyph& glyph) const;
    UiRect whiteUvRect() const;
    std::uint64_t generation() const { return _generation; }
    std::size_t glyphCount() const { return _glyphs.size(); }

    void Clear();

private:
    struct Key {
        const void* font;
        int glyph;
        int pixelSize;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept;
    };
    struct Shelf {
        int y, height, x;
    };

    bool Place(int width, int height, int& x, int& y);
    bool Grow();
    void Reset();

    Texture _texture;
    int _maxSize;
    std::vector<Shelf> _shelves;
    std::unordered_map<Key, Glyph, KeyHash> _glyphs;
    // Keeps each font's identity alive so no later font can share its key.
    std::vector<std::shared_ptr<const int>> _fonts;
    std::uint64_t _generation = 1;
    std::vector<unsigned char> _scratch;
};

}  // namespace wb
