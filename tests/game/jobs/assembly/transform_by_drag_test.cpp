// Repair, transform and clone by drag, played through the scripted pointer.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/assets/template_library.h"
#include "game/frame/object_pool_manager.h"
#include "game/jobs/assembly/transform_by_drag/job_object_clone.h"
#include "game/jobs/assembly/transform_by_drag/job_repair_by_drag.h"
#include "game/jobs/assembly/transform_by_drag/job_transform_object_by_drag.h"
#include "game/jobs/assembly/transform_by_drag/rotation_blend.h"
#include "game/jobs/framework/deformo_runtime_event_base.h"
#include "game/jobs/framework/job_content_check.h"
#include "game/ui/pf_ui_progress_complete.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "tests/game/jobs/assembly/drag_fixture.h"

namespace wb::test {
namespace {

// Signed degrees of the turn about the axis that takes `from` to `to`.
float AngleAbout(const quat& from, const quat& to, const vec3& axis) {
    // The turn is measured in the frame of `from`, and the axis must have unit length. Doubling
    // atan2 gives up to 360 degrees either way, so the result is wrapped: 350 becomes -10. That
    // also makes a quaternion and its negative give the same angle.
    const quat d = glm::inverse(from) * to;
    const float angle = glm::degrees(2.0f * std::atan2(glm::dot(vec3(d.x, d.y, d.z), axis), d.w));
    return angle > 180 ? angle - 360 : (angle < -180 ? angle + 360 : angle);
}

// Notes the progress the job hands to its relays.
class NotedRelay final : public DeformoRuntimeEventBase {
    // Lets level text add the relay by its type name, once the type has been added to the
    // registry.
    WB_COMPONENT(NotedRelay)
    std::vector<float> heard;
    void OnDeformoPercentageChanged(float percentage) override { heard.push_back(percentage); }
};

TEST(NormalisedBlend, TakesTheShorterArcAndNeverGivesNaN) {
    // The two turns lie 20 degrees apart across 180. Blending the Euler angles, or the quaternions
    // without matching their signs, would go through 0.
    const quat a = QuatFromEuler(vec3(0, 170, 0));
    const quat b = QuatFromEuler(vec3(0, -170, 0));
    EXPECT_NEAR(AngleAbout(kIdentityQuat, NormalisedBlend(a, b, 0.5f), vec3(0, 1, 0)), 180, 1e-3f)
        << "20 degrees through 180, not 340 through 0";
    // One rotation written with opposite signs: the blend stays on it.
    const quat c = QuatFromEuler(vec3(0, 190, 0));
    // Averaged as they stand, c and -c cancel to a zero quaternion, and normalising that divides
    // by zero. The blend has to flip one sign first.
    const quat d = -c;
    const quat half = NormalisedBlend(c, d, 0.5f);
    EXPECT_TRUE(std::isfinite(half.w) && std::isfinite(half.y));
    // A dot product of 1 or -1 means the same rotation, so the sign is dropped.
    EXPECT_NEAR(std::fabs(glm::dot(half, c)), 1.0f, 1e-5f);
}

// Repair jobs, with a count of how often completion is reported.
class RepairByDrag : public DragJobTest {
protected:
    void MakeRepair() {
        StartHost();
        MakeLevel(DragLevel(Job(0, "JobRepairByDrag", R"("_objectToRepair": {"object": "Cabinet/Door"},
            "_repairLocalRotation": [0, 0, 0])")));
        StartStage();
        JobBase& job = JobAt<JobRepairByDrag>();
        // The handler is wrapped only after StartStage, when the stage's own is in place, and the
        // wrapper passes the call on. Without that the stage would never learn that the job has
        // finished.
        auto stage = job.OnJobComplete;
        job.OnJobComplete = [this, stage](JobBase* j, bool ok) {
            ++reports;
            if (stage) stage(j, ok);
        };
    }
    int reports = 0;
};

TEST_F(RepairByDrag, HalfTheSwipeTurnsThePartHalfWayAndTheEndCompletesOnce) {
    MakeRepair();
    JobRepairByDrag& job = JobAt<JobRepairByDrag>();
    ASSERT_TRUE(job.IsWired());
    // The final true leaves the pointer down, so the drag below continues this same swipe.
    SwipeUp(vec2(540, 200), PixelsFor(0.5f), 16, true);
    ASSERT_NEAR(Swipe().TimeAtPath(), 0.5f, 1e-4f);
    // The door starts 40 degrees from its repaired rotation, so 20 are left at the halfway point.
    EXPECT_NEAR(AngleAbout(kIdentityQuat, Door().localRotation(), vec3(0, 0, 1)), 20, 0.01f);
    PfUIProgressComplete* bar = Tool().ProgressWidget();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isShown());
    EXPECT_NEAR(bar->progress(), 0.5f, 1e-4f);

    // Two pixels beyond the end make sure that rounding cannot leave the swipe just short of
    // complete.
    env.pointer.Play(PointerScript().DragTo(vec2(540, 200 + PixelsFor(1.0f) + 2), 10).Hold(3));
    env.Tick(12);
    // The pointer is still down here: reaching the end completes the job without waiting for the
    // release, and the frames held there must not report it again.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(job.CompleteAccuracy(), 1.0f);
    EXPECT_NEAR(AngleAbout(kIdentityQuat, Door().localRotation(), vec3(0, 0, 1)), 0, 1e-3f);
    EXPECT_EQ(Tool().ProgressWidget(), nullptr) << "the bar has gone with its burst";
    // Releasing after the end hides nothing and reports nothing more.
    env.pointer.Play(PointerScript().Release());
    env.Tick(40);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(Stage().IsJobFinished(&job));
}

// The start-up hint's hand: where it presses and whether it reaches `to`.
void ExpectHintAlong(JobWorld& env, vec2 from, vec2 to) {
    PfUITutorialCallToAction* hint = nullptr;
    // Allows about a second for the hint to appear. The hand's first position is then read in the
    // very frame in which the hint is found.
    for (int i = 0; i < 64 && !hint; ++i) {
        env.Tick();
        hint = env.world.FindComponent<PfUITutorialCallToAction>();
    }
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->destroyOnTouch());
    // The hint may go away while the loop below runs, so it is held by a Ref that is tested before
    // each further look at the hand.
    const Ref<PfUITutorialCallToAction> shown(hint);
    const auto handAt = [&] {
        return vec2(shown->gameObject().FindChild("MoveRoot")->transform().position());
    };
    EXPECT_NEAR(glm::distance(handAt(), from), 0.0f, 0.5f);
    bool reached = false;
    // Four seconds leave room for the hand's whole move. The loop stops at the first frame within
    // half a pixel of the target, or once the hint is gone.
    for (int i = 0; i < 64 * 4 && shown && !reached; ++i) {
        env.Tick();
        reached = shown && glm::distance(handAt(), to) < 0.5f;
    }
    EXPECT_TRUE(reached);
}

TEST_F(RepairByDrag, TheHintRunsFromTheStartMarkerToTheEndMarker) {
    StartHost();
    MakeLevel(DragLevel(Job(0, "JobRepairByDrag", R"("_objectToRepair": {"object": "Cabinet/Door"})")));
    env.Tick();
    // The stage is driven by hand here, so that the search for the hint begins as soon as job 0
    // has started.
    Stage().HandleReadyStage();
    Stage().HandleStartStage();
    WaitForJob(0);
    ExpectHintAlong(env, ScreenOf(vec3(0, -1, 0)), ScreenOf(vec3(0, 1, 0)));
}

class TransformByDrag : public DragJobTest {
protected:
    // `settings` follows a comma already written, so it must not be empty or begin with one,
    // whereas `swipe` has to bring its own leading comma. The returned job lives as long as the
    // level under root.
    JobTransformObjectByDrag& Make(const std::string& settings, const std::string& swipe = "",
                                   const std::string& door = R"("rotation": [0, 0, 40])") {
        StartHost();
        MakeLevel(DragLevel(Job(0, "JobTransformObjectByDrag",
                                R"("_objectToTransform": {"object": "Cabinet/Door"}, )" + settings),
                            swipe, door));
        StartStage();
        return JobAt<JobTransformObjectByDrag>();
    }
};

TEST_F(TransformByDrag, TranslateOnlyMovesThePartAndLeavesItsRotation) {
    // The setting is spelled _rotateObejct throughout, and the text here must match that spelling
    // to take effect.
    auto& job = Make(R"("_objectMoveTo": {"object": "Cabinet/DoorHome"}, "_rotateObejct": false)");
    const quat before = Door().rotation();
    SwipeUp(vec2(540, 200), PixelsFor(0.25f));
    // A quarter of the way from the origin to the home at x = 2 is 0.5.
    ExpectNear(Door().position(), vec3(0.5f, 0, 0), 1e-3f);
    // Exact equality is meant: a job that does not rotate must not write the rotation at all, not
    // even a recomputed copy.
    EXPECT_EQ(Door().rotation(), before);
    // The full path takes 768 / 0.7, about 1097 pixels, so a swipe of 1200 completes it from any
    // starting progress.
    SwipeUp(vec2(540, 200), 1200, 20);
    ExpectNear(Door().position(), vec3(2, 0, 0), 1e-4f);
    EXPECT_EQ(job.CompleteAccuracy(), 1.0f);
}

TEST_F(TransformByDrag, RotateOnlyNeedsNoTargetMarkerAndTurnsInWorldOrLocalSpace) {
    // The cabinet turns a quarter about y, so the door's local and world z differ.
    for (const bool world : {true, false}) {
        auto& job = Make(std::string(R"("_translateObject": false, "_objectRotateTo": [0, 0, 90], )") +
                         R"("_rotateInWorldSpace": )" + (world ? "true" : "false"));
        root->transform().Find("Cabinet")->SetRotation(QuatFromEuler(vec3(0, 90, 0)));
        // The job took the placement when prepared: start again from here.
        ASSERT_TRUE(job.IsWired());
        // Read after the cabinet has turned, because turning the parent may carry the door with
        // it.
        const vec3 position = Door().position();
        SwipeUp(vec2(540, 200), 1200, 20);
        EXPECT_EQ(job.CompleteAccuracy(), 1.0f);
        ExpectNear(Door().position(), position, 1e-5f);
        const quat target = QuatFromEuler(vec3(0, 0, 90));
        // With the cabinet turned, a rotation written in the wrong space ends up a quarter turn
        // off, so each pass of the loop fails if the setting is ignored.
        EXPECT_NEAR(std::fabs(glm::dot(world ? Door().rotation() : Door().localRotation(), target)), 1.0f,
                    1e-5f);
        // The old level has to go before the next pass makes its own, or two sets of jobs and
        // doors would share the world.
        env.world.Destroy(*root);
        env.Tick();
    }
}

TEST_F(TransformByDrag, OppositeTurnsBlendAlongTheShorterArc) {
    auto& job = Make(R"("_translateObject": false, "_objectRotateTo": [0, -170, 0])", "",
                     R"("rotation": [0, 170, 0])");
    ASSERT_TRUE(job.IsWired());
    SwipeUp(vec2(540, 200), PixelsFor(0.5f));
    // Half a turn may come out as 180 or -180, which are the same rotation, hence the absolute
    // value. The longer arc would give 0.
    EXPECT_NEAR(std::fabs(AngleAbout(kIdentityQuat, Door().rotation(), vec3(0, 1, 0))), 180, 0.01f);
}

TEST_F(TransformByDrag, RelaysHearTheProgressAndATouchObjectSwipeMustBeginOnThePart) {
    // Must come before MakeLevel, which instantiates a level naming this type.
    env.world.components().Add<NotedRelay>();
    StartHost();
    std::string jobs = Job(0, "JobTransformObjectByDrag",
                           R"("_objectToTransform": {"object": "Cabinet/Door"},
                              "_objectMoveTo": {"object": "Cabinet/DoorHome"}, "_rotateObejct": false)");
    // The last "]}" closes the job object's component list, so the relay is inserted as a further
    // component beside the job, where the job looks for its relays.
    jobs.insert(jobs.rfind("]}"), R"(, {"type": "NotedRelay"})");
    MakeLevel(DragLevel(jobs, R"(, "_touchObjectForDrag": {"object": "Cabinet/Door"})"));
    StartStage();
    auto& relay = *root->FindChild("Job0")->GetComponent<NotedRelay>();
    // The hint begins on the door and moves by the markers' screen vector.
    const vec2 door = ScreenOf(vec3(0.0f));
    ExpectHintAlong(env, door, door + ScreenOf(vec3(0, 1, 0)) - ScreenOf(vec3(0, -1, 0)));
    // This swipe is long enough to make plenty of progress, so the silence of the relay can only
    // come from where it began.
    SwipeUp(vec2(200, 200), 600);
    EXPECT_TRUE(relay.heard.empty()) << "begun off the door";
    SwipeUp(ScreenOf(vec3(0.0f)), 200);
    ASSERT_FALSE(relay.heard.empty());
    // 200 pixels x 0.7 / 768 is about 0.182 of the path.
    EXPECT_NEAR(relay.heard.back(), 200 * 0.7f / 768, 1e-4f);
    // Compared exactly because the relay must be handed the swipe's own value, not a second
    // calculation of it.
    EXPECT_EQ(relay.heard.back(), Swipe().TimeAtPath());
}

// A missing part, a missing target marker or another tool leaves the job
// inert: swipes change nothing, nothing completes, no hint is taken.
TEST_F(TransformByDrag, AnUnwiredJobStaysInert) {
    // In turn: no part to move, a translation without its marker, and neither motion switched on.
    // The first case repeats _objectToTransform after the valid one, so the later null has to win.
    const std::vector<std::string> cases = {
        R"("_objectMoveTo": {"object": "Cabinet/DoorHome"}, "_objectToTransform": null)",
        R"("_rotateObejct": false)",
        R"("_translateObject": false, "_rotateObejct": false)",
    };
    // The pass beyond the end of the list is the fourth case, a fully wired job that is given the
    // wrong kind of tool.
    for (std::size_t i = 0; i <= cases.size(); ++i) {
        StartHost();
        const bool otherTool = i == cases.size();
        MakeLevel(
            DragLevel(Job(0, "JobTransformObjectByDrag",
                          otherTool ? R"("_objectToTransform": {"object": "Cabinet/Door"},
                                               "_objectMoveTo": {"object": "Cabinet/DoorHome"})"
                                    : R"("_objectToTransform": {"object": "Cabinet/Door"}, )" + cases[i],
                          otherTool ? "Other" : "Drag")));
        StartStage();
        auto& job = JobAt<JobTransformObjectByDrag>();
        EXPECT_FALSE(job.IsWired()) << i;
        env.Tick(20);  // past the start-up hint's delay
        // Asks for the hint directly as well, so both the delayed and the explicit path are shown
        // to do nothing.
        job.ShowCallToActionTutorial(false);
        EXPECT_EQ(env.world.FindComponent<PfUITutorialCallToAction>(), nullptr) << i;
        const vec3 position = Door().position();
        // Long enough to complete a wired job, so an unmoved door means that the swipe was
        // ignored.
        SwipeUp(vec2(540, 200), 1200, 20);
        EXPECT_EQ(Door().position(), position) << i;
        EXPECT_FALSE(Stage().IsJobFinished(&job)) << i;
        env.world.Destroy(*root);
        env.Tick(2);
    }
}

TEST_F(TransformByDrag, OneToolServesARepairAndThenATransform) {
    StartHost();
    const std::string jobs =
        Job(0, "JobRepairByDrag",
            R"("_objectToRepair": {"object": "Cabinet/Door"}, "_repairLocalRotation": [0, 0, 0])") +
        ", " + Job(1, "JobTransformObjectByDrag", R"("_objectToTransform": {"object": "Cabinet/Door"},
            "_objectMoveTo": {"object": "Cabinet/DoorHome"}, "_rotateObejct": false)");
    MakeLevel(DragLevel(jobs, "", R"("rotation": [0, 0, 40])", 2));
    StartStage(0);
    SwipeUp(vec2(540, 200), 1200, 20);
    EXPECT_EQ(JobAt<JobRepairByDrag>(0).CompleteAccuracy(), 1.0f);
    WaitForJob(1);
    // Both jobs share one swipe, which the repair left at its end. Without the restart the
    // transform would be complete before the player touched anything.
    EXPECT_EQ(Swipe().TimeAtPath(), 0.0f) << "preparing the second job starts the swipe again";
    SwipeUp(vec2(540, 200), 1200, 20);
    EXPECT_EQ(JobAt<JobTransformObjectByDrag>(1).CompleteAccuracy(), 1.0f);
    ExpectNear(Door().position(), vec3(2, 0, 0), 1e-4f);
    env.Tick(40);
    EXPECT_TRUE(Stage().IsJobFinished(&JobAt<JobTransformObjectByDrag>(1)));
}

TEST_F(TransformByDrag, UnloadingTheLevelAsTheJobCompletesSkipsItsDelayedSteps) {
    auto& job = Make(R"("_objectMoveTo": {"object": "Cabinet/DoorHome"}, "_rotateObejct": false)");
    // The pointer stays down, and the level is destroyed right after completion while the delayed
    // steps are still pending.
    SwipeUp(vec2(540, 200), 1200, 20, true);
    EXPECT_EQ(job.CompleteAccuracy(), 1.0f);
    env.world.Destroy(*root);
    env.pointer.Play(PointerScript().Release());
    env.Tick(60);  // the report, its effect and the bar's burst would all fall here
    // Getting here without a crash is the result: the pending steps must notice that their objects
    // are gone.
    SUCCEED();
}

TEST_F(TransformByDrag, ALevelDestroyedWithoutItsCleanupGivesItsBarBackToThePool) {
    // The lobby makes the next level only to copy its furniture out, then
    // destroys it: every visit must find the one bar waiting in the pool.
    for (int visit = 0; visit < 3; ++visit) {
        Make(R"("_objectMoveTo": {"object": "Cabinet/DoorHome"}, "_rotateObejct": false)");
        // A Ref, because the point of the test is whether the bar outlives the level.
        const Ref<PfUIProgressComplete> bar(Tool().ProgressWidget());
        ASSERT_TRUE(bar) << visit;
        // No swipe has been made, so the job has not completed and the bar is still in use when
        // the level goes.
        env.world.Destroy(*root);
        env.Tick(2);
        ASSERT_TRUE(bar) << "the bar is the pool's, not the level's";
        EXPECT_FALSE(bar->gameObject().activeSelf());
        // StartHost must hand back the host that is already running, since the pool being
        // inspected is the one the bar has just returned to.
        const ObjectPoolManager* pool = StartHost().ObjectPool();
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->PooledCount(PrefabKind::PfUIProgressComplete), 1u) << visit;
        // The flag makes the search include the inactive bar. A level that kept or lost its bar
        // would force a new one each visit, and the total would grow.
        EXPECT_EQ(env.world.FindComponents<PfUIProgressComplete>(true).size(), 1u) << visit;
    }
}

