// The needle sew job played through the scripted pointer: three needle
// points along world x in front of a camera at z = -10, a tear along the x
// axis below them, and a swipe to the right.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/pointer_script.h"
#include "engine/path/path_component.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/renderable_mesh.h"
#include "game/flow/flow_components.h"
#include "game/flow/stage_base.h"
#include "game/jobs/shaping/needle/job_needle_sew.h"
#include "game/jobs/shaping/needle/needle_components.h"
#include "game/jobs/shaping/needle/needle_sew_content_check.h"
#include "game/jobs/shaping/needle/pf_needle_point.h"
#include "game/jobs/shaping/needle/pf_tool_needle_sew.h"
#include "game/jobs/shaping/sew/deformo_runtime_sew.h"
#include "game/jobs/shaping/sew/sew_components.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "tests/game/jobs/framework/job_world.h"

namespace wb::test {
namespace {

// A row of 41 vertices from x = -2 to 2, 0.1 apart and all at y = 0, the same stretch the seam
// path covers. Vertex i therefore sits at i / 40 of the seam, which OpenAt relies on, and a
// displaced y is directly the size of the gap.
std::shared_ptr<Mesh> TearRow() {
    std::vector<vec3> points;
    for (int i = 0; i <= 40; ++i) points.emplace_back(-2.0f + 0.1f * static_cast<float>(i), 0, 0);
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(points));
    return mesh;
}

// One needle point at height 0.5, with a collider for the tap to hit. The renderer reference names
// the node's own path from the level root, so the node has to be placed under Cushion with this
// same number.
std::string PointNode(int i, float x) {
    return R"({"name": "Point)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x) +
           R"(, 0.5, 0], "components": [{"type": "PfNeedlePoint", "settings": {"_renderer": {"object": "Cushion/Point)" +
           std::to_string(i) + R"("}}}, {"type": "SphereCollider", "settings": {"radius": 0.15}},
           {"type": "MeshFilter", "settings": {"mesh": "Meshes/Sphere.obj"}},
           {"type": "MeshRenderer", "settings": {"materials": ["Materials/PaintRed.mat"]}}]})";
}

// Builds the level text with three switches: the number of points, the sew mode, and whether the
// deformer gets its seam path. At most three points are possible, since xs holds three positions.
std::string NeedleLevelJson(int points = 3, const std::string& mode = "CloseByNiddle", bool withPath = true) {
    std::string list;
    for (int i = 0; i < points; ++i)
        list += (i ? ", " : "") + std::string(R"({"object": "Cushion/Point)") + std::to_string(i) + R"("})";
    std::string pointNodes;
    const float xs[] = {-1.0f, 0.0f, 1.0f};
    // The separator comes first because these nodes follow End in the same child list; with no
    // points the list still closes properly.
    for (int i = 0; i < points; ++i) pointNodes += ", " + PointNode(i, xs[i]);
    return R"({"name": "Level", "children": [
        {"name": "Cushion", "components": [{"type": "PfFurnitureBase"}], "children": [
            {"name": "Seam", "components": [{"type": "PathComponent", "settings": {
                "controlPoints": [[-2, 0, 0], [0, 0, 0], [2, 0, 0]]}}]},
            {"name": "Cover", "components": [{"type": "MeshFilter"}, {"type": "DeformoRuntimeSew", "settings": {
                )" +
           std::string(withPath ? R"("_path": {"object": "Cushion/Seam"}, )" : "") + R"("_sewMode": ")" +
           mode + R"(", "_sewDistanceForVertexFromPath": 0.05, "_sewingEffectPortion": 0.0001,
                "_curveMagnifier": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 1}]}}}]},
            {"name": "From", "position": [-1, -1, 0]}, {"name": "To", "position": [1, -1, 0]},
            {"name": "End", "position": [2.5, 0.5, 0]})" +
           pointNodes + R"(]},
        {"name": "Needle", "position": [-1.6, 0.5, 0], "components": [
            {"type": "PfToolNeedleSew", "settings": {"_lineSawString": {"object": "Needle/Thread"},
                "_needleEyePosition": {"object": "Needle/Eye"},
                "_needleSealingFinalPosition": {"object": "Cushion/End"}}},
            {"type": "InputHandlerMoveByDirection", "settings": {
                "_from": {"object": "Cushion/From"}, "_to": {"object": "Cushion/To"}}}],
            "children": [{"name": "Thread", "components": [{"type": "LineRenderer"}]}, {"name": "Eye"}]},
        {"name": "Job", "components": [{"type": "JobNeedleSew", "settings": {
            "_tool": {"object": "Needle"}, "_targetFurniture": {"object": "Cushion"},
            "_hideTargetAfterJobFinish": false, "_runtimeSew": [{"object": "Cushion/Cover"}],
            "_needlePoints": [)" +
           list + R"(]}}]},
        {"name": "Stage", "components": [{"type": "StageBase", "settings": {"_jobList": [{"object": "Job"}]}}]}]})";
}

