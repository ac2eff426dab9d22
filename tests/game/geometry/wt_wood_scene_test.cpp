/*
 * Runs turned bars through a live scene: MakeBar builds an inactive object, applies its settings
 * and activates it, and only then does the bar have a display child with a mesh. Cuts go in
 * through CutContour as chisel outlines in world plane coordinates, and their effect is read back
 * from the child's mesh, mostly as vertex and triangle counts. Further tests follow what leaves
 * the bar: the severed piece with its impulse and lifetime, and the clone with a mesh of its own.
 * The last group checks which mesh extents PfObjectWoodturned accepts as valid.
 */
#include "game/geometry/wt_wood.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_topology.h"
#include "engine/render/renderable_mesh.h"
#include "game/archive/random_generator.h"
#include "game/geometry/pf_object_woodturned.h"
#include "tests/game/geometry/chisel_outline.h"
#include "tests/game/geometry/scene_fixture.h"

namespace wb {
namespace {

using testing::ChiselOutline;

class WTWoodSceneTest : public testing::GeometrySceneTest {
protected:
    // The generator is a shared instance, so reseeding it for each test keeps the draws
    // independent of the tests that ran before.
    WTWoodSceneTest() { RandomGenerator::Instance().Seed(7); }

    // A bar made as a template makes it: settings first, then activation.
    WTWood& MakeBar(const vec3& position = vec3(0.0f), nlohmann::json settings = nlohmann::json::object(),
                    GameObject* parent = nullptr) {
        GameObject& bar = world.CreateObject("Bar", parent);
        bar.SetActive(false);
        bar.transform().SetPosition(position);
        WTWood& wood = bar.AddComponent<WTWood>();
        // Defaults fill in only what the caller left out. A null json, which is what {} passes,
        // works as well: contains() is false for it and operator[] turns it into an object.
        if (!settings.contains("_matIn")) settings["_matIn"] = "Materials/WoodIn";
        if (!settings.contains("_matOut")) settings["_matOut"] = "Materials/WoodOut";
        ApplySettings(wood, settings);
        bar.SetActive(true);
        return wood;
    }

    // The first worked cut: a plain chisel of half-width 0.1 down to 0.3 from the axis at x = 0.
    static bool FirstCut(WTWood& wood, vec2 planeOffset = vec2(0.0f)) {
        // The offset is the bar's place in the working plane. For a bar at z = 2 the base lies at
        // -0.8 + 2 = 1.2 and the edge at 1.7, again 0.3 short of the axis.
        std::vector<vec2> outline = ChiselOutline(vec2(0.0f, -0.8f) + planeOffset, {0.1f, 0.5f});
        return wood.CutContour(outline);
    }

    // Nothing is checked for null on the way, so call this only for a bar that has been activated.
    static const Mesh& ShownMesh(const WTWood& wood) {
        return *wood.ObjectWood()->GetComponent<MeshFilter>()->sharedMesh();
    }
};

// The sub-mesh count is asserted because the lines after it index both lists. A failure there
// leaves only this helper, and the calling test goes on.
void ExpectCounts(const Mesh& mesh, std::size_t vertices, std::size_t inner, std::size_t outer) {
    EXPECT_EQ(mesh.VertexCount(), vertices);
    ASSERT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_EQ(mesh.Triangles(0).size() / 3, inner);
    EXPECT_EQ(mesh.Triangles(1).size() / 3, outer);
}

TEST_F(WTWoodSceneTest, ABarShowsItsRevolvedRectangleOnAnObjectCutChild) {
    WTWood& wood = MakeBar();

    GameObject* child = wood.ObjectWood();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->name(), "ObjectCut");
    EXPECT_EQ(child->parent(), &wood.gameObject());
    EXPECT_EQ(child->transform().localPosition(), vec3(0.0f));
    const MeshFilter* filter = child->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->sharedMesh(), wood.mesh());
    // The rectangle has two points off the axis. Each gives a ring of 18 vertices, doubled at its
    // 90-degree crease, so 2 cap centres + 2 * 2 * 18 = 74. The caps are 2 * 18 = 36 inner
    // triangles, and the band is 18 * 2 = 36 outer ones.
    ExpectCounts(ShownMesh(wood), 74, 36, 36);
    EXPECT_EQ(ShownMesh(wood).Uv0().size(), 74u);

