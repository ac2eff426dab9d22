/*
 * Drives the splitting tool on box objects in a scene and measures the pieces by volume, bounds,
 * mass and motion. The usual test builds a board, ticks once so that the tool builds its hull, and
 * passes world-space planes to Split, which reuses the source object as the first piece and adds
 * copies for the rest. Splits that cannot be done must return an empty list and leave the scene as
 * it was. A plane that misses is different: it returns the source alone, with a new mesh.
 */
#include "game/geometry/my_shatter_tool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_topology.h"
#include "engine/render/renderable_mesh.h"
#include "game/geometry/geometry_components.h"
#include "game/geometry/shatter_split_listener.h"
#include "game/geometry/shatter_uv_mapper.h"
#include "tests/game/geometry/scene_fixture.h"

namespace wb {
namespace {

// Records the split messages it hears.
class SplitLog final : public Component, public ShatterSplitListener {
    WB_COMPONENT(SplitLog)

    void PreSplit(std::span<const ShatterPlane> planes) override {
        preSplitPlanes.assign(planes.begin(), planes.end());
        const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
        // Noted during the call so that a test can tell whether the message came before the mesh
        // was replaced; the pointer is only compared, never followed.
        meshAtPreSplit = filter ? filter->sharedMesh().get() : nullptr;
    }
    void PostSplit(std::span<GameObject* const> pieces) override {
        postSplitPieces.assign(pieces.begin(), pieces.end());
    }

    std::vector<ShatterPlane> preSplitPlanes;
    const Mesh* meshAtPreSplit = nullptr;
    std::vector<GameObject*> postSplitPieces;
};

// Describes the board to build; a case names only the fields it changes. The default is a unit
// cube centred at height 5 with mass 6, so it spans -0.5 to 0.5 in x and z, and a cut's position
// gives the mass shares directly.
struct BoxSpec {
    vec3 size{1.0f};
    vec3 position{0.0f, 5.0f, 0.0f};
    float mass = 6.0f;
    bool collider = true;
    bool convex = true;
    bool body = true;
    bool uvMapper = true;
    bool listener = false;
    int hullType = 0;
};

class MyShatterToolTest : public testing::GeometrySceneTest {
protected:
    // A box object ready to split (its tool builds the hull on the first frame).
    GameObject& MakeBoard(const BoxSpec& spec = {}, GameObject* parent = nullptr) {
        GameObject& box = world.CreateObject("Board", parent);
        box.transform().SetLocalPosition(spec.position);
        auto mesh = std::make_shared<Mesh>(MakeBox(spec.size));
        box.AddComponent<MeshFilter>().SetSharedMesh(mesh);
        box.AddComponent<MeshRenderer>();
        if (spec.collider) {
            auto& collider = box.AddComponent<MeshCollider>();
            collider.SetSharedMesh(mesh);
            collider.SetConvex(spec.convex);
        }
        if (spec.body) box.AddComponent<Rigidbody>().SetMass(spec.mass);
        if (spec.uvMapper) box.AddComponent<ShatterUvMapper>();
        if (spec.listener) box.AddComponent<SplitLog>();
        // The hull is built on the first tick, so its type has to be set before then.
        box.AddComponent<MyShatterTool>().internalHullType = spec.hullType;
        return box;
    }

    static MyShatterTool& Tool(GameObject& o) { return *o.GetComponent<MyShatterTool>(); }
    static const std::shared_ptr<Mesh>& MeshOf(GameObject& o) {
        return o.GetComponent<MeshFilter>()->sharedMesh();
    }
    static float MassOf(GameObject& o) { return o.GetComponent<Rigidbody>()->mass(); }

    // The piece's vertices in world space, as a box.
    static Bounds WorldBounds(GameObject& o) {
        const mat4 m = o.transform().localToWorldMatrix();
        const auto& v = MeshOf(o)->Vertices();
        // Starts from the first vertex, as starting from zero would pull the origin into the box.
        // The mesh must have at least one vertex. Each vertex is transformed on its own, so the
        // box stays tight when the object is turned.
        Bounds b{vec3(m * vec4(v.front(), 1.0f)), vec3(m * vec4(v.front(), 1.0f))};
        for (const vec3& p : v) {
            const vec3 w = vec3(m * vec4(p, 1.0f));
            b.min = glm::min(b.min, w);
            b.max = glm::max(b.max, w);
        }
        return b;
    }

