// The seam modifier and its runtime deformer, on a row of points along x.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/deform/deformable.h"
#include "engine/deform/sew/pf_plio_sew.h"
#include "engine/path/path_component.h"
#include "engine/render/mesh.h"
#include "engine/render/renderable_mesh.h"
#include "game/jobs/shaping/sew/deformo_runtime_sew.h"
#include "game/jobs/shaping/sew/sew_components.h"
#include "tests/game/jobs/surface/deformo_world.h"

namespace wb::test {
namespace {

// 41 points from x = -2 to 2 on the x axis (point i at path position i / 40).
std::shared_ptr<Mesh> Row() {
    std::vector<vec3> points;
    for (int i = 0; i <= 40; ++i) points.emplace_back(-2.0f + 0.1f * static_cast<float>(i), 0, 0);
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(points));
    return mesh;
}

// The half added before the cast rounds to the nearest point, so a product that lands just below a
// whole number does not slip to the point before: 0.65 gives 26 and 0.725 gives 29.
int AtTime(float t) {
    return static_cast<int>(t * 40.0f + 0.5f);
}

struct SeamWorld {
    World world;
    GameObject* object = nullptr;
    PathComponent* path = nullptr;

    // The seam object is moved to `objectAt` but never turned, so its control points must carry
    // the turn themselves. TransformPoint gives world positions, and taking `objectAt` away makes
    // them relative to the seam again. For an object at (4, 1, 0) turned by 90 degrees about z,
    // the end (2, 0, 0) lands at (4, 3, 0) in the world and is stored as (0, 2, 0), so path and
    // row still coincide.
    explicit SeamWorld(const vec3& objectAt = vec3(0.0f), const vec3& objectTurn = vec3(0.0f)) {
        world.log().SetEchoToStderr(false);
        GameObject& seam = world.CreateObject("Seam");
        path = &seam.AddComponent<PathComponent>();
        path->SetControlPoints({vec3(-2, 0, 0), vec3(0, 0, 0), vec3(2, 0, 0)});
        seam.transform().SetPosition(objectAt);
        object = &world.CreateObject("Cushion");
        object->transform().SetPosition(objectAt);
        object->transform().SetEulerAngles(objectTurn);
        // The path is laid along the object's x wherever it stands.
        path->SetControlPoints({object->transform().TransformPoint(vec3(-2, 0, 0)) - objectAt,
                                object->transform().TransformPoint(vec3(0, 0, 0)) - objectAt,
                                object->transform().TransformPoint(vec3(2, 0, 0)) - objectAt});
        object->AddComponent<MeshFilter>().SetSharedMesh(Row());
    }

