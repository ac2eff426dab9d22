/*
 * Drives the result screen of a failed level and checks how it is left: by its ten-second
 * countdown or by one of two buttons. Show hands over the level and coins, then switches the UI
 * mode; from there the tests tick frames or tap, and read texts, the fill image, the coin balance
 * and the test controller's counters. Leaving must happen once, so several tests go on tapping or
 * ticking afterwards. The time scale and a GameState flag act on the countdown too.
 */
#include <gtest/gtest.h>

#include "tests/game/screens/screens_world.h"

namespace wb::test {
namespace {

constexpr std::string_view kSeconds = "UIPlayResultFail/Panel/Timer/Text";
constexpr std::string_view kFill = "UIPlayResultFail/Panel/Timer/Fill";
constexpr std::string_view kRetry = "UIPlayResultFail/Panel/ButtonRetry";
constexpr std::string_view kMainMenu = "UIPlayResultFail/Panel/ButtonMainMenu";

struct FailWorld : ScreensWorld {
    using ScreensWorld::ScreensWorld;

    UIPlayResultFail* screen() const { return screens ? screens->uiPlayResultFail() : nullptr; }
    // The level and coins go in before the mode switch, because the tests read the finished texts
    // right after it without a tick. A failed ASSERT here ends this helper but not the calling
    // test.
    void Show(std::int32_t collected) {
        ASSERT_NE(screen(), nullptr);
        screen()->SetLevelNumber(7);
        screen()->SetCollectedCoin(collected);
        screens->SetUIMode(UIMode::PlayResultFail);
    }
    // A missing image gives -1, which no real fill between 0 and 1 can match, so the comparison
    // fails instead of crashing.
    float fill() const {
        const Image* image = Get<Image>(kFill);
        return image ? image->fillAmount() : -1;
    }
    int exits() const { return controller->retry + controller->mainMenu; }
};

TEST(FailScreenTest, TheSceneSlowsWhileTenSecondsOfRealTimeRunOutThenItLeavesForTheMainMenuOnce) {
    FailWorld f;
    f.Show(0);
    EXPECT_FLOAT_EQ(f.world.time().timeScale, 0.3f);
    EXPECT_EQ(f.TextAt("UIPlayResultFail/Panel/TextLevel"), "Level 7");
    EXPECT_EQ(f.TextAt("UIPlayResultFail/Panel/Collected/Text"), "0");
    EXPECT_EQ(f.TextAt(kSeconds), "10");
    EXPECT_FLOAT_EQ(f.fill(), 1);

    const double realStart = f.world.time().unscaledTime, scaledStart = f.now();
    const int tenSeconds = UiWorld::Frames(10);
    // The seconds text rounds up: after 0.8 s the 9.2 s left still read "10", while the fill has
    // already dropped to about 0.92.
    const int early = UiWorld::Frames(0.8);
    f.Tick(early);
    EXPECT_EQ(f.TextAt(kSeconds), "10") << "about 9.2 s left";
    EXPECT_NEAR(f.fill(), 1 - early * UiWorld::kStep / 10, 1e-4f);
    // Stops two frames short of ten seconds. The tiny rest still rounds up to "1", and the two
    // frames that follow bring the total to exactly tenSeconds.
    f.Tick(tenSeconds - early - 2);
    EXPECT_EQ(f.TextAt(kSeconds), "1");
    EXPECT_EQ(f.exits(), 0);
    f.Tick(2);
    EXPECT_EQ(f.TextAt(kSeconds), "0");
    EXPECT_FLOAT_EQ(f.fill(), 0);
    EXPECT_EQ(f.controller->mainMenu, 1);
    EXPECT_NEAR(f.world.time().unscaledTime - realStart, 10, 1e-6);
    // Ten real seconds at a time scale of 0.3 are 3 scaled seconds, which shows that the countdown
    // runs on unscaled time.
    EXPECT_NEAR(f.now() - scaledStart, 3, 1e-3) << "the scene ran at 0.3 speed";

    // The screen stays up (the test's controller does not leave); it must
    // not leave again, neither by the countdown nor by a button.
    f.Tick(UiWorld::Frames(3));
    f.TapOn(kRetry);
    f.TapOn(kMainMenu);
    EXPECT_EQ(f.controller->mainMenu, 1);
    EXPECT_EQ(f.controller->retry, 0);
    EXPECT_EQ(f.coins(), f.startCoins);

    f.screens->SetUIMode(UIMode::Main);
    EXPECT_FLOAT_EQ(f.world.time().timeScale, 1);
    EXPECT_EQ(f.problems(), "");
}

struct ExitCase {
    std::string_view button;
    int retry;
    int mainMenu;
};
void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.button;
}

class FailExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(FailExitTest, ADoubleTapLeavesOncePayingTheCollectedCoinsOnce) {
    const ExitCase c = GetParam();
    FailWorld f;
    f.Show(25);
    f.Tick(UiWorld::Frames(1));
    const std::size_t clicks = f.clicks();
    GameObject* button = f.Find(c.button);
    ASSERT_NE(button, nullptr);
    // Two taps landing in one frame, then one more later, then the countdown.
    f.Tap(ScreenPointOf(*button));
    f.Tap(ScreenPointOf(*button));
    f.Tick(4);
    f.TapOn(c.button);
    // Eleven seconds outlast the full countdown, so one that kept running after the tap would show
    // up as a second exit.
    f.Tick(UiWorld::Frames(11));
    EXPECT_EQ(f.controller->retry, c.retry);
    EXPECT_EQ(f.controller->mainMenu, c.mainMenu);
    EXPECT_EQ(f.coins(), f.startCoins + 25);
    EXPECT_EQ(f.clicks(), clicks + 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, FailExitTest,
                         ::testing::Values(ExitCase{kRetry, 1, 0}, ExitCase{kMainMenu, 0, 1}));

// Every way out of the fail screen asks for an interstitial: the ad service
// then starts counting play time from 0 again.
TEST_P(FailExitTest, LeavingAsksForAnInterstitial) {
    FailWorld f;
    ASSERT_NE(f.ads, nullptr);
    f.Show(0);
    // A value well above 0 makes the later reading of 0 proof of a reset.
    f.ads->IncrementPlayTime(100);
    f.Tick(UiWorld::Frames(1));
    f.TapOn(GetParam().button);
    EXPECT_EQ(f.exits(), 1);
    EXPECT_FLOAT_EQ(f.ads->playTime(), 0);
}

TEST(FailScreenTest, TheCountdownRunningOutAsksForAnInterstitial) {
    FailWorld f;
    ASSERT_NE(f.ads, nullptr);
    f.Show(0);
    f.ads->IncrementPlayTime(100);
    f.Tick(UiWorld::Frames(11));
    EXPECT_EQ(f.controller->mainMenu, 1);
    EXPECT_FLOAT_EQ(f.ads->playTime(), 0);
}

TEST(FailScreenTest, TheCountdownHoldsWhileTheGameStandsStillOrAVideoShows) {
    FailWorld f;
    f.Show(0);
    f.world.SetTimeScale(0);
    f.Tick(UiWorld::Frames(1));
    EXPECT_FLOAT_EQ(f.screen()->remainedTimeForContinue(), 10);
    // Back to the slowed speed, so that the video flag alone can be what holds the countdown.
    f.world.SetTimeScale(0.3f);
    GameState::RewardVideoOnShowing = true;
    f.Tick(UiWorld::Frames(1));
    EXPECT_FLOAT_EQ(f.screen()->remainedTimeForContinue(), 10);
    // The flag belongs to GameState and not to this world, so it is cleared here for the countdown
    // to resume and for tests that run later.
    GameState::RewardVideoOnShowing = false;
    f.Tick(UiWorld::Frames(1));
    EXPECT_NEAR(f.screen()->remainedTimeForContinue(), 9, 1e-4);
}

TEST(FailScreenTest, WithoutAControllerTheCountdownEndsQuietly) {
    FailWorld f(ScreensWorld::WithAds::No);
    ASSERT_NE(f.screen(), nullptr);
    // The world keeps its own controller, so exits() can still be read and must stay 0, while the
    // coins are paid all the same.
    f.screen()->SetController(nullptr);
    f.Show(5);
    f.Tick(UiWorld::Frames(11));
    EXPECT_TRUE(f.screen()->leaving());
    EXPECT_EQ(f.coins(), f.startCoins + 5);
    EXPECT_EQ(f.exits(), 0);
    EXPECT_EQ(f.problems(), "");
}

}  // namespace
}  // namespace wb::test