// The constructor sets up the types and the camera only. The level waits for MakeLevel, so a test
// can choose its points and path before calling StartStage.
class NeedleSewJob : public ::testing::Test {
protected:
    NeedleSewJob() {
        RegisterSewComponents(env.world.components());
        RegisterNeedleComponents(env.world.components());
        RegisterFlowComponents(env.world.components());
        env.world.components().Add<PathComponent>();
        camera = &env.AddMainCamera(vec3(0, 0, -10), vec3(0.0f));
    }

    void MakeLevel(int points = 3, bool withPath = true) {
        env.StartHost();
        env.Write("Levels/Needle", NeedleLevelJson(points, "CloseByNiddle", withPath));
        root = env.library.Instantiate("Levels/Needle");
        ASSERT_NE(root, nullptr);
        // The Cover's MeshFilter names no mesh in the level, so the tear is put in from code,
        // before StartStage runs the first tick.
        root->FindChild("Cushion/Cover")->GetComponent<MeshFilter>()->SetSharedMesh(TearRow());
        job = root->FindChild("Job")->GetComponent<JobNeedleSew>();
        stage = root->FindChild("Stage")->GetComponent<StageBase>();
    }
    void StartStage() {
        env.Tick();
        stage->HandleReadyStage();
        stage->HandleStartStage();
        // Bounded at 400 ticks, so a job that does not start fails the assertion below.
        for (int i = 0; i < 400 && !job->JobStarted(); ++i) env.Tick();
        ASSERT_TRUE(job->JobStarted());
        const auto forward = job->OnJobComplete;
        // Counts every report, successful or not, and still hands it to the earlier handler.
        job->OnJobComplete = [this, forward](JobBase* j, bool ok) {
            ++reports;
            if (forward) forward(j, ok);
        };
    }
    PfToolNeedleSew& Needle() const { return *root->FindChild("Needle")->GetComponent<PfToolNeedleSew>(); }
    LineRenderer& Thread() const { return *root->FindChild("Needle/Thread")->GetComponent<LineRenderer>(); }
    PfNeedlePoint& Point(int i) const {
        return *root->FindChild("Cushion/Point" + std::to_string(i))->GetComponent<PfNeedlePoint>();
    }
    DeformoRuntimeSew& Cover() const {
        return *root->FindChild("Cushion/Cover")->GetComponent<DeformoRuntimeSew>();
    }
    // Takes a share of the seam from 0 to 1 and rounds it to the nearest vertex: 0.3 gives vertex
    // 12 at x = -0.8, and 0.9 gives vertex 36 at x = 1.6. The vertices rest at y = 0, so the
    // result is how far the tear gapes there.
    float OpenAt(float t) const {
        return Cover().Sew()->DisplacedPosition(static_cast<int>(t * 40 + 0.5f))->y;
    }
    vec2 ScreenOf(const vec3& p) const { return vec2(camera->WorldToScreenPoint(p)); }
    void TapPoint(int i) {
        env.pointer.Play(PointerScript().Tap(ScreenOf(Point(i).GetNeedPointPosition()), 1));
        env.Tick(3);
    }
    // Taps a point and waits out the flight.
    void TapAndLand(int i) {
        TapPoint(i);
        // The tool is unusable from the launch until after the landing, so this waits for the
        // needle to be ready for the next tap. 320 ticks are the limit.
        for (int f = 0; f < 64 * 5 && !Needle().GetToolUsable(); ++f) env.Tick();
        ASSERT_TRUE(Needle().GetToolUsable());
    }

    JobWorld env;
    Camera* camera = nullptr;
    GameObject* root = nullptr;
    JobNeedleSew* job = nullptr;
    StageBase* stage = nullptr;
    int reports = 0;
};