TEST_F(DragJobTest, TheCloneStepCompletesAsItStartsWithoutAnAccuracy) {
    StartHost();
    MakeLevel(DragLevel(Job(0, "JobObjectClone", R"("_includeInJobList": false)")));
    env.Tick();
    Stage().HandleReadyStage();
    bool cleared = false;
    // Set before the stage starts, because the clone step completes as it starts and the signal
    // could otherwise be missed.
    Stage().OnStageCleared = [&](StageBase*, bool ok) { cleared = ok; };
    Stage().HandleStartStage();
    for (int i = 0; i < 200 && !cleared; ++i) env.Tick();
    EXPECT_TRUE(cleared);
    // No swipe is played, so nothing sets an accuracy and it keeps its initial 0.
    EXPECT_EQ(JobAt<JobObjectClone>().CompleteAccuracy(), 0.0f);
}

TEST_F(DragJobTest, TheContentCheckReportsACountedCloneAndUnwiredDragJobs) {
    // Three of these four jobs are faulty. The last clone is left out of the job list, which is
    // how a clone step is meant to be set up, so it must add no error.
    env.Write("Levels/Level1", DragLevel(Job(0, "JobObjectClone", "") + ", " +
                                             Job(1, "JobRepairByDrag", R"("_objectToRepair": null)") + ", " +
                                             Job(2, "JobTransformObjectByDrag",
                                                 R"("_objectToTransform": {"object": "Cabinet/Door"},
                                                     "_rotateObejct": false)") +
                                             ", " + Job(3, "JobObjectClone", R"("_includeInJobList": false)"),
                                         "", R"("rotation": [0, 0, 40])", 4));
    env.Write("Levels/Level2", DragLevel(Job(0, "JobRepairByDrag",
                                             R"("_objectToRepair": {"object": "Cabinet/Door"})", "Other")));
    const ContentErrors errors = CheckJobContent(env.library);
    // An ASSERT, because the lines below index the list. The errors are expected by level and,
    // within a level, by the order of its jobs.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0].file, "Levels/Level1");
    EXPECT_NE(errors[0].message.find("clone step counted in the job list"), std::string::npos);
    EXPECT_NE(errors[1].message.find("no _objectToRepair"), std::string::npos);
    EXPECT_NE(errors[2].message.find("no _objectMoveTo"), std::string::npos);
    EXPECT_EQ(errors[3].file, "Levels/Level2");
    EXPECT_NE(errors[3].message.find("not a PfToolTransformByDrag"), std::string::npos);
}

}  // namespace
}  // namespace wb::test