    std::size_t RootCount() {
        std::size_t n = 0;
        world.ForEachRoot([&](GameObject&) { return ++n, true; });
        return n;
    }
};

// Point and normal are in world space; the side the normal points to stays with the source object,
// the other goes to the copy.
ShatterPlane Plane(const vec3& point, const vec3& normal) {
    return ShatterPlane::FromPointNormal(point, normal);
}

void ExpectClosed(const Mesh& mesh) {
    const MeshTopology topology = AnalyzeTopology(mesh);
    // An uncapped cut would leave boundary edges, and a cap wound the wrong way would show as
    // flipped edges.
    EXPECT_TRUE(topology.ClosedAndOriented())
        << "boundary " << topology.boundaryEdges << " non-manifold " << topology.nonManifoldEdges
        << " flipped " << topology.flippedEdges;
    EXPECT_TRUE(AllFinite(mesh));
}

TEST_F(MyShatterToolTest, OnePlaneGivesTwoObjectsWithTheirOwnMeshesCollidersAndMassShares) {
    GameObject& table = world.CreateObject("Table");
    // A non-convex collider on a moving body: the pieces get convex ones.
    GameObject& box = MakeBoard({.convex = false}, &table);
    Tick();
    // Copying the pointer keeps the old mesh alive through the split, so a new mesh cannot turn up
    // at the same address and pass for the old one.
    const std::shared_ptr<Mesh> original = MeshOf(box);
    const ShatterPlane plane = Plane({0.2f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f});

    const std::vector<GameObject*> pieces = Tool(box).Split({&plane, 1});

    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], &box);
    ASSERT_NE(pieces[1], &box);
    EXPECT_EQ(pieces[1]->parent(), &table);
    // The copy sits at the same local position as the source, so each piece's mesh must hold its
    // part off-centre rather than being recentred.
    EXPECT_EQ(pieces[1]->transform().localPosition(), box.transform().localPosition());
    EXPECT_NE(MeshOf(*pieces[0]), original);
    EXPECT_NE(MeshOf(*pieces[0]), MeshOf(*pieces[1]));

    double volume = 0.0;
    for (GameObject* piece : pieces) {
        const std::shared_ptr<Mesh>& mesh = MeshOf(*piece);
        ASSERT_TRUE(mesh);
        ExpectClosed(*mesh);
        volume += SignedVolume(*mesh);
        const MeshCollider* collider = piece->GetComponent<MeshCollider>();
        EXPECT_EQ(collider->sharedMesh(), mesh);
        EXPECT_TRUE(collider->convex());
        ASSERT_NE(Tool(*piece).hull(), nullptr);
        // Each piece gets a hull matching its mesh, which is what lets it be split again.
        EXPECT_EQ(Tool(*piece).hull()->GetMeshRef().TriangleCount(), mesh->TriangleCount());
        EXPECT_EQ(Tool(*piece).center(), mesh->GetBounds().Center());
    }
    EXPECT_NEAR(volume, SignedVolume(*original), 1e-5 * SignedVolume(*original));

    // The side the normal points to stays with the source object.
    EXPECT_GE(WorldBounds(*pieces[0]).min.x, 0.2f - 1e-5f);
    EXPECT_LE(WorldBounds(*pieces[1]).max.x, 0.2f + 1e-5f);
    // Widths 0.3 and 0.7 of the box's 1.
    EXPECT_NEAR(MassOf(*pieces[0]), 6.0f * 0.3f, 1e-4f);
    // The cut at x = 0.2 leaves 0.2 to 0.5 with the source and -0.5 to 0.2 with the copy, so they
    // weigh 1.8 and 4.2.
    EXPECT_NEAR(MassOf(*pieces[1]), 6.0f * 0.7f, 1e-4f);
    EXPECT_NEAR(MassOf(*pieces[0]) + MassOf(*pieces[1]), 6.0f, 1e-5f);

    Tick(16);
    for (GameObject* piece : pieces) {
        EXPECT_LT(piece->transform().position().y, 5.0f);
        EXPECT_LT(piece->GetComponent<Rigidbody>()->velocity().y, -1.0f);
    }
}

