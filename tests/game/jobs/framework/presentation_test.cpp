/*
 * Drives single-job levels and checks what surrounds the job itself: the caption, the camera move,
 * the effects, the tutorial hand and the tool sounds. Each test builds its level from the JSON of
 * OneJob, lets simulated time run, then reads the outcome from the world, the pool, the audio
 * manager or the journal. Tests that need pooled effects or audio start the manager host before
 * they build the level. The one without a host shows that a job still gets through its calls when
 * there is nothing to present with.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/camera/free_look_camera.h"
#include "game/audio/audio_manager.h"
#include "game/flow/controller_camera.h"
#include "game/flow/virtual_cam_free_look_handler.h"
#include "game/ui/effect_particle_burst.h"
#include "game/ui/pf_text_effects.h"
#include "game/ui/tutorial_base.h"
#include "tests/game/jobs/framework/level_fixture.h"

namespace wb::test {
namespace {

// A job kind that shows a unit-task effect on request.
class ItemJob final : public JobBase {
    WB_COMPONENT(ItemJob)
    void ItemDone(const vec3& at) { ShowEffectUnitTaskComplete(at); }
    // Raises the completion event directly, without playing the job through. The position (0, 1,
    // 0) is where the effects test expects the job-complete effect to stand.
    void Done() { _InvokeOnJobCompleteEvent(true, vec3(0, 1, 0), 0); }
};

// Extra settings are pasted straight behind the last built-in one, so a non-empty string must
// begin with a comma or the JSON breaks. The job type must already be registered as a component.
std::string OneJob(const std::string& settings, const std::string& jobType = "RecordingJob") {
    return R"({"name": "Level", "children": [
        {"name": "Nails", "components": [
            {"type": ")" +
           jobType + R"(", "settings": {"_emptyTool": true, "_showCTAAtStart": false)" + settings + R"(}},
            {"type": "VirtualCamFreeLookHandler", "settings": {"_movingDuration": 0.5, "_xAxisValue": 120,
             "_yAxisValue": 0.3, "_lookAtObjectPosition": [2, 0, 0]}}]}]})";
}

// The game's pooled presentation behind a started manager host.
class JobPresentationTest : public LevelTest {
protected:
    // Templates name their components by string, so ItemJob has to be registered before a level
    // that uses it is instantiated.
    JobPresentationTest() { env.world.components().Add<ItemJob>(); }
};

TEST_F(JobPresentationTest, TheDescriptionShowsBeforeTheCameraMovesAndTheJobWaitsForIt) {
    env.StartHost();
    GameObject& level = MakeLevel(OneJob(R"(, "_jobDescription": "Hammer the nails")"));
    RecordingJob& job = Job(level, "Nails");
    Drive({&job});
    const double begun = env.Now();
    // A quarter of a second is just past the first 0.2 s wait, so the caption is up while the
    // camera has yet to move.
    env.RunUntil(begun + 0.25);
    auto* caption = env.world.FindComponent<PfUIEffect3DTextJobDescriptor>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Hammer the nails");
    EXPECT_TRUE(caption->isShowing());
    env.RunUntil(begun + 4);
    // 0.2 s, the caption's 1.5 s and 0.1 s, then the view's 0.5 s and 0.1 s.
    const double took = journal.TimeOf("job0:camera done") - begun;
    // The waits add up to 0.2 + 1.5 + 0.1 + 0.5 + 0.1 = 2.4 s. The lower bound forgives only
    // rounding, while the upper one leaves three steps because the simulation advances in whole
    // frames.
    EXPECT_GE(took, 2.4 - 1e-6);
    EXPECT_LT(took, 2.4 + 3 * JobWorld::kStep);
}

TEST_F(JobPresentationTest, TheJobsViewMovesThePlayCamera) {
    env.Write("Prefabs/Test/Controller", R"({"name": "Controller", "components": [
        {"type": "ControllerCamera", "settings": {"_virtualCamera": {"object": "Rig"},
                                                  "_virtualCameraLookAtObject": {"object": "LookAt"}}}],
        "children": [{"name": "LookAt"}, {"name": "Rig", "components": [
            {"type": "FreeLookCamera", "settings": {"lookAt": {"object": "LookAt"}}}]}]})");
    GameObject* controller = env.library.Instantiate("Prefabs/Test/Controller");
    ASSERT_NE(controller, nullptr);
    // Held by reference, so the later checks read the rig's current axes and not those from before
    // the move.
    const FreeLookRig& rig = controller->GetComponent<ControllerCamera>()->VirtualCamera()->rig();
    GameObject& level = MakeLevel(OneJob(""));
    RecordingJob& job = Job(level, "Nails");
    // The orbit is started by hand first; without it the later check that the job stops the
    // rotation would prove nothing.
    Get<VirtualCamFreeLookHandler>(level, "Nails").BeginCameraRotation();
    Drive({&job});
    // Half of the 0.5 s moving duration, so the axis must lie strictly between its start at 0 and
    // its goal of 120.
    env.RunUntil(env.Now() + 0.25);
    EXPECT_GT(rig.xAxis, 0.0f);
    EXPECT_LT(rig.xAxis, 120.0f);
    EXPECT_FALSE(Get<VirtualCamFreeLookHandler>(level, "Nails").isRotating()) << "the job stops the orbit";
    env.RunUntil(env.Now() + 1);
    // Compared exactly: the move has to finish on the configured values, not merely close to them.
    EXPECT_EQ(rig.xAxis, 120.0f);
    EXPECT_EQ(rig.yAxis, 0.3f);
    EXPECT_EQ(controller->FindChild("LookAt")->transform().position(), vec3(2, 0, 0));
    EXPECT_EQ(journal.Count("job0:started"), 1);
}

TEST_F(JobPresentationTest, EffectsShowWhereTheJobSaysUnlessItsTemplateTurnsThemOff) {
    ObjectPoolManager& pool = *env.StartHost().ObjectPool();
    GameObject& level = MakeLevel(OneJob("", "ItemJob"));
    auto& job = Get<ItemJob>(level, "Nails");
    job.ItemDone(vec3(1, 2, 3));
    auto* item = env.world.FindComponent<PfEffectUnitTaskComplete>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform().position(), vec3(1, 2, 3));
    job.Done();
    // The completion effect is looked up after a frame has run, whereas the unit-task effect above
    // is expected at once.
    env.Tick();
    auto* done = env.world.FindComponent<PfEffectJobComplete>();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->transform().position(), vec3(0, 1, 0));

    GameObject& quiet = MakeLevel(
        OneJob(R"(, "_showUnitTaskCompleteEffect": false, "_showJobCompleteEffect": false)", "ItemJob"));
    env.RunUntil(env.Now() + 3);  // the first effects have gone back to the pool
    const std::size_t pooledItems = pool.PooledCount(PrefabKind::PfEffectUnitTaskComplete);
    const std::size_t pooledDone = pool.PooledCount(PrefabKind::PfEffectJobComplete);
    // One pooled effect is the baseline the silent job is measured against. Taking it out would
    // drop the count to 0. Starting from an empty pool, a freshly made effect could go unnoticed.
    ASSERT_EQ(pooledItems, 1u);
    auto& silent = Get<ItemJob>(quiet, "Nails");
    silent.ItemDone(vec3(0.0f));
    silent.Done();
    // Two frames give a wrongly requested effect time to appear before the counts are compared.
    env.Tick(2);
    EXPECT_EQ(pool.PooledCount(PrefabKind::PfEffectUnitTaskComplete), pooledItems);
    EXPECT_EQ(pool.PooledCount(PrefabKind::PfEffectJobComplete), pooledDone);
}

TEST_F(JobPresentationTest, WithoutTheManagerHostTheEffectsAndDescriptionAreSkipped) {
    // No StartHost call comes before this, so the job has no pool to take effects from. Both calls
    // must return normally and leave no effect object in the world.
    GameObject& level = MakeLevel(OneJob(R"(, "_jobDescription": "Hammer the nails")", "ItemJob"));
    auto& job = Get<ItemJob>(level, "Nails");
    job.ItemDone(vec3(1, 2, 3));
    job.Done();
    env.Tick(2);
    EXPECT_EQ(env.world.FindComponent<PfEffectUnitTaskComplete>(), nullptr);
    EXPECT_EQ(env.world.FindComponent<PfEffectJobComplete>(), nullptr);
}

TEST_F(JobPresentationTest, TheAlwaysShownTutorialStartsUnderTheJobAndGoesAtTheFirstTouch) {
    GameObject& level = MakeLevel(OneJob(R"(, "_tutorialAlwaysShow": "Prefabs/Tutorial/PfTutorialHand")"));
    RecordingJob& job = Job(level, "Nails");
    Drive({&job});
    env.RunUntil(env.Now() + 0.7);
    auto* tutorial = Child(level, "Nails").GetComponentInChildren<TutorialBase>();
    ASSERT_NE(tutorial, nullptr);
    // GetComponentInChildren also searches the object it is called on, so this rules out a
    // tutorial sitting on the job object itself.
    EXPECT_NE(&tutorial->gameObject(), &Child(level, "Nails"));
    EXPECT_TRUE(tutorial->IsStarted());
    EXPECT_TRUE(tutorial->DestroyOnMouseTouch());
    env.pointer.PushPress(vec2(500, 500));
    env.pointer.PushRelease(vec2(500, 500));
    // Lets the queued press and release be processed. The tutorial object is read afterwards, so
    // the check is about it being switched off.
    env.Tick(2);
    EXPECT_FALSE(tutorial->gameObject().activeSelf());

    // Same set-up with a path that has no template: the job must start regardless and gain no
    // child object.
    GameObject& missing = MakeLevel(OneJob(R"(, "_tutorialAlwaysShow": "Prefabs/Tutorial/NoSuchHand")"));
    RecordingJob& other = Job(missing, "Nails");
    Drive({&other});
    env.RunUntil(env.Now() + 0.7);
    EXPECT_TRUE(other.JobStarted()) << "a missing tutorial template is skipped";
    EXPECT_EQ(Child(missing, "Nails").childCount(), 0u);
}

TEST_F(JobPresentationTest, TheFinishHandlingStopsTheToolSounds) {
    AudioManager* sound = env.StartHost(true).Audio();
    ASSERT_NE(sound, nullptr);
    GameObject& level = MakeLevel(OneJob(""));
    RecordingJob& job = Job(level, "Nails");
    Drive({&job});
    env.RunUntil(env.Now() + 1);
    sound->PlayLoopSfxMop(vec3(0.0f));
    sound->PlayLoopSfxSaw(vec3(0.0f));
    env.Tick();
    // Both loops must be heard first, otherwise the silence checked after the finish would also
    // hold for sounds that never started.
    ASSERT_TRUE(sound->loopMop()->isPlaying());
    ASSERT_TRUE(sound->loopSaw()->isPlaying());
    job.Finish(0);
    env.Tick(2);
    EXPECT_FALSE(sound->loopMop()->isPlaying());
    EXPECT_FALSE(sound->loopSaw()->isPlaying());
}

}  // namespace
}  // namespace wb::test
