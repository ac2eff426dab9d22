// The shipped first level played through its level map by a bot that only
// moves the pointer: it reads the scene to aim the hammer at the next nail
// and keeps the finger down.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/camera/camera.h"
#include "engine/camera/free_look_camera.h"
#include "game/frame/material_manager.h"
#include "game/jobs/assembly/assembly_job_components.h"
#include "game/jobs/assembly/job_hammer.h"
#include "game/jobs/assembly/pf_nail.h"
#include "game/jobs/assembly/pf_tool_hammer.h"
#include "tests/game/flow/flow_fixture.h"

namespace wb::test {
namespace {

// Puts the shipped level and its textures into the fixture's temporary content directory and
// writes two small templates around them, a play scene and a manager host. Nothing is instantiated
// here; the test does that, host first. The play scene carries the RecordingController of the flow
// fixture, so the level reports to it.
class ShippedLevel : public FlowTest {
protected:
    ShippedLevel() {
        const std::filesystem::path shipped(WB_CONTENT_DIR);
        std::filesystem::copy(shipped / "Textures", env.content.path() / "Textures",
                              std::filesystem::copy_options::recursive);
        // copy_file creates no directories, so Levels has to exist by now, and without
        // overwrite_existing it would fail on a level file already there.
        std::filesystem::copy_file(shipped / "Levels/Level1.json", env.content.path() / "Levels/Level1.json",
                                   std::filesystem::copy_options::overwrite_existing);
        RegisterAssemblyJobComponents(env.world.components());
        // The play scene's controller: the shared free-look camera it moves
        // between the level's views, and what it hears of the level.
        env.Write("Prefabs/Test/Play", R"({"name": "Play", "children": [
            {"name": "Controller", "components": [{"type": "RecordingController"},
                {"type": "ControllerCamera", "settings": {"_virtualCamera": {"object": "Main Camera"},
                                                          "_virtualCameraLookAtObject": {"object": "LookAt"}}}]},
            {"name": "LookAt"},
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"},
                {"type": "FreeLookCamera", "settings": {"lookAt": {"object": "LookAt"}}}]},
            {"name": "Map"}]})");
        // The material named here is the one the test later expects on each finished nail.
        env.Write("Prefabs/Test/Host", R"({"name": "Managers", "components": [
            {"type": "Managers", "settings": {"_prefabRoot": {"object": "PrefabRoot"}}},
            {"type": "LevelManager"}, {"type": "ArchiveManager"},
            {"type": "MaterialManager", "settings": {"materialFinishedJobCommon": "Materials/Effects/Gold.mat"}},
            {"type": "ObjectPoolManager"}],
            "children": [{"name": "PrefabRoot"}]})");
    }
};

// Drives the job only through pointer events: press once, steer while nails remain, release. The
// level map, job and hammer are read for aiming and checking, and the game is left to find hits,
// completion and the win by itself.
TEST_F(ShippedLevel, TheStoolIsNailedAndTheLevelWonByPointerAlone) {
    Managers* host = env.library.Instantiate("Prefabs/Test/Host")->GetComponent<Managers>();
    // The host needs some frames to start up; ten is the limit.
    for (int i = 0; !host->startupFinished() && i < 10; ++i) env.Tick();
    GameObject* play = env.library.Instantiate("Prefabs/Test/Play");
    ASSERT_NE(play, nullptr);
    RecordingController& controller = *play->FindChild("Controller")->GetComponent<RecordingController>();
    const Camera& camera = *play->FindChild("Main Camera")->GetComponent<Camera>();
    GameObject* level = env.library.Instantiate("Levels/Level1", play->FindChild("Map"));
    ASSERT_NE(level, nullptr);
    LevelMap& map = *level->GetComponent<LevelMap>();
    env.Tick();
    map.PrepareLevel();
    map.StartLevel();

    JobHammer& job = *level->FindChild("Job (Nails)")->GetComponent<JobHammer>();
    const PfToolHammer& hammer = *level->FindChild("Hammer")->GetComponent<PfToolHammer>();
    ASSERT_EQ(job.Nails().size(), 4u) << "the spare nail is not part of the job";
    EXPECT_FALSE(map.BrokenFurniture()->gameObject().activeSelf());

    // Projects a world position to the screen and drops the depth, so that nail and hammer can be
    // compared in the finger's own units.
    const auto screen = [&](const vec3& p) { return vec2(camera.WorldToScreenPoint(p)); };
    vec2 finger(540, 600);
    bool down = false;
    // Stops at the reported win, or after 2560 frames if it does not come.
    for (int frame = 0; frame < 64 * 40 && controller.successes == 0; ++frame) {
        const PfNail* next = nullptr;
        // The first unfinished nail in list order is the target until it is done; null entries are
        // skipped. `next` stays null once all are finished, which leads to the release below.
        for (const Ref<PfNail>& nail : job.Nails())
            if (nail && !job.IsNailFinished(nail.get())) {
                next = nail.get();
                break;
            }
        // The press waits for the job to start and happens where the finger rests, not on the
        // nail. Moves begin on the following frame, and `down` keeps it to one press per hold.
        if (job.JobStarted() && next) {
            if (!down) {
                env.pointer.PushPress(finger);
                down = true;
            } else {
                // Steer gently: the hammer eases after the finger.
                finger +=
                    0.12f * (screen(next->transform().position()) - screen(hammer.transform().position()));
                // The finger has moved by 12% of the gap between hammer and nail, not to the nail
                // itself: with the hammer 100 pixels short, it goes 12 further. This works
                // whatever the offset between finger and hammer, and the steps shrink to nothing
                // as the hammer arrives.
                env.pointer.PushMove(finger);
            }
        } else if (down) {
            // Sent once, when no nail is left or the job is not running, so the pointer does not
            // stay pressed into the celebration.
            env.pointer.PushRelease(finger);
            down = false;
        }
        env.Tick();
    }

    EXPECT_EQ(controller.successes, 1);
    EXPECT_EQ(controller.won, &map);
    // The first level pays 100 + 10 x 1.
    EXPECT_EQ(GameState::CollectedCoins, 110);
    EXPECT_FLOAT_EQ(map.GetCompleteAccuracy(), 1.0f);
    const auto gold = host->Materials()->materialFinishedJobCommon;
    for (const Ref<PfNail>& nail : job.Nails()) {
        EXPECT_EQ(nail->CurrentHammerHitCount() >= nail->NeededHammerHitCount(), true);
        EXPECT_EQ(nail->NailRenderer()->sharedMaterial(), gold);
        // Driven home: the head rests on the seat (the stool has been lifted since).
        EXPECT_NEAR(nail->transform().localPosition().y, 0.128f + 0.6f - 0.56f, 1e-4f);
    }
    // The fifth nail is in the level but not in the job's list of four, so it has to end up
    // inactive and without a single hit.
    const GameObject& spare = *level->FindChild("Stool/Seat/Nails/Nail (5)");
    EXPECT_FALSE(spare.activeSelf());
    EXPECT_EQ(spare.GetComponent<PfNail>()->CurrentHammerHitCount(), 0);
    EXPECT_TRUE(map.SuccessEffectFurniture()->activeSelf()) << "the mended stool stays for its celebration";
    EXPECT_NEAR(map.SuccessEffectFurniture()->transform().position().y, 1.0f, 1e-4f) << "lifted";
}

}  // namespace
}  // namespace wb::test
