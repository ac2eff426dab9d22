#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/paint/paint_sphere.h"
#include "engine/paint/paint_system.h"
#include "engine/paint/texel_stamp.h"
#include "engine/render/mesh_primitives.h"
#include "tests/engine/paint/paint_world.h"

namespace wb::test {
namespace {

// What the brute-force reference makes of the same stamp on a copy of the
// object's texture as it was before.
Texture ReferenceStamp(GameObject& object, const Texture& before, const PaintBrush& brush,
                       const vec3& centre) {
    Texture copy = before;
    const Mesh& mesh = *object.GetComponent<MeshFilter>()->sharedMesh();
    const PaintSurface surface{mesh.Vertices(), mesh.Uv0(), mesh.Triangles(0)};
    StampEveryTexel(surface, object.transform().localToWorldMatrix(), brush, centre, 1.0f, copy,
                    LayerOf(object).CountThreshold());
    return copy;
}

int ChangedTexels(const Texture& a, const Texture& b) {
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int c = 0; c < 4; ++c)
                if (a.pixels()[(y * a.width() + x) * 4 + c] != b.pixels()[(y * b.width() + x) * 4 + c]) {
                    ++changed;
                    break;
                }
    return changed;
}

// Stamps through the world's paint system and checks every paintable
// against the reference; returns the texels changed over all of them.
int StampAndCompare(World& world, const std::vector<GameObject*>& objects, const PaintBrush& brush,
                    const vec3& centre) {
    std::vector<Texture> before, expected;
    for (GameObject* o : objects) before.push_back(*LayerOf(*o).texture());
    for (std::size_t i = 0; i < objects.size(); ++i)
        expected.push_back(ReferenceStamp(*objects[i], before[i], brush, centre));
    PaintSystem::Of(world).Stamp(brush, centre);
    int changed = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Texture& now = *LayerOf(*objects[i]).texture();
        EXPECT_EQ(now.pixels(), expected[i].pixels()) << objects[i]->name() << " differs from the reference";
        changed += ChangedTexels(before[i], now);
    }
    return changed;
}

PaintBrush SoftRed(float radius) {
    PaintBrush brush;
    brush.color = {0.9f, 0.1f, 0.1f, 1};
    brush.radius = radius;
    brush.hardness = 0.3f;
    brush.opacity = 0.8f;
    return brush;
}

// A 2 x 1 strip in the xz plane whose left and right halves map onto the
// same texels, mirrored, as a planar-mapped symmetric piece does.
Mesh MirroredStrip() {
    Mesh mesh;
    mesh.SetVertices({{-1, 0, -0.5f},
                      {0, 0, -0.5f},
                      {0, 0, 0.5f},
                      {-1, 0, 0.5f},
                      {1, 0, -0.5f},
                      {1, 0, 0.5f},
                      {0, 0, -0.5f},
                      {0, 0, 0.5f}});
    mesh.SetUv0({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 1}, {1, 0}, {1, 1}});
    mesh.SetTriangles({0, 2, 1, 0, 3, 2, 4, 6, 7, 4, 7, 5}, 0);
    mesh.RecalculateBounds();
    return mesh;
}

TEST(PaintStampTest, TwoPaintablesWithinReachBothChangeExactlyAsTheReference) {
    World world;
    GameObject& ball = MakePaintableObject(world, "Ball", MakeSphere(0.5f, 24, 16));
    GameObject& block = MakePaintableObject(world, "Block", MakeBox(vec3(1.0f)));
    block.transform().SetPosition({0.95f, 0, 0});
    GameObject& far = MakePaintableObject(world, "Far", MakeBox(vec3(1.0f)));
    far.transform().SetPosition({5, 0, 0});
    const Texture farBefore = *LayerOf(far).texture();
    // Between the ball's side and the block's face.
    const int changed = StampAndCompare(world, {&ball, &block}, SoftRed(0.15f), {0.47f, 0.05f, 0});
    EXPECT_GT(ChangedTexels(Texture(*LayerOf(ball).texture()), Texture(128, 128, Color::Clear())), 0);
    EXPECT_GT(ChangedTexels(Texture(*LayerOf(block).texture()), Texture(128, 128, Color::Clear())), 0);
    EXPECT_GT(changed, 20);
    EXPECT_EQ(LayerOf(far).texture()->pixels(), farBefore.pixels()) << "out of reach";
}

TEST(PaintStampTest, MirroredTextureCoordinatesTakeTheStrongerHalfOnce) {
    World world;
    GameObject& strip = MakePaintableObject(world, "Strip", MirroredStrip(), 64);
    // Paint on the right half near the seam reaches the shared texels both ways.
    const int changed = StampAndCompare(world, {&strip}, SoftRed(0.3f), {0.2f, 0.0f, 0.0f});
    EXPECT_GT(changed, 0);
    // The right half maps x to u = 1 - x: the texel under x = 0.35.
    const int u = static_cast<int>(0.65f * 64);
    EXPECT_GT(LayerOf(strip).texture()->GetPixel(u, 32).a, 0.0f);
    // A left-only stamp reaches the same texels the mirrored right one does.
    GameObject& other = MakePaintableObject(world, "Other", MirroredStrip(), 64);
    other.transform().SetPosition({0, 5, 0});
    StampAndCompare(world, {&other}, SoftRed(0.3f), {-0.2f, 5.0f, 0.0f});
    EXPECT_EQ(LayerOf(other).texture()->pixels(), LayerOf(strip).texture()->pixels())
        << "both halves share their texels";
}

