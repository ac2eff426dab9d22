/*
 * Checks the render components through their public calls, with no GL device. The mesh and
 * material tests rest on one rule: shared assets are held by pointer, and asking for an own one
 * makes a copy that can be edited without touching the asset. The line and text tests check
 * computed points and quads, and the last ones cover texture identity and the filtering of file
 * names.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/renderable_mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh_3d.h"
#include "engine/render/texture.h"

namespace wb::test {
namespace {

TEST(MeshRendererTest, OwnMaterialsAreCopiesMadeOnceAndSharedOnesStayUntouched) {
    World world;
    auto shared = std::make_shared<Material>(Color{1, 0, 0, 1});
    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b");
    auto& ra = a.AddComponent<MeshRenderer>();
    auto& rb = b.AddComponent<MeshRenderer>();
    ra.SetSharedMaterial(shared);
    rb.SetSharedMaterial(shared);

    // The first call copies the shared material into the renderer's slot and later calls return
    // that copy, so edits through this pointer reach this renderer alone.
    Material* own = ra.material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(ra.material(), own);  // made once
    EXPECT_TRUE(ra.isInstance(0));
    own->color = {0, 1, 0, 1};
    EXPECT_EQ(shared->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(rb.sharedMaterial(), shared);
    EXPECT_FALSE(rb.isInstance(0));

    // Assigning a shared material again drops the copy.
    ra.SetSharedMaterial(shared);
    EXPECT_FALSE(ra.isInstance(0));
    EXPECT_EQ(ra.sharedMaterial(), shared);
}

TEST(MeshRendererTest, MaterialsCopiesEverySlotAndSkipsEmptyOnes) {
    World world;
    auto& r = world.CreateObject("r").AddComponent<MeshRenderer>();
    // With no material assigned there is nothing to copy, so the result is null and not a default
    // material.
    EXPECT_EQ(r.material(), nullptr);
    auto m = std::make_shared<Material>();
    r.SetSharedMaterials({m, nullptr, m});
    const auto& own = r.materials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_NE(own[0], m);
    EXPECT_EQ(own[1], nullptr);
    EXPECT_NE(own[2], m);
    // The same material sits in slots 0 and 2, yet each slot gets a separate copy, so editing one
    // leaves the other as it was.
    EXPECT_NE(own[0], own[2]);
    EXPECT_EQ(r.materialAt(5), nullptr);
    EXPECT_EQ(r.materialAt(-1), nullptr);
}

TEST(MeshRendererTest, ACloneSharesAssetsButMakesItsOwnCopies) {
    World world;
    auto shared = std::make_shared<Material>();
    GameObject& o = world.CreateObject("o");
    o.AddComponent<MeshFilter>().SetSharedMesh(std::make_shared<Mesh>(MakeBox()));
    o.AddComponent<MeshRenderer>().SetSharedMaterial(shared);
    GameObject& clone = world.Instantiate(o);
    auto* r = clone.GetComponent<MeshRenderer>();
    // The shared pointer is compared before material() is called, since that call gives the clone
    // a copy of its own. The source object must still hold the shared one afterwards.
    EXPECT_EQ(r->sharedMaterial(), shared);
    EXPECT_NE(r->material(), shared.get());
    EXPECT_EQ(o.GetComponent<MeshRenderer>()->sharedMaterial(), shared);
    EXPECT_EQ(clone.GetComponent<MeshFilter>()->sharedMesh(), o.GetComponent<MeshFilter>()->sharedMesh());
}

TEST(MeshFilterTest, OwnMeshIsACopyOfTheSharedOne) {
    World world;
    auto shared = std::make_shared<Mesh>(MakeBox());
    auto& f = world.CreateObject("f").AddComponent<MeshFilter>();
    f.SetSharedMesh(shared);
    Mesh& own = f.mesh();
    EXPECT_NE(&own, shared.get());
    EXPECT_EQ(own.Vertices(), shared->Vertices());
    EXPECT_EQ(&f.mesh(), &own);
    // Emptying the copy must leave the shared box with its 24 vertices, four for each of the six
    // faces.
    own.SetVertices({});
    EXPECT_EQ(shared->VertexCount(), 24u);
    // With nothing assigned, an empty mesh of its own.
    auto& g = world.CreateObject("g").AddComponent<MeshFilter>();
    EXPECT_EQ(g.mesh().VertexCount(), 0u);
}

TEST(MeshRendererTest, WorldBoundsFollowTheTransform) {
    World world;
    GameObject& o = world.CreateObject("o");
    o.transform().SetPosition({1, 2, 3});
    o.transform().SetLocalScale({2, 1, 1});
    o.transform().SetEulerAngles({0, 90, 0});
    auto& r = o.AddComponent<MeshRenderer>();
    EXPECT_EQ(r.worldBounds().min, vec3(1, 2, 3));  // no mesh: a point
    o.AddComponent<MeshFilter>().SetSharedMesh(std::make_shared<Mesh>(MakeBox()));
    // The unit box spans 0.5 either side of its centre and the scale doubles that in x. After the
    // turn, z runs 3 - 1 to 3 + 1, and x takes the old depth, 1 - 0.5 to 1 + 0.5.
    const Bounds b = r.worldBounds();
    // Turned a quarter about y, the long x side lies along z.
    EXPECT_NEAR(b.min.x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.max.x, 1.5f, 1e-5f);
    EXPECT_NEAR(b.min.z, 2.0f, 1e-5f);
    EXPECT_NEAR(b.max.z, 4.0f, 1e-5f);
}

TEST(LineRendererTest, PointCountGrowsWithTheLastPointAndShrinksFromTheEnd) {
    World world;
    auto& line = world.CreateObject("l").AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    // Growing from an empty list has no last point to repeat, so the new points are zero. Growing
    // from 2 to 4 below copies point 1 into 2 and 3.
    EXPECT_EQ(line.GetPosition(1), vec3(0.0f));
    line.SetPosition(1, {1, 2, 3});
    line.SetPositionCount(4);
    EXPECT_EQ(line.GetPosition(3), vec3(1, 2, 3));
    line.SetPositionCount(1);
    EXPECT_EQ(line.positionCount(), 1);
    line.SetPosition(5, {9, 9, 9});  // out of range: ignored
    EXPECT_EQ(line.GetPosition(5), vec3(0.0f));
    // A negative count is treated as zero.
    line.SetPositionCount(-3);
    EXPECT_EQ(line.positionCount(), 0);
}

TEST(LineRendererTest, LocalPointsMoveWithTheObject) {
    World world;
    GameObject& o = world.CreateObject("l");
    o.transform().SetPosition({0, 1, 0});
    auto& line = o.AddComponent<LineRenderer>();
    line.SetPositions({{1, 0, 0}});
    // Points count as world positions by default, so the object's offset is not applied. In local
    // space it is: (1, 0, 0) + (0, 1, 0) = (1, 1, 0).
    EXPECT_EQ(line.WorldPositions().front(), vec3(1, 0, 0));
    line.SetUseWorldSpace(false);
    EXPECT_EQ(line.WorldPositions().front(), vec3(1, 1, 0));
}

TEST(TextMesh3DTest, TheAnchorPointSitsAtTheOrigin) {
    World world;
    auto& text = world.CreateObject("t").AddComponent<TextMesh3D>();
    text.text = "AB\nC";
    text.characterSize = 2.0f;
    // Returns the smallest box around the laid-out quads. The limits start inverted, so the first
    // quad replaces both.
    auto box = [&] {
        vec2 lo(1e9f), hi(-1e9f);
        for (const CaptionQuad& q : text.Layout(*BitmapCaptionFont::Shared())) {
            lo = glm::min(lo, q.min);
            hi = glm::max(hi, q.max);
        }
        return std::pair{lo, hi};
    };
    text.anchor = CaptionAnchor::UpperLeft;
    auto [lo, hi] = box();
    EXPECT_GE(lo.x, -1e-5f);
    EXPECT_LE(hi.y, 1e-5f);
    EXPECT_GT(hi.x, 0.5f);
    // Two lines two units high each, at most.
    EXPECT_GT(lo.y, -4.0f - 1e-5f);
    EXPECT_LT(lo.y, -2.0f);

    text.anchor = CaptionAnchor::LowerRight;
    std::tie(lo, hi) = box();
    EXPECT_LE(hi.x, 1e-5f);
    EXPECT_GE(lo.y, -1e-5f);

    text.anchor = CaptionAnchor::MiddleCenter;
    std::tie(lo, hi) = box();
    // The quads need not fill the block evenly, so the centring check allows 0.4 units, a fifth of
    // the character size.
    EXPECT_NEAR(lo.x, -hi.x, 0.4f);
    EXPECT_LT(lo.y, 0.0f);
    EXPECT_GT(hi.y, 0.0f);
}

TEST(TextMesh3DTest, AlignmentMovesShorterLines) {
    World world;
    auto& text = world.CreateObject("t").AddComponent<TextMesh3D>();
    text.text = "WWWW\nW";
    text.anchor = CaptionAnchor::UpperLeft;
    // Finds the left edge of the lowest line. A clearly lower quad starts the search over, and one
    // at the same height can only move the edge left. Using a single letter throughout keeps the
    // bottoms within a line equal, which this comparison relies on.
    auto secondLineStart = [&] {
        float lowest = 1e9f, x = 0;
        for (const CaptionQuad& q : text.Layout(*BitmapCaptionFont::Shared())) {
            if (q.min.y < lowest - 1e-4f) {
                lowest = q.min.y;
                x = q.min.x;
            } else if (std::abs(q.min.y - lowest) < 1e-4f) {
                x = std::min(x, q.min.x);
            }
        }
        return x;
    };
    text.alignment = CaptionAlignment::Left;
    const float left = secondLineStart();
    text.alignment = CaptionAlignment::Center;
    const float centre = secondLineStart();
    text.alignment = CaptionAlignment::Right;
    const float right = secondLineStart();
    // If a W advances by a, the short line has 3a of room: it starts near 0 when left aligned,
    // 1.5a when centred and 3a when right aligned.
    EXPECT_LT(left, centre);
    EXPECT_LT(centre, right);
}

TEST(TextureTest, ACopyIsANewTextureAndChangesCountAsNewVersions) {
    Texture a(2, 2, Color::White());
    Texture b = a;
    // The pixels are copied but the identity is not, because the two textures can differ from here
    // on.
    EXPECT_NE(a.uid(), b.uid());
    EXPECT_EQ(b.GetPixel(1, 1), Color::White());
    // Assignment replaces the contents of an existing texture, so its version must change for a
    // holder of the old number to notice.
    const auto v = b.version();
    b = Texture(1, 1);
    EXPECT_NE(b.version(), v);
    EXPECT_EQ(b.width(), 1);
}

TEST(SafeFileNameTest, KeepsOnlyPlainNameCharacters) {
    // Separators, dots, spaces and colons are dropped and the rest is joined up, so
    // "/abs/path.png" becomes "abspath.png" only if dots survive inside a name, while leading ones
    // go. A name made of dots alone comes out empty.
    const std::pair<const char*, const char*> cases[] = {
        {"level_01", "level_01"},
        {"../../etc/passwd", "etcpasswd"},
        {"/abs/path.png", "abspath.png"},
        {"..", ""},
        {"a b:c\\d", "abcd"},
        {".hidden", "hidden"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(SafeFileName(in), out) << in;
}

}  // namespace
}  // namespace wb::test
