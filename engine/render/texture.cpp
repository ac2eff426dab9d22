#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace wb {

namespace {
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

std::uint64_t Texture::NextUid() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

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
    ++_version;
    return *this;
}

Texture::Texture(Texture&& other) noexcept
    : linearFilter(other.linearFilter),
      repeat(other.repeat),
      _width(other._width),
      _height(other._height),
      _pixels(std::move(other._pixels)) {
    other._width = other._height = 0;
    ++other._version;
}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this == &other) return *this;
    linearFilter = other.linearFilter;
    repeat = other.repeat;
    _width = other._width;
    _height = other._height;
    _pixels = std::move(other._pixels);
    other._width = other._height = 0;
    ++other._version;
    ++_version;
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
    ++_version;
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    ++_version;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace wb
