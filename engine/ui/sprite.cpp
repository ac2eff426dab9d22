/*
 * Loads an image file into a new sprite with its own texture. The whole file is read into memory,
 * decoded by stb_image and copied row by row; a file that cannot be opened, is empty or fails to
 * decode gives nullptr.
 */
#include "engine/ui/sprite.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace wb {

std::shared_ptr<Sprite> LoadSpriteFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (bytes.empty()) return nullptr;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for four channels whatever the file holds, which the row size below relies
    // on.
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) return nullptr;
    auto texture = std::make_shared<Texture>(w, h, Color::Clear());
    // Image files list the top row first; textures keep the bottom row first.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(texture->data() + static_cast<std::size_t>(h - 1 - y) * row, pixels + y * row, row);
    stbi_image_free(pixels);
    texture->MarkChanged();
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    return sprite;
}

}  // namespace wb
