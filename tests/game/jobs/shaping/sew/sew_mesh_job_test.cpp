// The sew mesh job played through the scripted pointer: a seam along world x
// in front of a camera at z = -10, so the seam runs to the right on screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/pointer_script.h"
#include "engine/path/path_component.h"
#include "engine/render/mesh.h"
#include "engine/render/renderable_mesh.h"
#include "game/flow/flow_components.h"
#include "game/flow/stage_base.h"
#include "game/jobs/shaping/sew/deformo_runtime_sew.h"
#include "game/jobs/shaping/sew/job_sew_mesh.h"
#include "game/jobs/shaping/sew/pf_tool_sew.h"
#include "game/jobs/shaping/sew/sew_components.h"
#include "game/jobs/shaping/sew/sew_string_manager.h"
#include "tests/game/jobs/framework/job_world.h"

namespace wb::test {
namespace {

// Point i sits at x = -2 + 0.1 * i, so the 41 points divide the seam into 40 equal steps and point
// i lies at path position i / 40. OpenAt relies on this to turn a path position into a vertex
// index; another count or spacing needs the same change there.
std::shared_ptr<Mesh> SeamRow() {
    std::vector<vec3> points;
    for (int i = 0; i <= 40; ++i) points.emplace_back(-2.0f + 0.1f * static_cast<float>(i), 0, 0);
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(points));
    return mesh;
}

// Every test first calls MakeLevel, which fills `root`, `job` and `stage`, and the helpers below
// read those pointers without checking them. StartStage comes next where the pointer has to act,
// and the tests then compare the handler's path time, the deformer's vertices and the number of
// completion reports.
class SewMeshJob : public ::testing::Test {
protected:
    SewMeshJob() {
        // The level names its components by type string, so the sew, flow and path types have to
        // be known to the world before MakeLevel instantiates it.
        RegisterSewComponents(env.world.components());
        RegisterFlowComponents(env.world.components());
        env.world.components().Add<PathComponent>();
        camera = &env.AddMainCamera(vec3(0, 0, -10), vec3(0.0f));
    }

    // `job`: extra settings of the job; `second`: a second, disabled deformer.
    void MakeLevel(const std::string& jobSettings = "", const std::string& tool = "PfToolSew") {
        env.StartHost();
        // Cover's curve is 1 at both ends, so its seam opens by the same amount along its whole
        // length and a point at 0.95 can be compared with the full 0.1. Lining shares the path but
        // is disabled, which shows that the job passes over it. The child named Other has no
        // PfSewString and sits between two that have one, so it must not shift the stitch marks.
        env.Write("Levels/Sew", R"({"name": "Level", "children": [
            {"name": "Cushion", "components": [{"type": "PfFurnitureBase"}], "children": [
                {"name": "Seam", "components": [{"type": "PathComponent", "settings": {
                    "controlPoints": [[-2, 0, 0], [0, 0, 0], [2, 0, 0]]}}]},
                {"name": "Cover", "components": [{"type": "MeshFilter"}, {"type": "DeformoRuntimeSew", "settings": {
                    "_path": {"object": "Cushion/Seam"}, "_sewDistanceForVertexFromPath": 0.05,
                    "_curveMagnifier": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 1}]}}}]},
                {"name": "Lining", "components": [{"type": "MeshFilter"}, {"type": "DeformoRuntimeSew", "enabled": false,
                    "settings": {"_path": {"object": "Cushion/Seam"}}}]},
                {"name": "Strings", "components": [{"type": "SewStringManager", "settings": {
                    "_pathSew": {"object": "Cushion/Seam"}}}], "children": [
                    {"name": "S0", "components": [{"type": "PfSewString"}]},
                    {"name": "Other"},
                    {"name": "S1", "components": [{"type": "PfSewString"}]},
                    {"name": "S2", "components": [{"type": "PfSewString"}]}]}]},
            {"name": "Needle", "components": [{"type": ")" +
                                    tool + R"("},
                {"type": "InputHandlerMoveByPath", "settings": {"_path": {"object": "Cushion/Seam"}}}]},
            {"name": "Job", "components": [{"type": "JobSewMesh", "settings": {
                "_tool": {"object": "Needle"}, "_targetFurniture": {"object": "Cushion"},
                "_hideTargetAfterJobFinish": false, "_sewStringManager": {"object": "Cushion/Strings"},
                "_meshSew": [{"object": "Cushion/Cover"}, {"object": "Cushion/Lining"}])" +
                                    (jobSettings.empty() ? "" : ", " + jobSettings) + R"(}}]},
            {"name": "Stage", "components": [{"type": "StageBase", "settings": {"_jobList": [{"object": "Job"}]}}]}]})");
        root = env.library.Instantiate("Levels/Sew");
        ASSERT_NE(root, nullptr);
        DeformoRuntimeSew* cover = Cover();
        ASSERT_NE(cover, nullptr);
        // Cover and Lining each get a row of their own rather than a shared mesh. This is done
        // before the first tick because the job can add the sew modifier during that tick, and the
        // modifier looks for vertices near the path.
        cover->gameObject().GetComponent<MeshFilter>()->SetSharedMesh(SeamRow());
        root->FindChild("Cushion/Lining")->GetComponent<MeshFilter>()->SetSharedMesh(SeamRow());
        job = root->FindChild("Job")->GetComponent<JobSewMesh>();
        stage = root->FindChild("Stage")->GetComponent<StageBase>();
    }
    void StartStage() {
        env.Tick();
        stage->HandleReadyStage();
        stage->HandleStartStage();
        // The job does not start at once, so this ticks until it reports that it has, with 400
        // frames as a limit that keeps a job which never starts from hanging the test.
        for (int i = 0; i < 400 && !job->JobStarted(); ++i) env.Tick();
        ASSERT_TRUE(job->JobStarted());
        // The callback already in place is kept and called after the count goes up, so whoever
        // waits for the job still hears of its completion. Replacing it outright would cut that
        // listener off.
        const auto forward = job->OnJobComplete;
        job->OnJobComplete = [this, forward](JobBase* j, bool ok) {
            ++reports;
            if (forward) forward(j, ok);
        };
    }
    DeformoRuntimeSew* Cover() const {
        return root->FindChild("Cushion/Cover")->GetComponent<DeformoRuntimeSew>();
    }
    InputHandlerMoveByPath& Handler() const {
        return *root->FindChild("Needle")->GetComponent<InputHandlerMoveByPath>();
    }
    // Only for levels built with PfToolSew. The inert cases may put PfToolEmpty on Needle, so
    // HoldAway finds the object by name instead of going through this.
    PfToolSew& Tool() const { return *root->FindChild("Needle")->GetComponent<PfToolSew>(); }
    // Reads the height the modifier computes, not the mesh on show. Adding 0.5 before the cast
    // rounds to the nearest vertex: t = 0.3 gives 12.5, hence vertex 12. Cover must already have
    // its modifier, since Sew() is dereferenced unchecked.
    float OpenAt(float t) const {
        return Cover()->Sew()->DisplacedPosition(static_cast<int>(t * 40 + 0.5f))->y;
    }
    vec2 ScreenOf(const vec3& p) const { return vec2(camera->WorldToScreenPoint(p)); }

    // Presses at the tool and holds the finger `offset` pixels away for `frames`.
    void HoldAway(vec2 offset, int frames) {
        // The press starts from wherever the needle is now, so the helper also works after it has
        // moved. The two frames on top of `frames` leave room for the press and the one-frame
        // drag. The finger stays down at the end, so a test that wants a new press has to release
        // first.
        const vec2 at = ScreenOf(root->FindChild("Needle")->transform().position());
        env.pointer.Play(PointerScript().PressAt(at).DragTo(at + offset, 1).Hold(frames));
        env.Tick(frames + 2);
    }

    JobWorld env;
    Camera* camera = nullptr;
    GameObject* root = nullptr;
    JobSewMesh* job = nullptr;
    StageBase* stage = nullptr;
    int reports = 0;
};

