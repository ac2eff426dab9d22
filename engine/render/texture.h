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
    void MarkChanged() {
        ++_version;
        _partialSince = _version;
        _dirty = {};
    }

    // Texels [x0, x1) x [y0, y1).
    struct Rect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        friend bool operator==(const Rect&, const Rect&) = default;
    };
    // Only the texels in the rectangle changed: a GPU copy that was current
    // at PartialSince() needs only DirtyRect() again (painting uploads the
    // stamp's rectangle, not the whole image).
    void MarkChanged(const Rect& rect);
    std::uint64_t PartialSince() const { return _partialSince; }
    const Rect& DirtyRect() const { return _dirty; }
    // Called by the uploader once the GPU copy holds this version: later
    // rectangles start afresh.
    void AcknowledgeUpload() const {
        _partialSince = _version;
        _dirty = {};
    }
    // The rectangle's texels, row by row, into out (the upload's copy).
    void CopyRect(const Rect& rect, std::vector<std::uint8_t>& out) const;

private:
    int _width = 0, _height = 0;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _version = 1;
    mutable std::uint64_t _partialSince = 1;
    mutable Rect _dirty;
    std::uint64_t _uid = NextUid();

    static std::uint64_t NextUid();
};

}  // namespace wb