TEST_F(MyShatterToolTest, TwoPlanesGiveFourPiecesInSplitOrder) {
    GameObject& box = MakeBoard();
    Tick();
    const ShatterPlane planes[] = {Plane({0.0f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f}),
                                   Plane({0.0f, 5.0f, 0.0f}, {0.0f, 0.0f, 1.0f})};

    const std::vector<GameObject*> pieces = Tool(box).Split(planes);

    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0], &box);
    // AA, AB, BA, BB: the first plane's side, then the second's.
    const float signX[] = {1, 1, -1, -1};
    const float signZ[] = {1, -1, 1, -1};
    double volume = 0.0;
    for (std::size_t i = 0; i < 4; ++i) {
        const vec3 c = WorldBounds(*pieces[i]).Center();
        // Each piece is half a unit wide in x and z, so its centre lies 0.25 off the middle, and a
        // quarter of 6 is 1.5.
        EXPECT_NEAR(c.x, 0.25f * signX[i], 1e-5f) << i;
        EXPECT_NEAR(c.z, 0.25f * signZ[i], 1e-5f) << i;
        EXPECT_NEAR(MassOf(*pieces[i]), 1.5f, 1e-5f) << i;
        ExpectClosed(*MeshOf(*pieces[i]));
        volume += SignedVolume(*MeshOf(*pieces[i]));
    }
    EXPECT_NEAR(volume, 1.0, 1e-5);
}

TEST_F(MyShatterToolTest, PlaneThatMissesLeavesTheObjectWholeWithARebuiltMesh) {
    GameObject& box = MakeBoard();
    Tick();
    const std::shared_ptr<Mesh> original = MeshOf(box);
    // The board has no parent here, so a stray copy would raise the root count.
    const std::size_t roots = RootCount();
    const ShatterPlane plane = Plane({2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});

    const std::vector<GameObject*> pieces = Tool(box).Split({&plane, 1});

    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0], &box);
    EXPECT_EQ(RootCount(), roots);
    ASSERT_TRUE(MeshOf(box));
    // The mesh is replaced even though nothing was cut, so a caller cannot take a new mesh as a
    // sign of a split; the number of pieces tells.
    EXPECT_NE(MeshOf(box), original);
    EXPECT_NEAR(SignedVolume(*MeshOf(box)), 1.0, 1e-6);
    EXPECT_FLOAT_EQ(MassOf(box), 6.0f);
}

TEST_F(MyShatterToolTest, APieceSplitsAgainAndSharesOutItsOwnMass) {
    GameObject& box = MakeBoard();
    Tick();
    // The copy gets x from -0.5 to -0.1, a width of 0.4, hence a mass of 2.4.
    const ShatterPlane first = Plane({-0.1f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    const std::vector<GameObject*> pieces = Tool(box).Split({&first, 1});
    ASSERT_EQ(pieces.size(), 2u);
    GameObject& copy = *pieces[1];
    const float copyMass = MassOf(copy);
    EXPECT_NEAR(copyMass, 6.0f * 0.4f, 1e-4f);
    Tick(2);

    // Across z at a quarter: shares 0.75 and 0.25 of the copy's mass.
    const ShatterPlane second = Plane({0.0f, 0.0f, 0.25f}, {0.0f, 0.0f, -1.0f});
    const std::vector<GameObject*> again = Tool(copy).Split({&second, 1});

    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0], &copy);
    // The normal points to -z, so the copy keeps -0.5 to 0.25 in depth: 0.75 of 2.4 is 1.8, and
    // 0.6 goes to the new piece.
    EXPECT_NEAR(MassOf(*again[0]), copyMass * 0.75f, 1e-4f);
    EXPECT_NEAR(MassOf(*again[1]), copyMass * 0.25f, 1e-4f);
    EXPECT_NEAR(MassOf(*again[0]) + MassOf(*again[1]), copyMass, 1e-5f);
    for (GameObject* piece : again) ExpectClosed(*MeshOf(*piece));
    EXPECT_NEAR(SignedVolume(*MeshOf(*again[0])) + SignedVolume(*MeshOf(*again[1])), 0.4, 1e-5 * 0.4);
    EXPECT_LE(WorldBounds(*again[0]).max.z, 0.25f + 1e-5f);
}