    const MeshRenderer* renderer = child->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials()[0], materials["Materials/WoodIn"]);
    EXPECT_EQ(renderer->sharedMaterials()[1], materials["Materials/WoodOut"]);
    const Rigidbody* body = child->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 100.0f);
    const HingeJoint* hinge = child->GetComponent<HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_FALSE(hinge->useMotor());
    EXPECT_FLOAT_EQ(hinge->motor().force, 100.0f);
    EXPECT_FLOAT_EQ(hinge->motor().targetVelocity, 300.0f);
}

TEST_F(WTWoodSceneTest, TheBarsOwnChildrenMakeWayForTheDisplayObject) {
    GameObject& bar = world.CreateObject("Bar");
    bar.SetActive(false);
    world.CreateObject("Placeholder", &bar);
    WTWood& wood = bar.AddComponent<WTWood>();
    bar.SetActive(true);
    // The placeholder's removal is checked only after a frame has run.
    Tick();

    ASSERT_EQ(bar.childCount(), 1u);
    EXPECT_EQ(&bar.child(0), wood.ObjectWood());
}

TEST_F(WTWoodSceneTest, ACutRebuildsTheShownMeshInPlace) {
    WTWood& wood = MakeBar();
    Tick();
    // Holding this pointer keeps the first mesh alive, so the equality below cannot come from a
    // new mesh at a reused address.
    const std::shared_ptr<Mesh> shown = wood.mesh();

    ASSERT_TRUE(FirstCut(wood));

    EXPECT_EQ(wood.mesh(), shown);
    EXPECT_EQ(wood.ObjectWood()->GetComponent<MeshFilter>()->sharedMesh(), shown);
    // The notch makes six points off the axis: 2 + 6 * 2 * 18 = 218 vertices. Two outer bands of
    // 36 triangles remain, and the notch's two walls and floor add 3 * 36 to the 36 cap triangles,
    // giving 144.
    ExpectCounts(ShownMesh(wood), 218, 144, 72);
    EXPECT_EQ(ShownMesh(wood).Uv0().size(), 218u);
    EXPECT_TRUE(AnalyzeTopology(ShownMesh(wood)).ClosedAndOriented());
}

TEST_F(WTWoodSceneTest, TheCutFollowsTheBarsPositionInItsWorkingPlane) {
    struct Case {
        const char* plane;
        vec3 position;
        vec2 planeOffset;
    };
    // The offset takes x and z of the position for PlaneXZ, x and y for PlaneXY. The remaining
    // coordinate is non-zero in both cases, so a mix-up of axes would shift the cut.
    for (const Case& c : {Case{"PlaneXZ", {1.0f, 0.5f, 2.0f}, {1.0f, 2.0f}},
                          Case{"PlaneXY", {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f}}}) {
        SCOPED_TRACE(c.plane);
        WTWood& wood = MakeBar(c.position, {{"_planeType", c.plane}});
        ASSERT_TRUE(FirstCut(wood, c.planeOffset));
        ExpectCounts(ShownMesh(wood), 218, 144, 72);
        // The profile stays relative to the bar.
        EXPECT_NEAR(wood.profile().Contour()[2].x, -0.1f, 1e-5f);
        EXPECT_NEAR(wood.profile().Contour()[3].y, -0.3f, 1e-5f);
    }
}

TEST_F(WTWoodSceneTest, TheBarSizeComesFromTheTemplate) {
    WTWood& wood = MakeBar(vec3(0.0f), {{"_barSize", {1.0, 0.3}}});

    EXPECT_EQ(wood.BarSize(), vec2(1.0f, 0.3f));
    // The first number is half the length and the second the radius, so the bar spans -1 to 1
    // along x.
    const Bounds& b = ShownMesh(wood).GetBounds();
    EXPECT_NEAR(b.min.x, -1.0f, 1e-6f);
    EXPECT_NEAR(b.max.x, 1.0f, 1e-6f);
    EXPECT_NEAR(b.max.y, 0.3f, 1e-6f);
}