TEST(PaintStampTest, AMovedTurnedAndScaledPieceIsStampedWhereItIsThisFrame) {
    World world;
    GameObject& piece = MakePaintableObject(world, "Piece", MakeCylinder(0.4f, 1.5f, 32), 256);
    const PaintBrush brush = SoftRed(0.12f);
    const vec3 hit{0.4f * 1.3f, 0.2f, 0};
    piece.transform().SetLocalScale({1.3f, 1, 1.3f});
    for (int frame = 0; frame < 6; ++frame) {
        // A turned piece spins under the brush: each stamp lands on new texels.
        piece.transform().SetPosition({0.01f * frame, 0, 0});
        piece.transform().SetRotation(QuatFromEuler({0, 270.0f * frame / 64.0f * 4, 0}));
        const vec3 centre = hit + vec3(0.01f * frame, 0, 0);
        EXPECT_GT(StampAndCompare(world, {&piece}, brush, centre), 0) << "frame " << frame;
    }
}

TEST(PaintStampTest, TheCounterEqualsARecountAfterEveryStampAndErasingNeverRaisesIt) {
    World world;
    GameObject& ball = MakePaintableObject(world, "Ball", MakeSphere(0.5f, 32, 20), 128);
    PaintableTexture& layer = LayerOf(ball);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    PaintBrush paint = SoftRed(0.1f);
    PaintBrush erase = paint;
    erase.blendMode = PaintBlendMode::AlphaErase;
    erase.opacity = 0.6f;
    float a = 0, b = 1;
    for (int i = 0; i < 200; ++i) {
        // A wandering stroke over the ball, painting then partly erasing.
        a += 0.2f * (unit(random) - 0.3f);
        b += 0.1f * (unit(random) - 0.5f);
        const vec3 centre = 0.5f * vec3(std::cos(a) * std::sin(b), std::cos(b), std::sin(a) * std::sin(b));
        const bool erasing = i >= 100 && unit(random) < 0.7f;
        const std::int64_t before = layer.AlphaCount();
        PaintSystem::Of(world).Stamp(erasing ? erase : paint, centre, 0.5f + 0.5f * unit(random));
        ASSERT_EQ(layer.AlphaCount(), CountAlphaAbove(*layer.texture(), layer.CountThreshold()))
            << "stamp " << i;
        if (erasing) {
            ASSERT_LE(layer.AlphaCount(), before) << "stamp " << i;
        }
    }
    EXPECT_GT(layer.AlphaCount(), 0);
}

TEST(PaintStampTest, ClearSetsTheCounterAtOnce) {
    World world;
    GameObject& block = MakePaintableObject(world, "Block", MakeBox(vec3(1.0f)), 64, {0.3f, 0.2f, 0.1f, 1});
    PaintableTexture& layer = LayerOf(block);
    EXPECT_EQ(layer.AlphaCount(), 64 * 64) << "counted when the layer is made";
    layer.Clear(Color::Clear());
    EXPECT_EQ(layer.AlphaCount(), 0);
    EXPECT_EQ(CountAlphaAbove(*layer.texture(), layer.CountThreshold()), 0);
    layer.Clear({1, 1, 1, 1});
    EXPECT_EQ(layer.AlphaCount(), 64 * 64);
    // Just under and just over the threshold.
    const float under = layer.CountThreshold() / 255.0f;
    layer.Clear({1, 1, 1, under});
    EXPECT_EQ(layer.AlphaCount(), 0);
    layer.Clear({1, 1, 1, under + 1.0f / 255});
    EXPECT_EQ(layer.AlphaCount(), 64 * 64);
}

TEST(PaintStampTest, AHardEraserTakesEveryTexelItReachesToZeroAndTheSphereBrushStampsFromItsComponent) {
    World world;
    GameObject& board = MakePaintableObject(world, "Board", MakePlane(2, 2, 4), 64, {0.4f, 0.3f, 0.2f, 1});
    PaintableTexture& layer = LayerOf(board);
    GameObject& tool = world.CreateObject("Tool");
    PaintSphere& sphere = tool.AddComponent<PaintSphere>();
    sphere.SetRadius(0.25f);
    EXPECT_EQ(sphere.HandleHit({0, 0, 0}, kIdentityQuat), 1) << "one texture changed";
    const std::int64_t painted = 64 * 64 - layer.AlphaCount();
    EXPECT_EQ(painted, 0) << "painting white over an opaque layer keeps every texel counted";
    PaintBrush erase;
    erase.blendMode = PaintBlendMode::AlphaErase;
    erase.radius = 0.25f;
    erase.hardness = 1;
    PaintSystem::Of(world).Stamp(erase, {0, 0, 0});
    // The centre texel is gone, a corner one stays.
    EXPECT_EQ(layer.texture()->GetPixel(32, 32).a, 0.0f);
    EXPECT_EQ(layer.texture()->GetPixel(2, 2).a, 1.0f);
    // Roughly the disc's share of the board: pi r^2 / 4 of 64 x 64 texels.
    const double erased = static_cast<double>(64 * 64 - layer.AlphaCount());
    EXPECT_NEAR(erased, 3.14159 * 0.0625 / 4 * 64 * 64, 40);
}

}  // namespace
}  // namespace wb::test
