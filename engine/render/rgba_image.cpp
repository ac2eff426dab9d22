/*
 * Converts between images in memory, whose first row is the bottom one, and files, whose first row
 * is the top one. WritePng flips without copying by letting the encoder walk backwards through the
 * rows, while ReadImage decodes first and then flips in place. Failures come back as a return
 * value, with the path and reason in the optional error string.
 */
#include "engine/render/rgba_image.h"

#include <fstream>
#include <iterator>

#include "engine/render/stb_bindings.h"

namespace wb {

Color RgbaImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 4;
    // Bytes map to 0..1, so 255 gives 1 and 128 about 0.502.
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = file.string() + ": " + why;
        return false;
    };
    // Must come before the row arithmetic below: with a height of 0 the last row would lie in
    // front of the buffer.
    if (image.empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4)
        return fail("no pixels");
    std::error_code ec;
    // The result in ec is not examined; a folder that could not be made shows up when the file is
    // opened.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    // Bottom row last in the file.
    const std::uint8_t* lastRow = image.pixels.data() + (static_cast<std::size_t>(image.height) - 1) * stride;
    // The negative stride steps from the last row down to the first. A 4 by 3 image has a stride
    // of 16, so the rows are read from bytes 32, 16 and 0.
    std::vector<std::uint8_t> png =
        stb::EncodePng(lastRow, image.width, image.height, -static_cast<int>(stride));
    if (png.empty()) return fail("could not encode");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return fail("cannot open for writing");
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) return fail("write failed");
    return true;
}

std::optional<RgbaImage> ReadImage(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = file.string() + ": cannot open";
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    RgbaImage image;
    std::string why;
    if (!stb::DecodeImage(bytes, image.width, image.height, image.pixels, why)) {
        if (error) *error = file.string() + ": " + why;
        return std::nullopt;
    }
    // Files store the top row first.
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    // Stopping at half the height swaps each pair once; going further would undo the flip. With 5
    // rows, 0 trades with 4 and 1 with 3, and row 2 stays.
    for (int y = 0; y < image.height / 2; ++y) {
        std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * stride),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * stride));
    }
    return image;
}

}  // namespace wb
