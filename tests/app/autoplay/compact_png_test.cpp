/*
 * Paints small pictures from pixel functions, writes them with WriteCompactPng and reads the files
 * back with ReadImage, so the encoder is judged by what a decoder sees. A case goes from
 * PictureCase through Make into an RgbaImage whose row 0 is the bottom one. Separate tests compare
 * the file size with that of WritePng and check that an empty picture leaves no file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>

#include "app/autoplay/compact_png.h"
#include "engine/render/rgba_image.h"
#include "tests/support/temp_dir.h"

namespace wb::test {
namespace {

struct PictureCase {
    const char* name;
    int width;
    int height;
    // The colour of a pixel (row 0 at the bottom).
    std::uint32_t (*pixel)(int x, int y);
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name << " " << c.width << "x" << c.height;
}

// Packs red into the low byte, then green, then blue, the order in which Make unpacks them. Red
// steps by 37 and wraps: x = 7 gives 259 & 255 = 3.
std::uint32_t Gradient(int x, int y) {
    return static_cast<std::uint32_t>((x * 37) & 255) | static_cast<std::uint32_t>((y * 11) & 255) << 8 |
           static_cast<std::uint32_t>((x + y) & 255) << 16;
}
std::uint32_t Noise(int x, int y) {
    // Seeding from the position alone paints the same picture in every run. Pixel (0, 0) has seed
    // 1 and draws 48271, or 0xbc8f: red 143, green 188, blue 0.
    std::minstd_rand random(static_cast<unsigned>(x * 7919 + y * 104729 + 1));
    return static_cast<std::uint32_t>(random());
}
std::uint32_t TopRowRed(int, int y) {
    // Row 4 is the top row only at height 5, which the case below uses. A picture written upside
    // down would bring the red back in row 0.
    return y == 4 ? 0xff0000ffu : 0x00ff00u;
}

RgbaImage Make(const PictureCase& c) {
    RgbaImage image{c.width, c.height, {}};
    image.pixels.resize(static_cast<std::size_t>(c.width) * c.height * 4);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const std::uint32_t v = c.pixel(x, y);
            std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * c.width + x) * 4;
            p[0] = v & 255;
            p[1] = (v >> 8) & 255;
            p[2] = (v >> 16) & 255;
            p[3] = 77;  // dropped: the pictures are opaque
        }
    return image;
}

class CompactPng : public ::testing::TestWithParam<PictureCase> {};

TEST_P(CompactPng, ReadsBackPixelForPixelTheRightWayUpAndOpaque) {
    const RgbaImage image = Make(GetParam());
    TempDir dir;
    const auto file = dir.path() / "picture.png";
    std::string error;
    ASSERT_TRUE(WriteCompactPng(file, image, &error)) << error;
    const auto read = ReadImage(file, &error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->width, image.width);
    ASSERT_EQ(read->height, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* want = image.Row(y) + x * 4;
            const std::uint8_t* got = read->Row(y) + x * 4;
            // The assertion ends the test at the first wrong channel, so a flipped picture gives
            // one message instead of hundreds.
            for (int c = 0; c < 3; ++c) ASSERT_EQ(got[c], want[c]) << x << "," << y << " channel " << c;
            ASSERT_EQ(got[3], 255) << x << "," << y;
        }
}

// The last argument turns the case name into the test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pictures, CompactPng,
                         ::testing::Values(PictureCase{"Gradient", 31, 17, Gradient},
                                           PictureCase{"Noise", 13, 9, Noise},
                                           PictureCase{"OnePixel", 1, 1, Noise},
                                           PictureCase{"TopRowRed", 6, 5, TopRowRed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CompactPngSize, ASmoothPictureTakesLessThanTheEnginesScreenshot) {
    // Both encoders get the same pixels, so the sizes differ by the encoding alone.
    const RgbaImage image = Make({"Gradient", 360, 640, Gradient});
    TempDir dir;
    ASSERT_TRUE(WriteCompactPng(dir.path() / "compact.png", image));
    ASSERT_TRUE(WritePng(dir.path() / "engine.png", image));
    EXPECT_LT(std::filesystem::file_size(dir.path() / "compact.png"),
              std::filesystem::file_size(dir.path() / "engine.png"));
}

TEST(CompactPngSize, AnEmptyPictureIsNotWritten) {
    TempDir dir;
    std::string error;
    EXPECT_TRUE(EncodeCompactPng(RgbaImage{}).empty());
    EXPECT_FALSE(WriteCompactPng(dir.path() / "none.png", RgbaImage{}, &error));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "none.png"));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace wb::test
