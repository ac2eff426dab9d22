#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/paint/paint_system.h"
#include "engine/render/mesh_primitives.h"
#include "tests/engine/paint/paint_world.h"

namespace wb::test {
namespace {

TEST(TextureDirtyRectTest, AStampMarksOnlyItsRectangleAndAFullChangeResetsIt) {
    World world;
    GameObject& board = MakePaintableObject(world, "Board", MakePlane(2, 2, 2), 256);
    Texture& texture = *LayerOf(board).texture();
    texture.AcknowledgeUpload();
    const std::uint64_t uploaded = texture.version();
    PaintBrush brush;
    brush.radius = 0.1f;
    PaintSystem::Of(world).Stamp(brush, {0.5f, 0, 0.5f});
    EXPECT_EQ(texture.PartialSince(), uploaded) << "a copy current before the stamp needs only the rectangle";
    const Texture::Rect r = texture.DirtyRect();
    ASSERT_FALSE(r.empty());
    // 0.1 of a 2-wide board is 12.8 texels each way around u = 0.75.
    EXPECT_LE(r.x1 - r.x0, 28);
    EXPECT_LE(r.y1 - r.y0, 28);
    EXPECT_GE(r.x1 - r.x0, 20);
    // Every changed texel lies inside it.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            if (texture.GetPixel(x, y).a > 0) {
                ASSERT_TRUE(x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) << x << "," << y;
            }
    std::vector<std::uint8_t> copy;
    texture.CopyRect(r, copy);
    EXPECT_EQ(copy.size(), static_cast<std::size_t>((r.x1 - r.x0) * (r.y1 - r.y0) * 4));
    EXPECT_EQ(copy[0], texture.pixels()[(r.y0 * 256 + r.x0) * 4]);

    // A second stamp grows the rectangle; an acknowledged upload starts afresh.
    PaintSystem::Of(world).Stamp(brush, {-0.5f, 0, -0.5f});
    EXPECT_GT(texture.DirtyRect().x1 - texture.DirtyRect().x0, 100);
    texture.AcknowledgeUpload();
    EXPECT_TRUE(texture.DirtyRect().empty());
    EXPECT_EQ(texture.PartialSince(), texture.version());
    // A whole-image change leaves no partial upload to make.
    PaintSystem::Of(world).Stamp(brush, {0.5f, 0, 0.5f});
    texture.Fill(Color::Clear());
    EXPECT_EQ(texture.PartialSince(), texture.version());
    EXPECT_TRUE(texture.DirtyRect().empty());
}

}  // namespace
}  // namespace wb::test