TEST_F(WTWoodSceneTest, ARefusedCutLeavesTheMeshAlone) {
    WTWood& wood = MakeBar();
    // The counts alone would not reveal a rebuild to the same shape, but the version does.
    const std::uint64_t version = ShownMesh(wood).Version();
    // The tip just touches the outer surface.
    std::vector<vec2> outline = ChiselOutline({0.5f, -0.9f}, {0.1f, 0.5f});

    EXPECT_FALSE(wood.CutContour(outline));

    EXPECT_EQ(ShownMesh(wood).Version(), version);
    ExpectCounts(ShownMesh(wood), 74, 36, 36);
}

TEST_F(WTWoodSceneTest, ASeveredPieceFliesOffAndGoesAfterThreeSeconds) {
    const vec3 barPosition(0.0f, 1.0f, 0.0f);
    WTWood& wood = MakeBar(barPosition);
    Tick();
    // The edge reaches -0.48 + 0.5 = 0.02, past the axis, and covers x from 0.45 to 0.55. The bar
    // keeps -0.8 to 0.45 and the piece gets 0.55 to 0.8. Both are plain rectangles again, hence
    // the counts of a fresh bar.
    std::vector<vec2> outline = ChiselOutline({0.5f, -0.48f}, {0.05f, 0.5f});

    ASSERT_TRUE(wood.CutContour(outline));

    ExpectCounts(ShownMesh(wood), 74, 36, 36);
    GameObject* found = world.FindObject("ObjectCutOff");
    ASSERT_NE(found, nullptr);
    // The reference tests false once the object is destroyed, which a raw pointer could not show.
    const Ref<GameObject> piece(found);
    EXPECT_EQ(piece->parent(), nullptr);
    EXPECT_EQ(piece->transform().position(), barPosition);
    const Mesh& pieceMesh = *piece->GetComponent<MeshFilter>()->sharedMesh();
    ExpectCounts(pieceMesh, 74, 36, 36);
    EXPECT_NEAR(pieceMesh.GetBounds().min.x, 0.55f, 1e-5f);
    EXPECT_TRUE(pieceMesh.Uv0().empty());
    EXPECT_EQ(piece->GetComponent<MeshRenderer>()->sharedMaterials().size(), 2u);
    Rigidbody& body = *piece->GetComponent<Rigidbody>();
    EXPECT_FALSE(body.useGravity());
    EXPECT_FLOAT_EQ(body.mass(), 100.0f);

    Tick();
    // Impulse (0, -0.1 r, r + 0.5) * m on 100 kg, r in [-0.5, 0], m in [650, 699].
    const vec3 v = body.velocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_GE(v.y, 0.0f);
    EXPECT_LE(v.y, 0.05f * 6.99f + 1e-4f);
    EXPECT_GE(v.z, 0.0f);
    EXPECT_LE(v.z, 0.5f * 6.99f + 1e-4f);
    // Both come from the same draw: m / 100 = 20 (v.y + 0.1 v.z).
    const float k = 20.0f * (v.y + 0.1f * v.z);
    // With M = m / 100, v.y + 0.1 v.z = -0.1 r M + 0.1 (r + 0.5) M = 0.05 M, so r cancels out. For
    // r = -0.2 and m = 670: v.y = 0.134, v.z = 2.01 and k = 20 * 0.335 = 6.7.
    EXPECT_GE(k, 6.5f - 1e-3f);
    EXPECT_LE(k, 6.99f + 1e-3f);

    // At 64 ticks a second this makes 184 ticks, 185 with the one above, or about 2.89 s. The 8
    // that follow bring it to 193, just past the 192 of three seconds.
    Tick(static_cast<int>(2.9f * 64) - 1);
    EXPECT_TRUE(piece);
    Tick(8);
    EXPECT_FALSE(piece);
}

