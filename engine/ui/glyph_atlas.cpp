/*
 * Packs glyph bitmaps into rows called shelves in one texture. On a cache miss Find measures the
 * glyph, has Place reserve texels, rasterises it and caches the result. Place grows the texture
 * when no shelf fits; if it cannot grow, Find clears the atlas and tries once more. Glyph pointers
 * stay valid while others are added but not past a clear, which a later Find can trigger.
 */
#include "engine/ui/glyph_atlas.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/ui/font.h"

namespace wb {

namespace {
constexpr int kPadding = 1;
constexpr int kWhiteBlock = 4;  // texels; the middle two are sampled
// White even when transparent, so Find needs to write only the alpha byte.
const Color kBlank{1, 1, 1, 0};
}  // namespace

std::size_t GlyphAtlas::KeyHash::operator()(const Key& k) const noexcept {
    std::size_t h = std::hash<const void*>{}(k.font);
    h ^= std::hash<int>{}(k.glyph) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= std::hash<int>{}(k.pixelSize) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize) : _maxSize(std::max(initialSize, maxSize)) {
    // At least 16 texels a side, so the white block fits.
    _texture.Resize(std::max(initialSize, 16), std::max(initialSize, 16), kBlank);
    Reset();
}

void GlyphAtlas::Reset() {
    _texture.Fill(kBlank);
    _shelves.clear();
    _glyphs.clear();
    _fonts.clear();
    for (int y = 0; y < kWhiteBlock; ++y)
        for (int x = 0; x < kWhiteBlock; ++x) _texture.SetPixel(x, y, Color::White());
    // The first shelf begins to the right of the white block, so no glyph overwrites it.
    _shelves.push_back({0, kWhiteBlock + kPadding, kWhiteBlock + kPadding});
}

void GlyphAtlas::Clear() {
    Reset();
    ++_generation;
}

UiRect GlyphAtlas::whiteUvRect() const {
    // In a 512 texture this spans 1/512 to 3/512, one texel inside the block, so linear filtering
    // picks up only white.
    const vec2 size(_texture.width(), _texture.height());
    return {vec2(1.0f) / size, vec2(kWhiteBlock - 1.0f) / size};
}

UiRect GlyphAtlas::UvRectOf(const Glyph& g) const {
    const vec2 size(_texture.width(), _texture.height());
    return {vec2(g.x, g.y) / size, vec2(g.x + g.width, g.y + g.height) / size};
}

// Texel positions survive growth, but UVs are divided by the texture size, so those taken before
// must be computed again.
bool GlyphAtlas::Grow() {
    const int w = _texture.width(), h = _texture.height();
    if (w * 2 > _maxSize) return false;
    const std::vector<std::uint8_t> old = _texture.pixels();
    _texture.Resize(w * 2, h * 2, kBlank);
    const std::size_t oldRow = static_cast<std::size_t>(w) * 4;
    const std::size_t newRow = static_cast<std::size_t>(w) * 2 * 4;
    for (int y = 0; y < h; ++y) std::memcpy(_texture.data() + y * newRow, old.data() + y * oldRow, oldRow);
    _texture.MarkChanged();
    return true;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    const int w = width + kPadding, h = height + kPadding;
    for (;;) {
        // The lowest shelf that is tall enough without wasting much.
        for (Shelf& s : _shelves) {
            // For h = 20 this accepts shelves 20 to 32 high; taller ones are left for taller
            // glyphs.
            if (s.height >= h && s.height <= h + h / 2 + 2 && s.x + w <= _texture.width()) {
                x = s.x;
                y = s.y;
                s.x += w;
                return true;
            }
        }
        const int top = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height;
        if (top + h <= _texture.height() && w <= _texture.width()) {
            _shelves.push_back({top, h, w});
            x = 0;
            y = top;
            return true;
        }
        // Each growth doubles the side, so the loop ends with a fit or at _maxSize.
        if (!Grow()) return false;
    }
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(const Font& font, int glyph, int pixelSize) {
    const Key key{font.identity().get(), glyph, pixelSize};
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return &it->second;
    if (pixelSize <= 0) return nullptr;

    const float scale = font.ScaleForEm(static_cast<float>(pixelSize));
    const Font::PixelBox box = font.BitmapBox(glyph, scale);
    Glyph g;
    g.width = std::max(0, box.x1 - box.x0);
    g.height = std::max(0, box.y1 - box.y0);
    g.offsetX = box.x0;
    g.offsetY = box.y0;
    g.advance = font.Advance(glyph) * scale;
    // Blank glyphs such as spaces take no texels but are still cached for their advance.
    if (g.width > 0 && g.height > 0) {
        if (!Place(g.width, g.height, g.x, g.y)) {
            // Full at the largest size: start over once; glyphs still needed
            // come back as texts rebuild.
            Clear();
            if (!Place(g.width, g.height, g.x, g.y)) return nullptr;
        }
        _scratch.assign(static_cast<std::size_t>(g.width) * g.height, 0);
        font.Rasterize(glyph, scale, _scratch.data(), g.width, g.height, g.width);
        const int texW = _texture.width();
        std::uint8_t* px = _texture.data();
        // A glyph 10 high at y = 5 has its top row written to texel row 14.
        for (int r = 0; r < g.height; ++r) {
            // The rasteriser writes the top row first; texture rows go up.
            const int ty = g.y + g.height - 1 - r;
            for (int c = 0; c < g.width; ++c)
                px[(static_cast<std::size_t>(ty) * texW + g.x + c) * 4 + 3] = _scratch[r * g.width + c];
        }
        _texture.MarkChanged();
    }
    // Runs after placement because Clear empties _fonts; an identity added earlier would be lost.
    if (std::find(_fonts.begin(), _fonts.end(), font.identity()) == _fonts.end())
        _fonts.push_back(font.identity());
    return &_glyphs.emplace(key, g).first->second;
}

}  // namespace wb
