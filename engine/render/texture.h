#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"

namespace wb {

// An RGBA8 image in CPU memory that the renderer uploads when its version
// changes. Row 0 is the bottom row, matching texture coordinates.
class Texture {
public:
    Texture() = default;
    Texture(int width, int height, Color fill = Color::White()) { Resize(width, height, fill); }
    // A copy is a new image: it gets its own identity.
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    std::uint64_t version() const { return _version; }
    // Unique for the life of the process, so a cache keyed by address can
    // tell a new texture from a freed one that used the same memory.
    std::uint64_t uid() const { return _uid; }

    bool linearFilter = true;
    bool repeat = false;

    void Resize(int width, int height, Color fill = Color::White());
    void Fill(Color color);
    void SetPixel(int x, int y, Color color);
    Color GetPixel(int x, int y) const;
    // Direct access for bulk writers (fonts, painting); call MarkChanged after.
    std::uint8_t* data() { return _pixels.data(); }
    void MarkChanged() { ++_version; }

private:
    int _width = 0, _height = 0;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _version = 1;
    std::uint64_t _uid = NextUid();

    static std::uint64_t NextUid();
};

}  // namespace wb