TEST_F(NeedleSewJob, ANeedleSixTenthsFromThePointFliesTwoSecondsAndEndsAQuarterBeyond) {
    MakeLevel();
    StartStage();
    ASSERT_TRUE(job->IsWired());
    EXPECT_NEAR(OpenAt(0.5f), 0.1f, 1e-4f) << "the tear gapes before it is sewn";
    EXPECT_TRUE(Point(0).IsHighlighted());
    EXPECT_FALSE(Point(1).IsHighlighted());
    TapPoint(0);
    EXPECT_TRUE(Needle().IsFlying());
    EXPECT_FALSE(Needle().GetToolUsable()) << "no taps during the flight";
    // The needle starts at x = -1.6 and the point is at -1, which is the 0.6 in the test's name.
    EXPECT_NEAR(Needle().NeedleMoveDuration(), 2.0f, 1e-4f);
    // The thread has one position during the first flight and gains one with each point reached:
    // two after this landing, four after the third.
    ASSERT_EQ(Thread().positionCount(), 1);
    // A frame of no time (the settings panel stops it) turns nothing into NaN.
    env.world.Tick(0.0f);
    const quat turn = Needle().transform().rotation();
    EXPECT_TRUE(std::isfinite(turn.w) && std::isfinite(turn.x) && std::isfinite(turn.y) &&
                std::isfinite(turn.z));
    // TapPoint has already run three steps, which count towards the flight, while the tick of zero
    // length adds nothing. The flight may have begun on any of those three, and the margins of 0.1
    // before and 0.05 after allow for that.
    const double landed = env.Now() + 2.0 - 3 * JobWorld::kStep;
    env.RunUntil(landed - 0.1);
    EXPECT_TRUE(Needle().IsFlying());
    env.RunUntil(landed + 0.05);
    EXPECT_FALSE(Needle().IsFlying());
    // A quarter of a unit past the point: -1 + 0.25 = -0.75.
    ExpectNear(Needle().transform().position(), vec3(-0.75f, 0.5f, 0), 1e-4f);
    ASSERT_EQ(Thread().positionCount(), 2);
    ExpectNear(Thread().GetPosition(0), Point(0).GetNeedPointPosition(), 1e-5f);
    // The tool is usable again and the job moves to the next point shortly after the landing, not
    // in the same check.
    env.Tick(2);
    EXPECT_TRUE(Needle().GetToolUsable());
    EXPECT_EQ(job->CurrentNeedlePoint(), 1);
    EXPECT_FALSE(Point(0).IsHighlighted());
    EXPECT_TRUE(Point(1).IsHighlighted());
}

TEST_F(NeedleSewJob, TappingTheThirdPointBeforeTheSecondDoesNothing) {
    MakeLevel();
    StartStage();
    TapAndLand(0);
    const vec3 at = Needle().transform().position();
    // The job is waiting for point 1, so a tap on point 2 must leave the needle, the count and the
    // position alone.
    TapPoint(2);
    env.Tick(10);
    EXPECT_FALSE(Needle().IsFlying());
    EXPECT_EQ(job->CurrentNeedlePoint(), 1);
    ExpectNear(Needle().transform().position(), at, 1e-6f);
    // Pressed on one point and lifted on another: no tap either.
    env.pointer.Play(PointerScript()
                         .PressAt(ScreenOf(Point(1).GetNeedPointPosition()))
                         .DragTo(ScreenOf(Point(2).GetNeedPointPosition()), 3)
                         .Release());
    env.Tick(6);
    EXPECT_FALSE(Needle().IsFlying());
}

TEST_F(NeedleSewJob, HalfTheSwipeClosesHalfTheSeamAndTheJobCompletesOnlyAtTheEnd) {
    MakeLevel();
    StartStage();
    // The landing on the third point switches the needle from tapping to sealing.
    for (int i = 0; i < 3; ++i) TapAndLand(i);
    ASSERT_TRUE(Needle().IsNeedleSealing());
    EXPECT_FALSE(Point(0).gameObject().activeSelf()) << "the points are hidden once the last is reached";
    // A copy taken before the swipe, since the thread's own positions change as the seam closes.
    const std::vector<vec3> drawn = Thread().positions();
    ASSERT_EQ(drawn.size(), 4u);
    const vec3 start = Needle().transform().position();
    // Without backward progress a first swipe of d pixels moves 0.7 d / (0.4 x 1920).
    const float pixels = 0.5f * 768.0f / 0.7f;
    const vec2 from(100, 600);
    env.pointer.Play(PointerScript().PressAt(from).DragTo(from + vec2(pixels, 0), 16).Hold(2));
    // One tick for the press, 16 for the drag and 2 for the hold, so the finger is still down when
    // the progress is read.
    env.Tick(19);
    ASSERT_NEAR(Needle().DirectionHandler()->TimeAtPath(), 0.5f, 1e-3f);
    // At half progress the seam is shut at 0.3, which the swipe has passed, and still fully open
    // at 0.9, which it has not reached.
    EXPECT_NEAR(OpenAt(0.3f), 0.0f, 1e-4f);
    EXPECT_NEAR(OpenAt(0.9f), 0.1f, 1e-4f);
    ExpectNear(Needle().transform().position(), glm::mix(start, vec3(2.5f, 0.5f, 0), 0.5f), 2e-3f);
    for (std::size_t i = 0; i + 1 < drawn.size(); ++i) {
        const vec3 onSeam = vec3(drawn[i].x, 0.1f, 0);
        ExpectNear(Thread().GetPosition(static_cast<int>(i)), glm::mix(drawn[i], onSeam, 0.5f), 2e-3f);
    }
    EXPECT_EQ(reports, 0);
    env.pointer.Play(PointerScript().Release());
    env.Tick(2);
    EXPECT_EQ(reports, 0) << "lifting the finger keeps the progress and completes nothing";
    // 100 pixels longer than the swipe that closed the first half, so it runs past the end instead
    // of stopping just short.
    env.pointer.Play(PointerScript().PressAt(from).DragTo(from + vec2(pixels + 100, 0), 16).Release());
    env.Tick(64);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(job->CompleteAccuracy(), 1.0f);
    EXPECT_NEAR(OpenAt(0.9f), 0.0f, 1e-5f);
}

