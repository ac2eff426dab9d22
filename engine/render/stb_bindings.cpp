/*
 * Wraps stb's image reader, PNG writer and line font behind functions that fill standard
 * containers. The implementation macros come before the includes, because they make those headers
 * emit function bodies here, and the static ones keep the image symbols local. File access is
 * compiled out, so images pass through memory only.
 */
#include "engine/render/stb_bindings.h"

#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_easy_font.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace wb::stb {

namespace {
// The PNG writer's callback: context is the output vector passed in by EncodePng, and each call
// appends, so the pieces join up in order however many there are.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

// An empty result means the encoder failed. For a negative stride, firstRow must point at the top
// row of the picture, which is the last one in memory.
std::vector<std::uint8_t> EncodePng(const std::uint8_t* firstRow, int width, int height, int stride) {
    std::vector<std::uint8_t> out;
    if (!stbi_write_png_to_func(&AppendBytes, &out, width, height, 4, firstRow, stride)) out.clear();
    return out;
}

bool DecodeImage(const std::vector<std::uint8_t>& bytes, int& width, int& height,
                 std::vector<std::uint8_t>& rgba, std::string& error) {
    int channels = 0;
    // The final 4 forces RGBA output whatever the source holds; channels only receives the
    // source's own count and is not used.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        error = why ? why : "unreadable image";
        return false;
    }
    // Widening width first makes the whole product size_t, so a large image can't overflow int.
    // The pixels are copied out before stb's buffer is freed.
    rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

float EasyFontQuads(const std::string& text, std::vector<float>& corners) {
    if (text.empty()) return 0.0f;
    // stb_easy_font wants a mutable string and about 270 bytes per character.
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back('\0');
    // Ten characters get 3064 bytes. stb stops adding quads once the buffer is full, so too small
    // a size would silently cut the text short.
    std::vector<char> buffer(text.size() * 300 + 64);
    unsigned char color[4] = {255, 255, 255, 255};
    const int quads =
        stb_easy_font_print(0, 0, copy.data(), color, buffer.data(), static_cast<int>(buffer.size()));
    corners.clear();
    corners.reserve(static_cast<std::size_t>(quads) * 8);
    // 16 bytes a vertex: x, y, z as floats, then the colour.
    for (int q = 0; q < quads * 4; ++q) {
        float xy[2];
        // Vertex 5 starts at byte 80. Copying the bytes avoids reading floats through a char
        // buffer that may not be aligned for them; z and colour are dropped.
        std::memcpy(xy, buffer.data() + static_cast<std::size_t>(q) * 16, sizeof xy);
        corners.push_back(xy[0]);
        corners.push_back(xy[1]);
    }
    return static_cast<float>(stb_easy_font_width(copy.data()));
}

}  // namespace wb::stb
