/*
 * Stores RGBA8 texels and the bookkeeping that tells an uploader what has changed. Writes to the
 * pixels end in MarkChanged, which raises the version. The full form discards the pending
 * rectangle, while the rectangle form grows it. Identity stays with the object: assignment
 * replaces the content but keeps the uid.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace wb {

namespace {
// Clamps before rounding, so out-of-range colours saturate instead of wrapping; 0.5 becomes 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

// Relaxed order is enough because only uniqueness matters, not ordering against other memory.
// Counting starts at 1, so 0 is never handed out.
std::uint64_t Texture::NextUid() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Version, dirty state and uid are not copied but take their member defaults. The version
// therefore starts again at 1 and means something only together with the uid.
Texture::Texture(const Texture& other)
    : linearFilter(other.linearFilter),
      repeat(other.repeat),
      _width(other._width),
      _height(other._height),
      _pixels(other._pixels) {}

Texture& Texture::operator=(const Texture& other) {
    if (this == &other) return *this;
    linearFilter = other.linearFilter;
    repeat = other.repeat;
    _width = other._width;
    _height = other._height;
    _pixels = other._pixels;
    // Raises this object's own version instead of taking the other's, which could equal one
    // already uploaded under this uid.
    MarkChanged();
    return *this;
}

Texture::Texture(Texture&& other) noexcept
    : linearFilter(other.linearFilter),
      repeat(other.repeat),
      _width(other._width),
      _height(other._height),
      _pixels(std::move(other._pixels)) {
    // The source's pixels are gone, so its size must drop to zero too; otherwise the bounds checks
    // in SetPixel and GetPixel would let indices into an empty vector through.
    other._width = other._height = 0;
    other.MarkChanged();
}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this == &other) return *this;
    linearFilter = other.linearFilter;
    repeat = other.repeat;
    _width = other._width;
    _height = other._height;
    _pixels = std::move(other._pixels);
    other._width = other._height = 0;
    other.MarkChanged();
    MarkChanged();
    return *this;
}

void Texture::Resize(int width, int height, Color fill) {
    _width = std::max(0, width);
    _height = std::max(0, height);
    _pixels.assign(static_cast<std::size_t>(_width) * _height * 4, 0);
    Fill(fill);
}

void Texture::Fill(Color c) {
    const std::uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (std::size_t i = 0; i < _pixels.size(); i += 4) std::copy(px, px + 4, _pixels.begin() + i);
    MarkChanged();
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    // Marks the whole image, so a single pixel also drops any pending rectangle.
    MarkChanged();
}

// A rectangle that misses the image leaves the version alone. Otherwise the union is kept: [0, 2)
// x [0, 2) followed by [5, 6) x [5, 6) gives [0, 6) x [0, 6). _partialSince stays put, since the
// union covers every change after it.
void Texture::MarkChanged(const Rect& rect) {
    const Rect r{std::max(0, rect.x0), std::max(0, rect.y0), std::min(_width, rect.x1),
                 std::min(_height, rect.y1)};
    if (r.empty()) return;
    ++_version;
    _dirty = _dirty.empty() ? r
                            : Rect{std::min(_dirty.x0, r.x0), std::min(_dirty.y0, r.y0),
                                   std::max(_dirty.x1, r.x1), std::max(_dirty.y1, r.y1)};
}

void Texture::CopyRect(const Rect& rect, std::vector<std::uint8_t>& out) const {
    const int x0 = std::max(0, rect.x0), y0 = std::max(0, rect.y0);
    const int x1 = std::min(_width, rect.x1), y1 = std::min(_height, rect.y1);
    out.clear();
    if (x1 <= x0 || y1 <= y0) return;
    // Output rows are packed without gaps: for x in [2, 5) and y in [1, 3) of an image 10 wide,
    // each row is 12 bytes and reading starts at byte 48.
    const std::size_t row = static_cast<std::size_t>(x1 - x0) * 4;
    out.resize(row * static_cast<std::size_t>(y1 - y0));
    for (int y = y0; y < y1; ++y)
        std::copy_n(_pixels.data() + (static_cast<std::size_t>(y) * _width + x0) * 4, row,
                    out.data() + row * static_cast<std::size_t>(y - y0));
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace wb
