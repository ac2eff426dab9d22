// Every way out of the play scene opens the lobby and leaves the level order,
// the per-level state and the customer choice as the next visit needs them.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/play/play_fixture.h"

namespace wb::test {
namespace {

// How far the level has come when the way out is taken.
enum class Reach { Playing, Won, Lost };

// One way out and what it must leave behind. Skipping shows why the first two flags are separate:
// the order moves on although no level is recorded as cleared.
struct ExitCase {
    const char* name;
    Reach reach;
    // Takes the way out through the screen the player would use.
    std::function<void(ControllerUI&)> take;
    bool recordedCleared;
    bool orderMovesOn;
    // Whether the reward coins go back to 0; a retry keeps them.
    bool clearsLevelState;
    // Whether the next visit should reuse the current customer, which only the two retries ask
    // for.
    bool customerUsePrevious;
};

class PlayExitTest : public PlayTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(PlayExitTest, OpensTheLobbyAndTheNextVisitPlaysTheLevelTheOrderNames) {
    const ExitCase& c = GetParam();
    ASSERT_TRUE(OpenPlay());
    ASSERT_TRUE(RunUntilPlaying());
    if (c.reach != Reach::Playing) {
        ASSERT_TRUE(PlayLevel(c.reach == Reach::Won));
    }
    // A nonzero marker, so that cleared (0) and kept (7) can be told apart afterwards.
    GameState::CurrentRewardCoins = 7;
    // Starts as the opposite of the expected value, so the case passes only if the exit really
    // writes the flag.
    GameState::CustomerUsePrevious = !c.customerUsePrevious;

    c.take(*UI());
    ASSERT_TRUE(RunUntilScene("lobby"));
    EXPECT_EQ(Controller(), nullptr);
    EXPECT_FLOAT_EQ(env.world.time().timeScale, 1);
    // Level indexes count from 0, and -1 means that none has been cleared.
    EXPECT_EQ(Levels()->GetLastClearedRealLevelIndex(), c.recordedCleared ? 0 : -1);
    EXPECT_EQ(Levels()->GetCurrentVirtualLevelIndex(), c.orderMovesOn ? 1 : 0);
    EXPECT_EQ(GameState::CurrentRewardCoins, c.clearsLevelState ? 0 : 7);
    EXPECT_EQ(GameState::CustomerUsePrevious, c.customerUsePrevious);

    // The lobby opens the play scene again.
    env.world.LoadScene("play");
    ASSERT_TRUE(RunUntil([&] { return Level() != nullptr; }));
    EXPECT_EQ(LevelName(), c.orderMovesOn ? "Level2" : "Level1");
    ASSERT_TRUE(RunUntilPlaying());
    EXPECT_EQ(UI()->uiPlaying()->levelNumber(), c.orderMovesOn ? 2 : 1);
    const auto started = EventsOf(AnalyticsEventKind::GameStarted);
    // One start event per visit, so the second belongs to the reopened scene; its level is text
    // counted from 1.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1].level, c.orderMovesOn ? "2" : "1");
}

// The last case presses nothing: the failure screen has to leave by itself within the 15 seconds
// that RunUntilScene allows.
INSTANTIATE_TEST_SUITE_P(
    Exits, PlayExitTest,
    ::testing::Values(
        ExitCase{"NextLevelAfterTheCoins", Reach::Won,
                 [](ControllerUI& ui) { ui.uiPlayResultSuccess()->_OnButtonNext(); }, true, true, true,
                 false},
        ExitCase{"SkipWhilePlaying", Reach::Playing,
                 [](ControllerUI& ui) { ui.uiPlaying()->_OnButtonSkip(); }, false, true, true, false},
        ExitCase{"RetryWhilePlaying", Reach::Playing,
                 [](ControllerUI& ui) { ui.uiPlaying()->_OnButtonRetry(); }, false, false, false, true},
        ExitCase{"RetryAfterFailing", Reach::Lost,
                 [](ControllerUI& ui) { ui.uiPlayResultFail()->_OnButtonRetry(); }, false, false, false,
                 true},
        ExitCase{"MainMenuAfterFailing", Reach::Lost,
                 [](ControllerUI& ui) { ui.uiPlayResultFail()->_OnButtonGotoMainMenu(); }, false, false, true,
                 false},
        ExitCase{"FailCountdownRunsOut", Reach::Lost, [](ControllerUI&) {}, false, false, true, false}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

// The first exit wins until the scene changes. Had the later retry counted, CustomerUsePrevious
// would be true, as in the retry cases above.
TEST_F(PlayTest, ASecondWayOutInTheSameFrameIsIgnored) {
    ASSERT_TRUE(OpenPlay());
    ASSERT_TRUE(RunUntilPlaying());
    ControllerGame& controller = *Controller();
    controller.OnButtonSkip();
    controller.OnButtonSkip();
    controller.OnButtonRetry();
    EXPECT_TRUE(controller.leaving());
    EXPECT_FALSE(GameState::CustomerUsePrevious);
    ASSERT_TRUE(RunUntilScene("lobby"));
    EXPECT_EQ(Levels()->GetCurrentVirtualLevelIndex(), 1) << "one level skipped, not two";
}

}  // namespace
}  // namespace wb::test
