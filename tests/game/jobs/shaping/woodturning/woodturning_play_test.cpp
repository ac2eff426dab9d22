// A woodturning level played in the play scene: a bar cut away fails the
// level with the fail screen, and a retry brings the same level back for the
// same customer.

#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera.h"
#include "game/frame/my_helper.h"
#include "game/geometry/geometry_components.h"
#include "game/jobs/shaping/woodturning/woodturning_components.h"
#include "tests/game/jobs/shaping/woodturning/woodturning_fixture.h"
#include "tests/game/play/play_fixture.h"

namespace wb::test {
namespace {

// The woodturning job of WoodturningLevel with a chisel wider than the bar
// that stops 0.005 short of the axis, as the only stage of a level.
std::string FailingWoodturningLevel() {
    // The JSON text is parsed back into an object so that parts can be added by key. The second
    // chisel is spliced in as list text, which is why that string opens with a comma.
    nlohmann::json level = nlohmann::json::parse(WoodturningLevel(ChiselRack(
        0.025f,
        R"(, {"path": "Chisel1", "type": "PfWoodturningChisel", "settings": {"ChiselSize": [1.0, 0.5]}})")));
    // The name matches the file written in the constructor, and LevelName() is compared with it
    // after the retry.
    level["name"] = "Level1";
    // Assigning replaces any components the root already had, while the children below are
    // appended so that the fixture's own job and stage stay in place. The settings point at
    // objects by name, so "Broken", "Finished" and "Stage" must all exist among the children.
    level["components"] = nlohmann::json::parse(R"([
        {"type": "LevelMap", "settings": {"_brokenFurniture": {"object": "Broken"},
            "_successEffectFurniture": {"object": "Finished"}, "_lifeUpFurniture": [0, 1, 0],
            "_stages": [{"object": "Stage"}]}},
        {"type": "VirtualCamFreeLookHandler", "settings": {"_movingDuration": 0, "_xAxisValue": 0,
            "_yAxisValue": 0.5, "_topRig": {"height": 4, "radius": 2}, "_middleRig": {"height": 4, "radius": 2},
            "_bottomRig": {"height": 4, "radius": 2}, "_lookAtObjectPosition": [0, 0, -0.5]}}])");
    level["children"].push_back(
        nlohmann::json::parse(R"({"name": "Broken", "components": [{"type": "PfFurnitureBase"}]})"));
    level["children"].push_back(nlohmann::json::parse(R"({"name": "Finished"})"));
    return level.dump();
}

class WoodturningPlayTest : public PlayTest {
protected:
    // The component types are registered and the level is written here, before the test opens the
    // play scene that reads them.
    WoodturningPlayTest() {
        RegisterGeometryComponents(env.world.components());
        RegisterWoodturningComponents(env.world.components());
        env.Write("Levels/Level1", FailingWoodturningLevel());
    }
    // Looks the job up afresh on each call, because the retry builds the level again and a kept
    // pointer would belong to the old one. The result is null while there is no level or no job
    // yet, so it can be polled inside RunUntil.
    JobWoodTurning* Job() const {
        LevelMap* map = Level();
        GameObject* job = map ? map->gameObject().FindChild("Job") : nullptr;
        return job ? job->GetComponent<JobWoodTurning>() : nullptr;
    }
    // Screen direction that moves the chisel towards the bar (+z) for the camera in use.
    vec2 TowardsTheBar() {
        // Solves two equations for the screen direction n: no movement in x and one unit in z.
        // With right (1, 0, 0) and an up vector whose z is 0.8, det is 0.8 and n is (0, 1.25),
        // which becomes (0, 1) once its length is taken out. A camera looking level would make det
        // 0, so the view has to be tilted up or down.
        const Camera* camera = MyHelper::GetCamera(env.world);
        const vec3 r = camera->transform().right();
        const vec3 u = camera->transform().up();
        // n.x * (r.x, r.z) + n.y * (u.x, u.z) along (0, 1).
        const float det = r.x * u.z - u.x * r.z;
        const vec2 n(-u.x / det, r.x / det);
        return n / glm::length(n);
    }
};

TEST_F(WoodturningPlayTest, ABarCutAwayFailsWithTheFailScreenAndARetryKeepsTheLevelAndItsCustomer) {
    ASSERT_TRUE(OpenPlay());
    ASSERT_TRUE(RunUntil([&] { return Job() && Job()->JobStarted(); }, 15));
    // Cleared first, so that finding it true after the retry shows that the flag was set during
    // this test.
    GameState::CustomerUsePrevious = false;
    const vec2 screen = env.pointer.screenSize();
    // The helper returns a unit vector, so each move covers 120 pixels.
    const vec2 step = TowardsTheBar() * 120.0f;
    vec2 finger = screen * vec2(0.4f, 0.35f);
    env.pointer.PushPress(finger);
    env.Tick();
    // The loop ends as soon as the bar is cut away. The limit of 400 moves keeps a chisel that
    // never cuts through from running forever, and the assertion after the loop tells the two
    // endings apart.
    for (int i = 0; i < 400 && Job()->WoodIsValid(); ++i) {
        // Tests the next position rather than the current one, so the finger never moves past
        // these bounds. When it would, the stroke is lifted and begun again at the starting point,
        // with a tick between release and press so that the two fall in separate frames.
        if (finger.y + step.y > screen.y * 0.85f || finger.x + step.x < 40 ||
            finger.x + step.x > screen.x * 0.7f) {
            env.pointer.PushRelease(finger);
            env.Tick();
            finger = screen * vec2(0.4f, 0.35f);
            env.pointer.PushPress(finger);
            env.Tick();
        }
        finger += step;
        env.pointer.PushMove(finger);
        env.Tick();
    }
    ASSERT_FALSE(Job()->WoodIsValid());
    env.pointer.PushRelease(finger);
    env.Tick();
    const Button* finish = Job()->ButtonFinish()->button();
    ASSERT_TRUE(finish->IsInteractable());
    const vec2 at = finish->gameObject().GetComponent<RectTransform>()->screenRect().center();
    // Both events are queued without a tick between them; the frames run by RunUntil take them up.
    env.pointer.PushPress(at);
    env.pointer.PushRelease(at);
    ASSERT_TRUE(RunUntil([&] { return Shows(UIMode::PlayResultFail); }, 10));
    EXPECT_EQ(Job()->CompleteAccuracy(), 0);
    EXPECT_FALSE(Controller()->resultProcessed() && Shows(UIMode::PlayResultSuccess));

    UI()->uiPlayResultFail()->_OnButtonRetry();
    ASSERT_TRUE(RunUntilScene("lobby"));
    EXPECT_TRUE(GameState::CustomerUsePrevious) << "the same customer comes back";
    EXPECT_EQ(Levels()->GetCurrentVirtualLevelIndex(), 0);
    // A failed level does not count as cleared, so the index still has its value of -1.
    EXPECT_EQ(Levels()->GetLastClearedRealLevelIndex(), -1);
    // The retry ends in the lobby, so the test itself opens the play scene again.
    env.world.LoadScene("play");
    ASSERT_TRUE(RunUntil([&] { return Level() != nullptr; }));
    EXPECT_EQ(LevelName(), "Level1");
    ASSERT_TRUE(RunUntil([&] { return Job() && Job()->JobStarted(); }, 15));
    EXPECT_TRUE(Job()->WoodIsValid()) << "a fresh bar for the retry";
}

}  // namespace
}  // namespace wb::test
