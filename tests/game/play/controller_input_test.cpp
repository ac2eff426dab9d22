// The play scene's touch follower: it keeps the press position, the last
// held position and whether the finger is down, only while a level is played.

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "game/flow/play/controller_input.h"
#include "game/flow/play/play_components.h"
#include "game/frame/game_state.h"
#include "tests/game/jobs/framework/job_world.h"

namespace wb::test {
namespace {

// Runs one ControllerInput in a headless world. The game state is static and outlives the fixture,
// so the constructor sets Playing and the destructor puts Prepare back for later tests.
class ControllerInputTest : public ::testing::Test {
protected:
    ControllerInputTest() {
        RegisterPlayComponents(env.world.components());
        // The camera is added before the input, which is expected to hold it without having
        // ticked.
        camera = &env.AddMainCamera();
        GameState::SetGameState(GameState::State::Playing);
        input = &env.world.CreateObject("Input").AddComponent<ControllerInput>();
    }
    ~ControllerInputTest() override { GameState::SetGameState(GameState::State::Prepare); }

    JobWorld env;
    Camera* camera = nullptr;
    ControllerInput* input = nullptr;
};

TEST_F(ControllerInputTest, FollowsAPressWhilePlaying) {
    EXPECT_EQ(input->camera(), camera);
    EXPECT_FLOAT_EQ(input->ratioX(), 1);
    EXPECT_FLOAT_EQ(input->ratioY(), 1);

    env.pointer.PushPress({100, 200});
    env.Tick();
    EXPECT_TRUE(input->touchDowned);
    EXPECT_EQ(input->touchDownPosition(), vec2(100, 200));
    EXPECT_EQ(input->last(), vec2(100, 200));

    // A move updates the last position only; the press position stays at 100, 200 until a new
    // press.
    env.pointer.PushMove({150, 260});
    env.Tick();
    EXPECT_TRUE(input->touchDowned);
    EXPECT_EQ(input->touchDownPosition(), vec2(100, 200));
    EXPECT_EQ(input->last(), vec2(150, 260));

    env.pointer.PushRelease({170, 280});
    // The release clears the flag but its own position is not taken, so last stays at 150, 260 and
    // not 170, 280.
    env.Tick();
    EXPECT_FALSE(input->touchDowned);
    EXPECT_EQ(input->last(), vec2(150, 260)) << "a release is not a held frame";
}

TEST_F(ControllerInputTest, IgnoresThePointerOutsidePlay) {
    for (GameState::State state : {GameState::State::Prepare, GameState::State::Pause,
                                   GameState::State::GameOver, GameState::State::PassLevel}) {
        GameState::SetGameState(state);
        // Each state gets a complete press and release, so the next round starts with the pointer
        // up. The press position staying at zero shows that nothing was recorded, not merely that
        // the flag was cleared.
        env.pointer.PushPress({300, 400});
        env.Tick();
        EXPECT_FALSE(input->touchDowned) << static_cast<int>(state);
        EXPECT_EQ(input->touchDownPosition(), vec2(0, 0));
        env.pointer.PushRelease({300, 400});
        env.Tick();
    }
    // A press while playing and a release after play ended leave it down.
    GameState::SetGameState(GameState::State::Playing);
    env.pointer.PushPress({10, 20});
    env.Tick();
    GameState::SetGameState(GameState::State::GameOver);
    env.pointer.PushRelease({10, 20});
    env.Tick();
    EXPECT_TRUE(input->touchDowned);
}

}  // namespace
}  // namespace wb::test
