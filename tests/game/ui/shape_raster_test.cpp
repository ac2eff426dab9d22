/*
 * Compares, byte for byte, the image from the rasteriser that skips clear tiles with the one from
 * the function that evaluates every texel, for each shape at two square sizes and for two oblong
 * cases.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/ui/shape_raster.h"

namespace wb::test {
namespace {

struct RasterCase {
    UiShape shape;
    int width, height;
};

std::string Describe(const RasterCase& c) {
    return std::to_string(static_cast<int>(c.shape)) + " at " + std::to_string(c.width) + "x" +
           std::to_string(c.height);
}

// Skipping the tiles a shape keeps clear must not change one texel.
TEST(RasterizeShape, GivesTheImageOfEveryTexelsOwnEvaluation) {
    std::vector<RasterCase> cases;
    // The casts rely on the shapes being numbered from zero without gaps and on Confetti being the
    // last; a shape added after it would not be covered.
    for (int shape = 0; shape <= static_cast<int>(UiShape::Confetti); ++shape) {
        cases.push_back({static_cast<UiShape>(shape), 256, 256});
        cases.push_back({static_cast<UiShape>(shape), 37, 37});  // tiles cut at the border
    }
    cases.push_back({UiShape::RoundedRect, 300, 90});
    cases.push_back({UiShape::Hand, 90, 200});  // a square shape centred in a tall texture
    for (const RasterCase& c : cases) {
        ShapeSpec spec;
        spec.shape = c.shape;
        spec.width = c.width;
        spec.height = c.height;
        spec.cornerRadius = 20;
        Texture fast = RasterizeShape(spec);
        Texture reference = RasterizeShapeEveryTexel(spec);
        // The sizes must match before the bytes are compared: the length comes from the fast image
        // alone, so a smaller reference would be read past its end.
        ASSERT_EQ(fast.width(), reference.width()) << Describe(c);
        ASSERT_EQ(fast.height(), reference.height()) << Describe(c);
        const std::size_t bytes = static_cast<std::size_t>(fast.width()) * fast.height() * 4;
        EXPECT_EQ(std::memcmp(fast.data(), reference.data(), bytes), 0) << Describe(c);
    }
}

}  // namespace
}  // namespace wb::test