    // The distance of 0.05 is half the gap between neighbouring points, but every point lies on
    // the path itself, so the whole row is picked up. Each call adds another modifier to the same
    // object, so call it once per world.
    PfPlioSew& Seam(MeshSewMode mode, float amount = 0.2f) {
        PfPlioSew& sew = object->AddComponent<PfPlioSew>();
        sew.SetAmount(amount);
        sew.SetDistanceForVertexFromPath(0.05f);
        sew.SewMode = mode;
        sew.SetPath(path);
        return sew;
    }
};

TEST(PfPlioSew, FindsTheVerticesNearThePathSortedAlongItAndOpensThemAlongItsNormal) {
    SeamWorld env;
    PfPlioSew& sew = env.Seam(MeshSewMode::CloseByNiddle);
    // All 41 points lie on the path, so none may be dropped. Neighbours may share a path time,
    // which is why the order check allows equal values.
    ASSERT_EQ(sew.SortedVertex().size(), 41u);
    for (std::size_t i = 1; i < sew.SortedVertex().size(); ++i)
        EXPECT_LE(sew.SortedVertex()[i - 1].timeAtPath, sew.SortedVertex()[i].timeAtPath);
    // The path runs along x and the row lies at y = 0, so an opening of 0.2 shows up directly as
    // the height of the middle point.
    const vec3 opened = *sew.OpenedPosition(AtTime(0.5f));
    EXPECT_NEAR(opened.y, 0.2f, 1e-4f);
    EXPECT_EQ(sew.modifierName(), "Sew Mesh");
    EXPECT_EQ(sew.helpPage(), "SewMesh.htm");
}

TEST(PfPlioSew, PositionsZeroAndOneLeaveTheSeamUnsewnOrSewnInBothModes) {
    struct Case {
        MeshSewMode mode;
        float position;
        bool open;
    };
    // The two modes run in opposite directions: position 0 is open for the needle and closed for
    // the knife. Positions outside 0 to 1 behave like the nearer end, so -3 counts as 0 and 7 as
    // 1.
    for (const Case& c :
         {Case{MeshSewMode::CloseByNiddle, 0, true}, Case{MeshSewMode::CloseByNiddle, 1, false},
          Case{MeshSewMode::OpenByKnife, 0, false}, Case{MeshSewMode::OpenByKnife, 1, true},
          Case{MeshSewMode::CloseByNiddle, -3, true}, Case{MeshSewMode::OpenByKnife, 7, true}}) {
        SeamWorld env;
        PfPlioSew& sew = env.Seam(c.mode);
        sew.SetSewPosition(c.position);
        for (const MovableVertexInfo& info : sew.SortedVertex()) {
            const vec3 expected =
                c.open ? *sew.OpenedPosition(info.vertexIndex) : *sew.ClosedPosition(info.vertexIndex);
            // Compared exactly, without a tolerance: at the ends a vertex must rest on its stored
            // open or closed position, not on a blend that comes close to it.
            EXPECT_EQ(*sew.DisplacedPosition(info.vertexIndex), expected)
                << "mode " << static_cast<int>(c.mode) << " at " << c.position << ", t " << info.timeAtPath;
        }
    }
}

TEST(PfPlioSew, AtHalfTheSeamIsSewnBehindAndBlendsOverThePortionAhead) {
    SeamWorld env;
    PfPlioSew& sew = env.Seam(MeshSewMode::CloseByNiddle);
    sew.SetSewPosition(0.5f);
    EXPECT_FLOAT_EQ(sew.SewCompleted(), 0.5f);
    struct Case {
        float t;
        float openShare;  // 1 unsewn (open), 0 sewn (closed)
    };
    // Everything up to 0.5 is sewn, and the opening then grows evenly over the next 0.3 of the
    // path. At t = 0.65 that is 0.15 / 0.3 = 0.5 of the full height, at 0.725 it is 0.225 / 0.3 =
    // 0.75, and from 0.8 on the seam is fully open.
    for (const Case& c : {Case{0.1f, 0}, Case{0.5f, 0}, Case{0.65f, 0.5f}, Case{0.725f, 0.75f}, Case{0.8f, 1},
                          Case{0.95f, 1}}) {
        const int k = AtTime(c.t);
        EXPECT_NEAR(sew.DisplacedPosition(k)->y, 0.2f * c.openShare, 2e-3f) << "t " << c.t;
    }
}

TEST(PfPlioSew, TheMeshShowsTheSewnPositionsThroughTheModifierStack) {
    SeamWorld env;
    // The tests above ask the modifier for its positions; here a Deformable on the same object
    // carries them into the mesh of the MeshFilter during the tick, so the mesh is read only after
    // Tick.
    env.object->AddComponent<Deformable>();
    PfPlioSew& sew = env.Seam(MeshSewMode::CloseByNiddle);
    sew.SetSewPosition(0.5f);
    env.world.Tick(1.0f / 64);
    const auto& shown = env.object->GetComponent<MeshFilter>()->sharedMesh()->Vertices();
    // With the seam at 0.5 the blend ends at 0.8, so the point at 0.9 stands at the full 0.2,
    // while the one at 0.2 has already been sewn flat.
    EXPECT_NEAR(shown[static_cast<std::size_t>(AtTime(0.9f))].y, 0.2f, 1e-3f);
    EXPECT_NEAR(shown[static_cast<std::size_t>(AtTime(0.2f))].y, 0.0f, 1e-5f);
}

// The opening is a direction: where the object stands must not change it.
TEST(PfPlioSew, TheOpeningDirectionDependsOnTheObjectsTurnNotOnWhereItStands) {
    SeamWorld home;
    SeamWorld away(vec3(30, -12, 7));
    SeamWorld turned(vec3(4, 1, 0), vec3(0, 0, 90));
    const vec3 a = *home.Seam(MeshSewMode::CloseByNiddle).OpenedPosition(AtTime(0.5f));
    const vec3 b = *away.Seam(MeshSewMode::CloseByNiddle).OpenedPosition(AtTime(0.5f));
    PfPlioSew& turnedSeam = turned.Seam(MeshSewMode::CloseByNiddle);
    const vec3 c = *turnedSeam.OpenedPosition(AtTime(0.5f));
    // Vertex positions are in the object's own space, so the row moved to (30, -12, 7) must give
    // the same opened point as the one at the origin.
    EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-4f);
    // For the turned object only the length of the opening is compared, because its direction may
    // differ from the other two.
    EXPECT_NEAR(glm::length(c - *turnedSeam.ClosedPosition(AtTime(0.5f))), 0.2f, 1e-4f);
}