// With the default settings one tick is enough for the job to add the modifier and open the seam,
// without the stage being started.
TEST_F(SewMeshJob, TheSeamOpensBeforeTheFirstFrameAndTheStitchMarksSitAtZeroHalfAndOne) {
    MakeLevel();
    ASSERT_TRUE(job->IsWired());
    env.Tick();
    ASSERT_NE(Cover()->Sew(), nullptr);
    EXPECT_EQ(Cover()->SewMode(), MeshSewMode::CloseByNiddle);
    EXPECT_NEAR(OpenAt(0.5f), 0.1f, 1e-4f) << "closing a seam starts from it open";
    const auto& marks = job->StringManager()->SewStrings();
    ASSERT_EQ(marks.size(), 3u);
    const float expected[] = {0.0f, 0.5f, 1.0f};
    // Three strings are spread evenly from 0 to 1, and the path runs from x = -2 to 2, so time 0.5
    // puts a mark at x = -2 + 4 * 0.5 = 0.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(marks.at(i).timeAtPath, expected[i]);
        ExpectNear(marks.at(i).SewString->transform().position(), vec3(-2.0f + 4.0f * expected[i], 0, 0),
                   1e-3f);
        EXPECT_FALSE(marks.at(i).SewString->gameObject().activeSelf()) << "hidden until shown";
    }
}