// Where the start-up hint's hand presses first, after the job asked for it.
vec2 HintPress(JobWorld& env) {
    PfUITutorialCallToAction* hint = nullptr;
    for (int i = 0; i < 64 && !hint; ++i) {
        env.Tick();
        hint = env.world.FindComponent<PfUITutorialCallToAction>();
    }
    if (!hint) return vec2(-1.0f);
    return vec2(hint->gameObject().FindChild("MoveRoot")->transform().position());
}

TEST_F(NeedleSewJob, TheHintTouchesTheNextPointWhileTappingAndShowsTheSwipeWhileSealing) {
    MakeLevel();
    StartStage();
    TapAndLand(0);
    // Hints from earlier have to go first, or HintPress would find one of those and report its
    // place. The tick after the loop comes before the new request.
    for (PfUITutorialCallToAction* old : env.world.FindComponents<PfUITutorialCallToAction>())
        env.world.Destroy(old->gameObject());
    env.Tick();
    job->ShowCallToActionTutorial(false);
    EXPECT_NEAR(glm::distance(HintPress(env), ScreenOf(Point(1).GetNeedPointPosition())), 0.0f, 0.5f);
    TapAndLand(1);
    TapAndLand(2);
    for (PfUITutorialCallToAction* old : env.world.FindComponents<PfUITutorialCallToAction>())
        env.world.Destroy(old->gameObject());
    env.Tick();
    job->ShowCallToActionTutorial(false);
    // Once sealing, the hand must start where the swipe starts and no longer on a needle point.
    EXPECT_NEAR(glm::distance(HintPress(env), ScreenOf(Needle().DragMoveFrom())), 0.0f, 0.5f);
}

TEST_F(NeedleSewJob, WithoutASeamLineTheThreadStaysAsDrawnAndTheSwipeStillCompletes) {
    // The false leaves _path out of the deformer's settings.
    MakeLevel(3, false);
    StartStage();
    for (int i = 0; i < 3; ++i) TapAndLand(i);
    ASSERT_TRUE(Needle().IsNeedleSealing());
    const std::vector<vec3> drawn = Thread().positions();
    const vec2 from(100, 600);
    // One stroke of 900 pixels gives about 0.7 x 900 / 768 = 0.82 of the way, so a second is
    // needed to reach the end.
    for (int stroke = 0; stroke < 2; ++stroke) {
        env.pointer.Play(PointerScript().PressAt(from).DragTo(from + vec2(900, 0), 24).Release());
        env.Tick(28);
    }
    env.Tick(64);
    EXPECT_EQ(reports, 1);
    // With no path to pull towards, the positions rise by 0.1 and keep their x and z. The last one
    // is again left out.
    for (std::size_t i = 0; i + 1 < drawn.size(); ++i)
        ExpectNear(Thread().GetPosition(static_cast<int>(i)), drawn[i] + vec3(0, 0.1f, 0), 1e-4f);
}

TEST_F(NeedleSewJob, WithFewerThanThreePointsTheJobStaysInert) {
    MakeLevel(2);
    // The job still reports that it has started, so the stage is not held up; it just is not wired
    // and ignores the tap.
    StartStage();
    EXPECT_FALSE(job->IsWired());
    TapPoint(0);
    env.Tick(10);
    EXPECT_FALSE(Needle().IsFlying());
}

// Works on the content files alone: no level is instantiated and no stage runs, so the fixture is
// not used.
TEST(NeedleSewContent, ANeedleDeformerLeftOnOpenByKnifeIsReported) {
    JobWorld env;
    RegisterSewComponents(env.world.components());
    RegisterNeedleComponents(env.world.components());
    RegisterFlowComponents(env.world.components());
    env.world.components().Add<PathComponent>();
    // The two levels differ in nothing but the sew mode. The second is the control, which must add
    // no error of its own.
    env.Write("Levels/Level2", NeedleLevelJson(3, "OpenByKnife"));
    env.Write("Levels/Level3", NeedleLevelJson(3, "CloseByNiddle"));
    const ContentErrors errors = CheckNeedleSewJobs(env.library);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "Levels/Level2");
    // The message has to name the mode that was found, so that the reader knows which setting to
    // change.
    EXPECT_NE(errors[0].message.find("OpenByKnife"), std::string::npos);
}

}  // namespace
}  // namespace wb::test