TEST_F(WTWoodSceneTest, TheTurnedCloneStandsAloneWhereTheBarWas) {
    GameObject& lathe = world.CreateObject("Lathe");
    lathe.transform().SetPosition({0.0f, 1.0f, -2.0f});
    lathe.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    GameObject& shelf = world.CreateObject("Shelf");
    shelf.transform().SetPosition({4.0f, 0.0f, 0.0f});
    WTWood& wood = MakeBar(vec3(0.0f), {}, &lathe);
    wood.transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
    Tick();
    // The cut needs the world position, not the local (0.5, 0, 0): under the lathe's 30-degree
    // turn x becomes about 0.433, and z moves 0.25 away from -2.
    ASSERT_TRUE(FirstCut(wood, {wood.transform().position().x, wood.transform().position().z}));
    GameObject& shown = *wood.ObjectWood();

    PfObjectWoodturned* turned = wood.CloneWoodturnedObject(&shelf);

    ASSERT_NE(turned, nullptr);
    GameObject& clone = turned->gameObject();
    EXPECT_NE(&clone, &shown);
    EXPECT_EQ(clone.parent(), &shelf);
    EXPECT_TRUE(clone.activeInHierarchy());
    EXPECT_NEAR(glm::length(clone.transform().position() - shown.transform().position()), 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, so only the size of the dot product
    // counts.
    EXPECT_NEAR(std::abs(glm::dot(clone.transform().rotation(), shown.transform().rotation())), 1.0f, 1e-5f);
    const std::shared_ptr<Mesh>& cloneMesh = clone.GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_TRUE(cloneMesh);
    EXPECT_NE(cloneMesh, wood.mesh());
    ExpectCounts(*cloneMesh, 218, 144, 72);
    EXPECT_TRUE(turned->HasValidMesh());
    EXPECT_EQ(clone.GetComponent<MeshRenderer>()->sharedMaterials().size(), 2u);

    // The clone's body and hinge are looked for only after a frame. The position is then compared
    // again, to show that the clone stayed put.
    Tick();
    EXPECT_EQ(clone.GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(clone.GetComponent<HingeJoint>(), nullptr);
    EXPECT_NEAR(glm::length(clone.transform().position() - shown.transform().position()), 0.0f, 1e-5f);
    // Cutting the bar again leaves the clone as it was.
    std::vector<vec2> outline =
        ChiselOutline(vec2(0.4f, -0.85f) + vec2(wood.transform().position().x, wood.transform().position().z),
                      {0.1f, 0.5f});
    ASSERT_TRUE(wood.CutContour(outline));
    EXPECT_EQ(cloneMesh->VertexCount(), 218u);
}

TEST_F(WTWoodSceneTest, ABarNeverShownHasNothingToClone) {
    GameObject& bar = world.CreateObject("Bar");
    bar.SetActive(false);
    WTWood& wood = bar.AddComponent<WTWood>();

    EXPECT_EQ(wood.ObjectWood(), nullptr);
    EXPECT_EQ(wood.CloneWoodturnedObject(nullptr), nullptr);
}

struct ValidMeshCase {
    const char* name;
    vec3 size;  // of a box mesh; a zero size means an empty mesh
    bool filter = true;
    bool valid = false;
};

class PfObjectWoodturnedValidMesh : public testing::GeometrySceneTest,
                                    public ::testing::WithParamInterface<ValidMeshCase> {};

TEST_P(PfObjectWoodturnedValidMesh, NeedsAtMostOneFlatExtent) {
    const ValidMeshCase& c = GetParam();
    GameObject& piece = world.CreateObject("Turned");
    if (c.filter) {
        // A zero size picks a default-constructed mesh without calling MakeBox.
        auto mesh = std::make_shared<Mesh>(c.size == vec3(0.0f) ? Mesh() : MakeBox(c.size));
        piece.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    }
    EXPECT_EQ(piece.AddComponent<PfObjectWoodturned>().HasValidMesh(), c.valid);
}

// The cases pin the limit between 0.02 and 0.021: two sides of 0.021 still pass, while sides of
// 0.02 and 0.01 together fail. The last argument names each case, and gtest requires those names
// to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, PfObjectWoodturnedValidMesh,
                         ::testing::Values(ValidMeshCase{"Solid", {1.0f, 0.8f, 0.8f}, true, true},
                                           ValidMeshCase{"OneFlatSide", {1.0f, 0.8f, 0.02f}, true, true},
                                           ValidMeshCase{
                                               "JustOverTheLimit", {1.0f, 0.021f, 0.021f}, true, true},
                                           ValidMeshCase{"TwoFlatSides", {1.0f, 0.02f, 0.01f}, true, false},
                                           ValidMeshCase{"EmptyMesh", {0.0f, 0.0f, 0.0f}, true, false},
                                           ValidMeshCase{"NoMeshFilter", {1.0f, 1.0f, 1.0f}, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wb