TEST_F(MyShatterToolTest, WorldPlanesAreTakenIntoTheObjectsTurnedScaledSpace) {
    GameObject& parent = world.CreateObject("Lathe");
    parent.transform().SetPosition({3.0f, 0.0f, 0.0f});
    // The quarter turn about y lays the box's local z along world x, so the box covers x from 2.5
    // to 3.5 and the plane at 3.1 leaves 0.4 of it to the source. The scale of 2 acts on local x,
    // along the cut, and does not change that share.
    parent.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    GameObject& box = MakeBoard({.position = {0.0f, 0.0f, 0.0f}}, &parent);
    box.transform().SetLocalScale({2.0f, 1.0f, 1.0f});
    Tick();
    // World x = 3.1 crosses the box's local z axis.
    const ShatterPlane plane = Plane({3.1f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});

    const std::vector<GameObject*> pieces = Tool(box).Split({&plane, 1});

    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[1]->parent(), &parent);
    EXPECT_GE(WorldBounds(*pieces[0]).min.x, 3.1f - 1e-5f);
    EXPECT_LE(WorldBounds(*pieces[1]).max.x, 3.1f + 1e-5f);
    EXPECT_NEAR(MassOf(*pieces[0]), 6.0f * 0.4f, 1e-4f);
    EXPECT_EQ(pieces[1]->transform().localScale(), vec3(2.0f, 1.0f, 1.0f));
}

TEST_F(MyShatterToolTest, PiecesMoveAsTheSourceDidAtTheirOwnCentres) {
    GameObject& box = MakeBoard({.position = {0.0f, 50.0f, 0.0f}});
    Tick();
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    // Set after the tick and followed at once by the split, so gravity does not alter the expected
    // velocities.
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    body.SetAngularVelocity({0.0f, 2.0f, 0.0f});
    // Taken before the split, because the source then becomes one of the pieces and its centre
    // moves.
    const vec3 centre = body.worldCenterOfMass();
    const ShatterPlane plane = Plane({0.0f, 50.0f, 0.0f}, {0.0f, 0.0f, 1.0f});

    const std::vector<GameObject*> pieces = Tool(box).Split({&plane, 1});

    ASSERT_EQ(pieces.size(), 2u);
    for (GameObject* piece : pieces) {
        const Rigidbody& b = *piece->GetComponent<Rigidbody>();
        // The velocity at a piece's centre is the source's velocity plus the spin crossed with the
        // offset from the old centre. For a z offset of 0.25 the cross product is (0.5, 0, 0),
        // giving 1.5 along x; for -0.25 the result is 0.5.
        const vec3 expected =
            vec3(1.0f, 0.0f, 0.0f) + glm::cross(vec3(0.0f, 2.0f, 0.0f), b.worldCenterOfMass() - centre);
        EXPECT_NEAR(glm::length(b.velocity() - expected), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(b.angularVelocity() - vec3(0.0f, 2.0f, 0.0f)), 0.0f, 1e-4f);
        // A quarter off the middle, so the spin shows in the velocity.
        EXPECT_NEAR(std::abs(b.worldCenterOfMass().z - centre.z), 0.25f, 1e-4f);
    }
}

struct RefusalCase {
    const char* name;
    BoxSpec box;
    bool emptyMesh = false;
    int planeCount = 1;
};

// The base fixture is already a ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class MyShatterToolRefusal : public MyShatterToolTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(MyShatterToolRefusal, ReturnsNothingAndChangesNothing) {
    const RefusalCase& c = GetParam();
    std::vector<std::string> warnings;
    world.log().SetEchoToStderr(false);
    // Attached before the board is made, so warnings from setup and the first tick count as well.
    world.log().AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    GameObject& box = MakeBoard(c.box);
    if (c.emptyMesh) box.GetComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>());
    Tick();
    const std::shared_ptr<Mesh> before = MeshOf(box);
    const std::size_t roots = RootCount();
    // This plane goes through the middle of the board, so a refusal can only come from the case
    // itself.
    const ShatterPlane plane = Plane({0.0f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f});

    const std::vector<GameObject*> pieces = Tool(box).Split({&plane, static_cast<std::size_t>(c.planeCount)});

    EXPECT_TRUE(pieces.empty());
    EXPECT_EQ(MeshOf(box), before);
    EXPECT_EQ(RootCount(), roots);
    EXPECT_FLOAT_EQ(MassOf(box), 6.0f);
    // Only the missing UV mapper gives a warning, which has to name the object; the other refusals
    // are silent.
    if (!c.box.uvMapper) {
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("'Board'"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("UV mapper"), std::string::npos) << warnings[0];
    } else {
        EXPECT_TRUE(warnings.empty());
    }
}