TEST_F(SewMeshJob, ADragAlongTheSeamFillsItInHalfASecondAndADragAcrossItDoesNothing) {
    MakeLevel();
    StartStage();
    for (const auto& [key, mark] : job->StringManager()->SewStrings())
        EXPECT_TRUE(mark.SewString->gameObject().activeSelf());
    // The seam runs to the right on screen, so 60 pixels along y pull straight across it. Holding
    // for 40 frames matters: the same time along the seam would finish it.
    HoldAway(vec2(0, 60), 40);
    EXPECT_FLOAT_EQ(Handler().GetCurrentTime(), 0.0f) << "90 degrees off the seam";
    env.pointer.Play(PointerScript().Release());
    env.Tick(2);
    EXPECT_NEAR(OpenAt(0.5f), 0.1f, 1e-4f);

    // Along the seam: 2 per second, so half the seam after a quarter second.
    const vec2 at = ScreenOf(Tool().transform().position());
    env.pointer.Play(PointerScript().PressAt(at).DragTo(at + vec2(60, 0), 1).Hold(60));
    // One frame takes the press before counting begins, so `frames` measures the travel rather
    // than the input's start.
    env.Tick(1);
    int frames = 0;
    while (Handler().GetCurrentTime() < 0.5f - 1e-4f && frames < 100) {
        env.Tick();
        ++frames;
    }
    // At 2 per second one frame moves the tool by about 2 / 64 = 0.031, so the loop can overshoot
    // 0.5 by nearly that much; 0.04 allows one frame and no more.
    EXPECT_NEAR(Handler().GetCurrentTime(), 0.5f, 0.04f);
    EXPECT_NEAR(frames, 16, 1);
    EXPECT_NEAR(OpenAt(0.3f), 0.0f, 0.01f) << "sewn behind the tool";
    EXPECT_NEAR(OpenAt(0.95f), 0.1f, 1e-4f) << "still open well ahead";
    ExpectNear(Tool().transform().position(), Handler().GetCurrentPointAtPath(), 1e-4f);
    // The mark at time 0 has been passed and is drawn at half size, while the one at time 1 is
    // still ahead and keeps its full size.
    EXPECT_NEAR(job->StringManager()->SewStrings().at(0).SewString->transform().localScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(job->StringManager()->SewStrings().at(2).SewString->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(reports, 0);
    // `frames` carries on from the first half, so the total of 32 covers the whole seam, and the
    // limit of 100 counts for both loops together.
    while (Handler().GetCurrentTime() < 1.0f && frames < 100) {
        env.Tick();
        ++frames;
    }
    EXPECT_NEAR(frames, 32, 1) << "the whole seam in half a second";
    env.Tick(2);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(job->CompleteAccuracy(), 1.0f);
    EXPECT_NEAR(OpenAt(0.95f), 0.0f, 1e-5f);
    const DeformoRuntimeSew& lining = *root->FindChild("Cushion/Lining")->GetComponent<DeformoRuntimeSew>();
    EXPECT_EQ(lining.SewMode(), MeshSewMode::OpenByKnife)
        << "a disabled deformer is left as the furniture made it";
    EXPECT_FLOAT_EQ(lining.CurrentPercentage(), 0.0f);
}

// The job's range maps the whole drag onto 0 to 0.5 of the deformer. The handler still has to
// reach 1 for the job to report, by which time Cover stands at 0.5: cut open at 0.4 and still
// closed at 0.95.
TEST_F(SewMeshJob, TheRangeHoldsTheDeformersWhileCompletionNeedsTheWholeDrag) {
    MakeLevel(R"("_maxPercentage": 0.5, "_initialSewOnStart": false, "_sewMode": "OpenByKnife")");
    env.Tick();
    EXPECT_EQ(Cover()->SewMode(), MeshSewMode::OpenByKnife);
    StartStage();
    ASSERT_NE(Cover()->Sew(), nullptr);
    EXPECT_NEAR(OpenAt(0.5f), 0.0f, 1e-5f) << "cutting starts from the seam closed";
    // Forty frames are more than the 32 or so a full drag takes, so the handler surely reaches the
    // end of the path.
    HoldAway(vec2(60, 0), 40);
    EXPECT_EQ(reports, 1);
    EXPECT_FLOAT_EQ(Cover()->CurrentPercentage(), 0.5f);
    EXPECT_NEAR(OpenAt(0.4f), 0.1f, 1e-4f);
    EXPECT_NEAR(OpenAt(0.95f), 0.0f, 1e-4f);
}

// Each pair holds the extra job settings and the tool type, in the order MakeLevel takes them.
class InertSewMeshJob : public SewMeshJob,
                        public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(InertSewMeshJob, GetsNoSeamAndNeverCompletes) {
    MakeLevel(GetParam().first, GetParam().second);
    StartStage();
    EXPECT_FALSE(job->IsWired());
    // A wired job with these default settings would have switched Cover to CloseByNiddle, so
    // finding OpenByKnife shows that the job left the deformer alone.
    EXPECT_EQ(Cover()->SewMode(), MeshSewMode::OpenByKnife) << "the job never set its mode";
    HoldAway(vec2(60, 0), 40);
    EXPECT_EQ(reports, 0);
    EXPECT_FLOAT_EQ(Cover()->CurrentPercentage(), 0.0f);
}

// In the first case the minimum of 0.6 lies above the maximum of 0.4 while the tool is right; in
// the second the range is left at its default and the tool is wrong. Each fault alone must keep
// the job unwired.
INSTANTIATE_TEST_SUITE_P(ReversedRangeOrWrongTool, InertSewMeshJob,
                         ::testing::Values(std::pair{R"("_minPercentage": 0.6, "_maxPercentage": 0.4)",
                                                     "PfToolSew"},
                                           std::pair{"", "PfToolEmpty"}));

}  // namespace
}  // namespace wb::test