TEST(PfPlioSew, WithoutAPathNothingMoves) {
    SeamWorld env;
    PfPlioSew& sew = env.object->AddComponent<PfPlioSew>();
    sew.SetPath(nullptr);
    sew.SetSewPosition(0.3f);
    EXPECT_TRUE(sew.SortedVertex().empty());
    // Point 5 starts at x = -2 + 0.5 = -1.5 and must still be there: with no path there are no
    // sorted vertices, and a vertex outside that list still gets a displaced position, namely its
    // own.
    EXPECT_EQ(*sew.DisplacedPosition(5), vec3(-1.5f, 0, 0));
    sew.SetDistanceForVertexFromPath(-1);
    EXPECT_FLOAT_EQ(sew.DistanceForVertexFromPath(), 0.1f) << "a negative distance is ignored";
}

// No `_curveMagnifier` is set, so the deformer's own curve scales the opening along the seam. No
// job takes part here, which is why the test calls AddModifier and SetPercentage itself.
TEST(DeformoRuntimeSew, TheDefaultCurveBarelyOpensTheEndsAndFullyOpensTheMiddle) {
    DeformoWorld env;
    env.world.components().Add<PathComponent>();
    RegisterSewComponents(env.world.components());
    GameObject* root = env.Make(R"({"name": "Root", "children": [
        {"name": "Seam", "components": [{"type": "PathComponent", "settings": {
            "controlPoints": [[-2, 0, 0], [0, 0, 0], [2, 0, 0]]}}]},
        {"name": "Cushion", "components": [{"type": "MeshFilter"}, {"type": "DeformoRuntimeSew", "settings": {
            "_path": {"object": "Seam"}, "_sewMode": "CloseByNiddle", "_sewDistanceForVertexFromPath": 0.05}}]}]})");
    ASSERT_NE(root, nullptr);
    GameObject& cushion = *root->FindChild("Cushion");
    // The row has to be in place before AddModifier, so that the modifier finds vertices near the
    // path.
    DeformoWorld::Show(cushion, Row());
    DeformoRuntimeSew& runtime = *cushion.GetComponent<DeformoRuntimeSew>();
    runtime.AddModifier();
    ASSERT_NE(runtime.Sew(), nullptr);
    runtime.AddModifier();
    EXPECT_EQ(cushion.GetComponents<PfPlioSew>().size(), 1u) << "a second call adds nothing";
    runtime.SetPercentage(0);
    const PfPlioSew& sew = *runtime.Sew();
    EXPECT_EQ(sew.SortedVertex().size(), 41u);
    EXPECT_NEAR(sew.DisplacedPosition(AtTime(0.0f))->y, 0.0f, 1e-4f);
    // A straight rise from the end would already exceed 0.1 * 0.05 = 0.005 here, so staying below
    // it shows that the curve starts off flatter than that.
    EXPECT_LT(sew.DisplacedPosition(AtTime(0.05f))->y, 0.1f * 0.05f);
    EXPECT_NEAR(sew.DisplacedPosition(AtTime(0.5f))->y, 0.1f, 1e-4f);
    // 1.5 is cut back to 1, which in CloseByNiddle mode means fully sewn, so the middle drops from
    // 0.1 to 0.
    runtime.SetPercentage(1.5f);
    EXPECT_FLOAT_EQ(runtime.CurrentPercentage(), 1.0f);
    EXPECT_NEAR(sew.DisplacedPosition(AtTime(0.5f))->y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace wb::test