// The case names become part of the test names, where GoogleTest does not accept spaces.
INSTANTIATE_TEST_SUITE_P(Cases, MyShatterToolRefusal,
                         ::testing::Values(RefusalCase{"NoPlanes", {}, false, 0},
                                           RefusalCase{"NoUvMapper", {.uvMapper = false}},
                                           RefusalCase{"NoHullBuilt", {.hullType = 2}},
                                           RefusalCase{"EmptyHull", {}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MyShatterToolTest, SplitMessagesGoToTheObjectsListenersWhenAsked) {
    GameObject& quiet = MakeBoard({.position = {5.0f, 5.0f, 0.0f}, .listener = true});
    GameObject& loud = MakeBoard({.listener = true});
    Tool(loud).sendPreSplitMessage = true;
    Tool(loud).sendPostSplitMessage = true;
    Tick();
    const Mesh* loudMesh = MeshOf(loud).get();
    const ShatterPlane plane = Plane({0.0f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    const ShatterPlane quietPlane = Plane({5.0f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f});

    // The quiet board does get split, so its empty log comes from the flags and not from a
    // refusal.
    ASSERT_EQ(Tool(quiet).Split({&quietPlane, 1}).size(), 2u);
    const std::vector<GameObject*> pieces = Tool(loud).Split({&plane, 1});

    const SplitLog& quietLog = *quiet.GetComponent<SplitLog>();
    EXPECT_TRUE(quietLog.preSplitPlanes.empty());
    EXPECT_TRUE(quietLog.postSplitPieces.empty());
    const SplitLog& log = *loud.GetComponent<SplitLog>();
    ASSERT_EQ(log.preSplitPlanes.size(), 1u);
    EXPECT_EQ(log.preSplitPlanes[0].normal, plane.normal);
    EXPECT_EQ(log.meshAtPreSplit, loudMesh);
    EXPECT_EQ(log.postSplitPieces, pieces);
    // The copy's listener is not told.
    EXPECT_TRUE(pieces[1]->GetComponent<SplitLog>()->postSplitPieces.empty());
}

TEST_F(MyShatterToolTest, FlatPiecesStillGetAPositiveShareOfTheMass) {
    // No volume at all: every bounding-box weight is 0.
    GameObject& card = MakeBoard({.size = {1.0f, 1.0f, 0.0f}, .collider = false});
    Tick();
    const ShatterPlane plane = Plane({0.2f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f});

    const std::vector<GameObject*> pieces = Tool(card).Split({&plane, 1});

    ASSERT_EQ(pieces.size(), 2u);
    float total = 0.0f;
    for (GameObject* piece : pieces) {
        const float mass = MassOf(*piece);
        // Dividing by a total weight of 0 would give NaN, hence the check for a finite mass as
        // well as a positive one.
        EXPECT_TRUE(std::isfinite(mass));
        EXPECT_GT(mass, 0.0f);
        total += mass;
    }
    EXPECT_NEAR(total, 6.0f, 1e-5f);
}

TEST_F(MyShatterToolTest, MissingColliderOrBodyIsSkippedQuietly) {
    GameObject& box = MakeBoard({.collider = false, .body = false});
    Tick();
    const ShatterPlane plane = Plane({0.0f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f});

    const std::vector<GameObject*> pieces = Tool(box).Split({&plane, 1});

    ASSERT_EQ(pieces.size(), 2u);
    for (GameObject* piece : pieces) {
        ASSERT_TRUE(MeshOf(*piece));
        EXPECT_NEAR(SignedVolume(*MeshOf(*piece)), 0.5, 1e-6);
        EXPECT_EQ(piece->GetComponent<Rigidbody>(), nullptr);
    }
    Tick(4);
    EXPECT_EQ(box.transform().position().y, 5.0f);
}

TEST_F(MyShatterToolTest, WithoutAMeshFilterThereIsNothingToSplit) {
    GameObject& bare = world.CreateObject("Bare");
    // The mapper is present, so the missing filter alone explains the empty result.
    bare.AddComponent<ShatterUvMapper>();
    MyShatterTool& tool = bare.AddComponent<MyShatterTool>();
    Tick();
    const ShatterPlane plane = Plane({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});

    EXPECT_EQ(tool.hull(), nullptr);
    EXPECT_EQ(tool.center(), vec3(0.0f));
    EXPECT_TRUE(tool.Split({&plane, 1}).empty());
}

TEST(GeometryComponents, TemplatesKnowTheSceneComponents) {
    ComponentRegistry registry;
    RegisterGeometryComponents(registry);
    // Templates name component types as strings, so renaming one of these breaks any template that
    // uses it.
    for (const char* name : {"MyShatterTool", "ShatterUvMapper", "WTWood", "PfObjectWoodturned"})
        EXPECT_TRUE(registry.Has(name)) << name;
}

}  // namespace
}  // namespace wb
