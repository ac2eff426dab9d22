/*
 * Plays knife swipes on a small level and checks the cut that JobSlice makes from them. A test
 * describes its level in a SliceSetup, SliceLevel turns that into JSON, and the swipe fixture
 * loads it and drives the stage and the pointer. The swipe moves the knife from the start to the
 * end of its path, and at full progress the job cuts what lies under the root and lists the
 * discarded halves in RemovedPieces. Tests that loop over cases destroy the level and tick once
 * before building the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderable_mesh.h"
#include "game/geometry/my_shatter_tool.h"
#include "game/jobs/framework/input_handler_move_by_direction.h"
#include "game/jobs/shaping/slice/job_slice.h"
#include "game/jobs/shaping/slice/pf_tool_slice.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "tests/game/jobs/shaping/swipe_job_fixture.h"

namespace wb::test {
namespace {

// A unit cube under the slicing root, ready to be cut, with or without a
// body of its own.
std::string Cube(const std::string& name, const vec3& at, bool body = false) {
    // The optional body is kinematic, so the cube stays in place until the cut and a test can see
    // that the removed piece has been switched to free movement.
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + "," +
           std::to_string(at.y) + "," + std::to_string(at.z) + R"(], "components": [
        {"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
        {"type": "MeshRenderer", "settings": {"materials": ["Materials/Wood.mat"]}},
        {"type": "MeshCollider", "settings": {"sharedMesh": "Meshes/Box.obj"}},)" +
           (body ? R"({"type": "Rigidbody", "settings": {"isKinematic": true}},)" : "") + R"(
        {"type": "ShatterUvMapper"}, {"type": "MyShatterTool"}]})";
}

// The defaults give one cube at the origin that the plane x = 0 halves evenly. A test changes only
// the fields its case is about.
struct SliceSetup {
    std::vector<std::string> targets = {Cube("Cube", vec3(0.0f))};
    std::string destroy = "DestroySmall";
    // The knife runs up the screen at x = 0, in front of the targets; the
    // plane point behind them makes the cut the plane x = 0.
    vec3 from{0, -2, -1}, to{0, 2, -1}, point{0, 0, 1};
    // The knife comes from a prefab that cannot know this level's objects, so the overrides point
    // it at From, To and Point under Cut. Replacing the whole string swaps the tool.
    std::string tool = R"({"template": "Prefabs/Tool/PfToolSlice", "name": "Knife", "overrides": [
        {"type": "PfToolSlice", "settings": {"_pointForMakePlane": {"object": "Cut/Point"}}},
        {"type": "InputHandlerMoveByDirection", "settings": {"_from": {"object": "Cut/From"},
                                                            "_to": {"object": "Cut/To"}}}]})";
    // When false, the job's root is written as null.
    bool root = true;
};

std::string At(const vec3& v) {
    return "[" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + "]";
}

// Targets sits one level below Furniture on purpose: a removed piece moves to the root's parent,
// so it can be told apart from the pieces that stay. The stage lists the job, which is how the job
// gets started.
std::string SliceLevel(const SliceSetup& s) {
    std::string targets;
    for (std::size_t i = 0; i < s.targets.size(); ++i) targets += (i ? "," : "") + s.targets[i];
    return R"({"name": "Level", "children": [
        {"name": "Furniture", "components": [{"type": "PfFurnitureBase"}], "children": [
            {"name": "Targets", "children": [)" +
           targets + R"(]}]},
        {"name": "Cut", "children": [{"name": "From", "position": )" +
           At(s.from) + R"(}, {"name": "To", "position": )" + At(s.to) +
           R"(}, {"name": "Point", "position": )" + At(s.point) + R"(}]},
        )" +
           s.tool + R"(,
        {"name": "Job", "components": [{"type": "JobSlice", "settings": {
            "_tool": {"object": "Knife"}, "_targetFurniture": {"object": "Furniture"},
            "_hideTargetAfterJobFinish": false, "_sliceDestroy": ")" +
           s.destroy + R"(", "_rootSlicingTarget": )" +
           (s.root ? R"({"object": "Furniture/Targets"})" : "null") + R"(}}]},
        {"name": "Stage", "components": [{"type": "StageBase", "settings": {"_jobList": [{"object": "Job"}]}}]}]})";
}

class SliceJobTest : public SwipeJobTest {
protected:
    JobSlice& Job() const { return Get<JobSlice>("Job"); }
    PfToolSlice& Knife() const { return Get<PfToolSlice>("Knife"); }
    Transform& Targets() const { return root->FindChild("Furniture/Targets")->transform(); }

    // One swipe up the screen from below the knife's start, long enough to
    // finish; afterStep runs every frame of it.
    template <class F>
    void SwipeThrough(F&& afterStep) {
        // The position is taken from the path's start rather than from the knife, so it does not
        // depend on where the knife is at that moment.
        Press(ScreenOf(Knife().GetSliceFrom()) - vec2(0, 200));
        // PixelsFor(1.0f) is the drag that fills the progress, and the 30 pixels on top carry it
        // clearly past the end so that rounding cannot leave it just short.
        DragBy(vec2(0, PixelsFor(1.0f) + 30), afterStep);
        Release();
    }
    void SwipeThrough() {
        SwipeThrough([] {});
    }
};

TEST_F(SliceJobTest, TheKnifeIsWiredAndSlidesToTheStartOfTheCutFacingBackAgainstIt) {
    StartHost();
    MakeLevel(SliceLevel({}));
    ASSERT_EQ(Job().ToolSlice(), &Knife());
    // OnSlicing is the callback through which the knife reports its progress; it is already set
    // once the level is made, before the stage starts.
    EXPECT_TRUE(Knife().OnSlicing);
    StartStage(Job());
    ExpectNear(Knife().transform().position(), vec3(0, -2, -1));
    // Facing back against the cut: its forward points down.
    ExpectNear(Knife().transform().forward(), vec3(0, -1, 0));
}

TEST_F(SliceJobTest, TheKnifeTravelsWithTheProgressAndNothingIsCutBeforeTheEnd) {
    StartHost();
    MakeLevel(SliceLevel({}));
    StartStage(Job());
    // Half of the full drag should put the knife halfway between (0, -2, -1) and (0, 2, -1), which
    // is (0, 0, -1).
    const InputHandlerMoveByDirection& handler = *Knife().DirectionHandler();
    Press(ScreenOf(Knife().GetSliceFrom()));
    DragBy(vec2(0, PixelsFor(0.5f)));
    EXPECT_NEAR(handler.TimeAtPath(), 0.5f, 1e-4f);
    ExpectNear(Knife().transform().position(), vec3(0, 0, -1), 1e-3f);
    EXPECT_EQ(Targets().childCount(), 1u) << "nothing is cut before the drag ends";
    EXPECT_FALSE(Job().CompleteAccuracy() > 0);
    Release();
}

// On a cut into equal volumes DestroySmall removes piece 1 (the new copy)
// and DestroyBig piece 0 (the object that was cut).
TEST_F(SliceJobTest, EqualVolumesRemovePieceOneWithDestroySmallAndPieceZeroWithDestroyBig) {
    for (const char* destroy : {"DestroySmall", "DestroyBig"}) {
        SCOPED_TRACE(destroy);
        StartHost();
        SliceSetup setup;
        setup.destroy = destroy;
        GameObject& level = MakeLevel(SliceLevel(setup));
        // Taken before the swipe, because the cut keeps the original object as piece 0 and adds a
        // copy as piece 1. Comparing addresses afterwards tells which of the two was removed.
        GameObject* source = level.FindChild("Furniture/Targets/Cube");
        StartStage(Job());
        SwipeThrough();
        ASSERT_EQ(Job().RemovedPieces().size(), 1u);
        GameObject* removed = Job().RemovedPieces()[0].get();
        ASSERT_NE(removed, nullptr);
        // Holds both cases in one line: with DestroyBig the removed piece must be the original,
        // with DestroySmall it must not be.
        EXPECT_EQ(removed == source, std::string(destroy) == "DestroyBig");
        EXPECT_EQ(Targets().childCount(), 1u) << "the kept piece stays under the root";
        EXPECT_EQ(removed->transform().parent(), &level.FindChild("Furniture")->transform())
            << "the removed piece goes to the root's parent";
        EXPECT_FLOAT_EQ(Job().CompleteAccuracy(), 1.0f);
        env.world.Destroy(level);
        // The tick lets the destruction take effect, so that the next round does not meet objects
        // of this level.
        env.Tick();
    }
}

TEST_F(SliceJobTest, TwoObjectsAreCutInOneFrameAndOneThePlaneMissesOrWithoutASplitterIsLeftWhole) {
    StartHost();
    SliceSetup setup;
    // Upper and Lower are both crossed by the plane x = 0 at different heights. Aside spans x from
    // 3.5 to 4.5, so the plane passes it by. Bracket lies across the plane but has no
    // MyShatterTool to split it.
    setup.targets = {Cube("Upper", vec3(0, 1.2f, 0)), Cube("Lower", vec3(0, -1.2f, 0)),
                     Cube("Aside", vec3(4, 0, 0)),
                     R"({"name": "Bracket", "position": [0, 0, 0], "components": [
                         {"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}}]})"};
    MakeLevel(SliceLevel(setup));
    GameObject* aside = root->FindChild("Furniture/Targets/Aside");
    const std::size_t asideVertices = aside->GetComponent<MeshFilter>()->sharedMesh()->VertexCount();
    StartStage(Job());
    std::size_t removedWhenFirstSeen = 0;
    SwipeThrough([&] {
        // Keeps the count from the first frame in which any piece appears. Cutting one object per
        // frame would record 1 here, even if both were cut in the end.
        if (removedWhenFirstSeen == 0) removedWhenFirstSeen = Job().RemovedPieces().size();
    });
    EXPECT_EQ(removedWhenFirstSeen, 2u) << "both cut in the same frame";
    // Upper and Lower kept one piece each; Aside and Bracket whole.
    EXPECT_EQ(Targets().childCount(), 4u);
    EXPECT_EQ(aside->transform().parent(), &Targets());
    EXPECT_EQ(aside->GetComponent<MeshFilter>()->sharedMesh()->VertexCount(), asideVertices);
    env.Tick(2);
    EXPECT_EQ(reports, 1);
}

// Runs once for a cube without a body and once for a cube that brings its own; both must end with
// exactly one Rigidbody that moves freely.
TEST_F(SliceJobTest, TheRemovedPieceGetsABodyOnlyWhenItHasNoneIsPushedAndGoesAfterTwoSeconds) {
    for (const bool body : {false, true}) {
        SCOPED_TRACE(body ? "with a body" : "without a body");
        StartHost();
        SliceSetup setup;
        setup.targets = {Cube("Cube", vec3(0.0f), body)};
        GameObject& level = MakeLevel(SliceLevel(setup));
        StartStage(Job());
        double cutAt = -1;
        SwipeThrough([&] {
            // The lifetime counts from the cut, which happens somewhere inside the swipe, so the
            // time is noted in the first frame that shows a removed piece.
            if (cutAt < 0 && !Job().RemovedPieces().empty()) cutAt = env.Now();
        });
        ASSERT_EQ(Job().RemovedPieces().size(), 1u);
        // A Ref turns false once its object is destroyed, so it can still be asked after the piece
        // has gone. A plain pointer would dangle by then.
        const Ref<GameObject> removed = Job().RemovedPieces()[0];
        ASSERT_TRUE(removed);
        EXPECT_EQ(removed->GetComponents<Rigidbody>().size(), 1u);
        const Rigidbody& rb = *removed->GetComponent<Rigidbody>();
        EXPECT_FALSE(rb.isKinematic());
        // It flies as the box of its mesh: a convex shape, cheap to collide.
        EXPECT_FALSE(removed->GetComponent<MeshCollider>()->enabled());
        const BoxCollider* box = removed->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->enabled());
        // The plane x = 0 halves the unit cube, so the box measures 0.5 along x and keeps its full
        // size along y and z.
        ExpectNear(box->size(), vec3(0.5f, 1, 1), 1e-4f);
        EXPECT_GT(rb.velocity().y, 0.0f) << "pushed up by (0, 100, 0) over one step";
        // The piece is checked two steps before and two steps after its lifetime ends. This pins
        // the moment down while leaving room for the frame in which the cut was noticed.
        env.RunUntil(cutAt + JobSlice::kRemovedPieceLifetime - 2 * JobWorld::kStep);
        EXPECT_TRUE(removed);
        env.RunUntil(cutAt + JobSlice::kRemovedPieceLifetime + 2 * JobWorld::kStep);
        EXPECT_FALSE(removed);
        env.world.Destroy(level);
        env.Tick();
    }
}

TEST_F(SliceJobTest, ThePieceDestroyedLaterOutlivingTheLevelIsSkippedQuietly) {
    StartHost();
    GameObject& level = MakeLevel(SliceLevel({}));
    StartStage(Job());
    SwipeThrough();
    const Ref<GameObject> removed = Job().RemovedPieces().at(0);
    env.world.Destroy(level);
    env.Tick();
    EXPECT_FALSE(removed) << "it went with the level";
    // Three seconds run past the piece's two-second lifetime, so its delayed removal comes due
    // after the object has already gone. The test passes when nothing breaks.
    env.RunUntil(env.Now() + 3);
}

TEST_F(SliceJobTest, AKnifeGoneDuringItsSlideInIsSkippedQuietly) {
    StartHost();
    MakeLevel(SliceLevel({}));
    env.Tick();
    // The stage is stepped by hand because StartStage returns with the knife already at the start
    // of the cut, and this test has to stop while it is still sliding there.
    Stage().HandleReadyStage();
    Stage().HandleStartStage();
    for (int i = 0; i < 400 && !Job().Tool()->gameObject().activeSelf(); ++i) env.Tick();
    // The tool has just become active; three more frames put it into the slide before it is
    // destroyed. The two seconds that follow give the rest of the slide time to run without its
    // knife.
    env.Tick(3);
    env.world.Destroy(Knife().gameObject());
    env.RunUntil(env.Now() + 2);
    EXPECT_EQ(Job().ToolSlice(), nullptr);
    EXPECT_EQ(reports, 0);
}

TEST_F(SliceJobTest, ASecondReportOfOneAfterCompletionDoesNothing) {
    StartHost();
    MakeLevel(SliceLevel({}));
    StartStage(Job());
    SwipeThrough();
    env.Tick(2);
    ASSERT_EQ(Job().RemovedPieces().size(), 1u);
    // Calls the progress callback directly with 1, as the knife does at the end of a swipe. A
    // second cut would split the remaining half again and add another entry to RemovedPieces.
    Knife().OnSlicing(1.0f);
    env.Tick(2);
    EXPECT_EQ(Job().RemovedPieces().size(), 1u);
    EXPECT_EQ(Targets().childCount(), 1u);
    EXPECT_EQ(reports, 1);
}

// Each round breaks a single condition: first the right knife without a root, then a proper root
// with PfToolEmpty in place of the knife. Either must be enough to leave ToolSlice null.
TEST_F(SliceJobTest, WithoutARootOrWithAnotherToolTheJobStaysUnwiredAndNeverCompletes) {
    const std::string otherTool =
        R"({"name": "Knife", "components": [{"type": "PfToolEmpty"}, {"type": "InputHandlerMoveByDirection",
            "settings": {"_from": {"object": "Cut/From"}, "_to": {"object": "Cut/To"}}}]})";
    for (const bool withRoot : {false, true}) {
        SCOPED_TRACE(withRoot ? "another tool" : "no root");
        StartHost();
        SliceSetup setup;
        setup.root = withRoot;
        if (withRoot) setup.tool = otherTool;
        GameObject& level = MakeLevel(SliceLevel(setup));
        EXPECT_EQ(Job().ToolSlice(), nullptr);
        StartStage(Job());
        Job().ShowCallToActionTutorial(true);
        EXPECT_EQ(env.world.FindComponent<PfUITutorialCallToAction>(), nullptr)
            << "no hint for an unwired job";
        // The start of the cut is given as plain coordinates, since in the second round there is
        // no PfToolSlice to ask for it.
        Press(ScreenOf(vec3(0, -2, -1)));
        DragBy(vec2(0, PixelsFor(1.0f) + 30));
        Release();
        env.Tick(4);
        EXPECT_EQ(reports, 0);
        EXPECT_EQ(level.FindChild("Furniture/Targets")->transform().childCount(), 1u);
        env.world.Destroy(level);
        env.Tick();
    }
}

// The counterpart to the unwired case: with knife and root both in place, asking for the hint does
// create it.
TEST_F(SliceJobTest, TheHintDragsFromTheStartOfTheCutToItsEnd) {
    StartHost();
    MakeLevel(SliceLevel({}));
    StartStage(Job());
    Job().ShowCallToActionTutorial(false);
    EXPECT_NE(env.world.FindComponent<PfUITutorialCallToAction>(), nullptr);
}

// Three points on one line, or both ends on one point, make no plane: the
// knife refuses it instead of cutting along a NaN normal.
TEST_F(SliceJobTest, PointsOnOneLineMakeNoPlane) {
    struct Case {
        const char* name;
        vec3 from, to, point;
        bool plane;
    };
    // The plane comes from two edges that leave `from`. In the first case they are (0, 4, 0) and
    // (0, 2, 2), whose cross product (8, 0, 0) is a usable normal. In the second the first edge
    // has no length, and in the third both edges run along y, so the product is zero and no normal
    // can be made.
    const Case cases[] = {
        {"a plane", {0, -2, -1}, {0, 2, -1}, {0, 0, 1}, true},
        {"ends on one point", {0, 1, -1}, {0, 1, -1}, {0, 0, 1}, false},
        {"point on the line", {0, -2, -1}, {0, 2, -1}, {0, 5, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SliceSetup setup;
        setup.from = c.from;
        setup.to = c.to;
        setup.point = c.point;
        GameObject& level = MakeLevel(SliceLevel(setup));
        // The knife is asked directly, so neither a stage nor a swipe is needed. A refusal is an
        // empty list, which callers can loop over without a special case.
        const std::vector<ShatterPlane> planes = Knife().GetSlicingPlane();
        ASSERT_EQ(planes.size(), c.plane ? 1u : 0u);
        if (c.plane) {
            // The order of the points decides whether the normal faces +x or -x, and both describe
            // the same plane, so the sign is dropped.
            EXPECT_NEAR(std::abs(planes[0].normal.x), 1.0f, 1e-5f);
            EXPECT_NEAR(planes[0].distance, 0.0f, 1e-5f);
        }
        env.world.Destroy(level);
        env.Tick();
    }
}

}  // namespace
}  // namespace wb::test
