#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_rect.h"

namespace wb {

// A region of a texture that images draw. Shared as an asset.
struct Sprite {
    std::shared_ptr<Texture> texture;
    UiRect uvRect{{0, 0}, {1, 1}};

    // The region's size in texels.
    vec2 pixelSize() const {
        if (!texture) return {0, 0};
        return uvRect.size() * vec2(texture->width(), texture->height());
    }
};

// The whole of an image file (PNG, JPEG, TGA, BMP) as a sprite, or nullptr
// when the file cannot be read or decoded.
std::shared_ptr<Sprite> LoadSpriteFile(const std::filesystem::path& file);

}  // namespace wb
