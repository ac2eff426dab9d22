/*
 * Drives the result screen of a completed level: the accuracy counts up, the no-thanks button
 * appears later, and the coins are paid either plainly or threefold for a watched video. Show sets
 * the shared coin count and the accuracy before switching the UI mode; the tests then tap, wait on
 * conditions and compare the balance with startCoins. A payment locks both buttons, and the
 * controller's next counter rises after the coins have flown. The simulated ad network decides
 * whether a video loads and whether it earns its reward, so its options are set before the load
 * they should affect.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/frame/afx_global.h"
#include "tests/game/screens/screens_world.h"

namespace wb::test {
namespace {

constexpr std::string_view kPercentage = "UIPlayResultSuccess/Panel/Accuracy/Text";
constexpr std::string_view kClaim = "UIPlayResultSuccess/Panel/ButtonClaimReward";
constexpr std::string_view kNoThanks = "UIPlayResultSuccess/Panel/ButtonNoThanks";
constexpr std::string_view kReward = "UIPlayResultSuccess/Panel/ButtonClaimReward/Reward/Text";
constexpr std::string_view kCollected = "UIPlayResultSuccess/Panel/Collected/Text";
constexpr std::string_view kRetained = "UIPlayResultSuccess/CoinBar/Text";

struct SuccessWorld : ScreensWorld {
    using ScreensWorld::ScreensWorld;

    UIPlayResultSuccess* screen() const { return screens ? screens->uiPlayResultSuccess() : nullptr; }
    Button* claim() const { return Get<Button>(kClaim); }
    Button* noThanks() const { return Get<Button>(kNoThanks); }

    // The coins travel through GameState here, not through a setter on the screen, and must be in
    // place before the mode switch. The accuracy is a fraction, so 0.875 ends up as "87.50%".
    void Show(float accuracy, std::int32_t collected) {
        ASSERT_NE(screen(), nullptr);
        GameState::CollectedCoins = collected;
        screen()->SetLevelNumber(3);
        screen()->SetCompleteAccuracyFrom(0);
        screen()->SetCompleteAccuracyTo(accuracy);
        screens->SetUIMode(UIMode::PlayResultSuccess);
    }
    // Says nothing about visibility: a hidden button can be usable. A missing button counts as
    // unusable, so a check for EXPECT_FALSE alone does not prove that the button exists.
    bool Usable(Button* b) const { return b && b->interactable(); }
    void WaitForNoThanks() {
        ASSERT_GT(SecondsUntil([&] { return Shown(kNoThanks); }), 0);
    }
};

// Times are in seconds from Show. With a count-up, no-thanks is due two seconds after its end, as
// in 1.8 and 3.8; at zero accuracy there is nothing to count and it comes at 2.3.
struct RevealCase {
    float accuracy;
    const char* finalText;
    double countUpEndsAt;  // 0: no count-up
    double noThanksAt;
};
void PrintTo(const RevealCase& c, std::ostream* os) {
    *os << "accuracy " << c.accuracy;
}

class RevealTest : public ::testing::TestWithParam<RevealCase> {};

TEST_P(RevealTest, AccuracyCountsUpFromZeroThenNoThanksShowsTwoSecondsLater) {
    const RevealCase c = GetParam();
    SuccessWorld f;
    f.Show(c.accuracy, 110);
    EXPECT_EQ(f.TextAt(kPercentage), "0.00%");
    EXPECT_TRUE(f.Shown(kClaim));
    EXPECT_TRUE(f.Usable(f.claim()));
    EXPECT_FALSE(f.Shown(kNoThanks));
    EXPECT_TRUE(f.Usable(f.noThanks())) << "hidden but usable";

    const double start = f.now();
    double finalAt = -1, noThanksAt = -1;
    std::string last = f.TextAt(kPercentage);
    bool rising = true;
    // The five-second cap keeps a screen that never shows the button from looping forever;
    // noThanksAt then stays -1 and fails the check below.
    while (f.now() - start < 5 && noThanksAt < 0) {
        f.Tick();
        const std::string text = f.TextAt(kPercentage);
        // std::stod stops at the percent sign, so "87.50%" compares as 87.5. One falling step
        // leaves rising false for good.
        rising = rising && std::stod(text) >= std::stod(last);
        last = text;
        if (finalAt < 0 && text == c.finalText) finalAt = f.now() - start;
        if (noThanksAt < 0 && f.Shown(kNoThanks)) noThanksAt = f.now() - start;
    }
    EXPECT_TRUE(rising);
    EXPECT_EQ(f.TextAt(kPercentage), c.finalText);
    // At zero accuracy the final text equals the starting text, so finalAt would just be the first
    // frame and say nothing.
    if (c.countUpEndsAt > 0) {
        EXPECT_NEAR(finalAt, c.countUpEndsAt, 2 * UiWorld::kStep);
    }
    // The times are sampled once per tick, hence a tolerance counted in frames.
    EXPECT_NEAR(noThanksAt, c.noThanksAt, 2 * UiWorld::kStep);
    EXPECT_TRUE(f.Usable(f.noThanks()));
    EXPECT_EQ(f.problems(), "");
}

INSTANTIATE_TEST_SUITE_P(Accuracies, RevealTest,
                         ::testing::Values(RevealCase{0.875f, "87.50%", 1.8, 3.8},
                                           RevealCase{1.0f, "100.00%", 1.8, 3.8},
                                           RevealCase{0.0f, "0.00%", 0, 2.3}));

TEST(SuccessScreenTest, TextsShowTheBalanceTheLevelsCoinsAndThreeTimesThemForTheVideo) {
    SuccessWorld f;
    f.Show(0.5f, 110);
    EXPECT_EQ(f.TextAt(kCollected), "110");
    EXPECT_EQ(f.TextAt(kReward), "330");
    // The balance is still the old one: showing the screen pays nothing.
    EXPECT_EQ(f.TextAt(kRetained), std::to_string(f.startCoins));
}

TEST(SuccessScreenTest, NoThanksPaysTheLevelsCoinsOnceThenTheCoinsFlyAndTheNextLevelFollows) {
    SuccessWorld f;
    f.Show(0.5f, 110);
    f.WaitForNoThanks();
    const std::size_t clicksBefore = f.clicks();
    f.TapOn(kNoThanks);
    // The balance rises with the tap itself, before the coins fly, so leaving during the animation
    // would not lose them.
    EXPECT_EQ(f.coins(), f.startCoins + 110);
    EXPECT_FALSE(f.Usable(f.claim()));
    EXPECT_FALSE(f.Usable(f.noThanks()));
    EXPECT_EQ(f.clicks(), clicksBefore + 1);

    // A second tap on the unusable button, and the handler reached by code.
    f.TapOn(kNoThanks);
    // Direct calls bypass the disabled buttons, so the handlers themselves have to refuse. If the
    // last call got through, it would add the threefold reward of 330 to the 110 already paid.
    f.screen()->_OnButtonNext();
    f.screen()->_OnButtonShowADAndCollect();
    f.screen()->_OnRewardVideoClosed(true);
    EXPECT_EQ(f.coins(), f.startCoins + 110);

    // The fly-in (ten coins started 0.02 s apart, which the fixed step
    // rounds up to two frames, then 0.7 s) and 0.7 s more.
    const double toNext = f.SecondsUntil([&] { return f.controller->next > 0; });
    EXPECT_NEAR(toNext, 10 * 2 * UiWorld::kStep + 0.7 + 0.7, 3 * UiWorld::kStep);
    EXPECT_EQ(f.TextAt(kRetained), std::to_string(f.startCoins + 110));
    // Two more seconds give a repeated call to the controller time to show up.
    f.Tick(UiWorld::Frames(2));
    EXPECT_EQ(f.controller->next, 1);
    EXPECT_EQ(f.coins(), f.startCoins + 110);
    EXPECT_EQ(f.problems(), "");
}

TEST(SuccessScreenTest, AWatchedVideoPaysThreeTimesOnce) {
    SuccessWorld f;
    ASSERT_NE(f.ads, nullptr);
    // The bound of -1 also accepts 0, a video that is loaded already. The waits compared with 0
    // demand that some time has passed.
    ASSERT_GT(f.SecondsUntil([&] { return f.ads->IsRewardVideoLoaded(); }), -1);
    f.Show(0.5f, 110);
    f.Tick(UiWorld::Frames(0.5));
    f.TapOn(kClaim);
    EXPECT_FALSE(f.Usable(f.claim()));
    EXPECT_FALSE(f.Usable(f.noThanks()));
    f.TapOn(kClaim);  // unusable while the video runs

    ASSERT_GT(f.SecondsUntil([&] { return f.coins() != f.startCoins; }), 0);
    // The 330 replaces the plain 110 and does not come on top of it.
    EXPECT_EQ(f.coins(), f.startCoins + 330);
    EXPECT_EQ(f.TextAt(kRetained), std::to_string(f.startCoins + 330));
    ASSERT_GT(f.SecondsUntil([&] { return f.controller->next > 0; }), 0);
    f.Tick(UiWorld::Frames(2));
    EXPECT_EQ(f.controller->next, 1);
    EXPECT_EQ(f.coins(), f.startCoins + 330);
    EXPECT_FALSE(f.Usable(f.noThanks()));
}

TEST(SuccessScreenTest, AVideoClosedEarlyPaysNothingAndGivesTheButtonsBack) {
    SuccessWorld f;
    ASSERT_NE(f.ads, nullptr);
    // The options are copied, changed in one field and set again, which keeps the other settings.
    // This happens before the wait for loading, so the outcome is fixed by the time the video is
    // shown.
    SimulatedAdOptions o = f.network->options();
    o.rewardedOutcome = RewardedOutcome::CloseBeforeEarn;
    f.network->SetOptions(o);
    ASSERT_GT(f.SecondsUntil([&] { return f.ads->IsRewardVideoLoaded(); }), -1);
    f.Show(0.5f, 110);
    f.WaitForNoThanks();
    f.TapOn(kClaim);
    EXPECT_FALSE(f.Usable(f.claim()));
    ASSERT_GT(f.SecondsUntil([&] { return f.Usable(f.claim()); }, 3), 0);
    EXPECT_TRUE(f.Usable(f.noThanks()));
    EXPECT_EQ(f.coins(), f.startCoins);
    EXPECT_EQ(f.controller->next, 0);

    // The plain reward is still there, once.
    f.TapOn(kNoThanks);
    // Being paid now shows that the early close also released the guard against double payment,
    // not just the buttons.
    EXPECT_EQ(f.coins(), f.startCoins + 110);
}

TEST(SuccessScreenTest, AVideoNotLoadedYetGivesTheButtonsBackAtOnce) {
    SuccessWorld f;
    ASSERT_NE(f.ads, nullptr);
    SimulatedAdOptions o = f.network->options();
    // Without fill the network delivers no video, so the tap finds nothing to show and the buttons
    // must not stay locked waiting for a close.
    o.fill = false;
    f.network->SetOptions(o);
    f.Show(0.5f, 110);
    f.Tick(UiWorld::Frames(0.5));
    ASSERT_FALSE(f.ads->IsRewardVideoLoaded());
    f.TapOn(kClaim);
    EXPECT_TRUE(f.Usable(f.claim()));
    EXPECT_TRUE(f.Usable(f.noThanks()));
    EXPECT_EQ(f.coins(), f.startCoins);
}

// The no-thanks path asks for an interstitial (the ad service then counts
// play time from 0 again); a watched video is ad enough and asks for none.
TEST(SuccessScreenTest, NoThanksAsksForAnInterstitial) {
    SuccessWorld f;
    ASSERT_NE(f.ads, nullptr);
    f.Show(0.5f, 110);
    f.WaitForNoThanks();
    // Added after the wait, so that the reset to 0 can only come from what follows the tap.
    f.ads->IncrementPlayTime(100);
    f.TapOn(kNoThanks);
    ASSERT_GT(f.SecondsUntil([&] { return f.controller->next > 0; }), 0);
    EXPECT_FLOAT_EQ(f.ads->playTime(), 0);
}

TEST(SuccessScreenTest, AWatchedVideoAsksForNoInterstitial) {
    SuccessWorld f;
    ASSERT_NE(f.ads, nullptr);
    ASSERT_GT(f.SecondsUntil([&] { return f.ads->IsRewardVideoLoaded(); }), -1);
    f.Show(0.5f, 110);
    f.Tick(UiWorld::Frames(0.5));
    f.ads->IncrementPlayTime(100);
    f.TapOn(kClaim);
    ASSERT_GT(f.SecondsUntil([&] { return f.controller->next > 0; }), 0);
    EXPECT_EQ(f.coins(), f.startCoins + 330);
    // A lower bound is enough: an interstitial request would have put the count back to 0, while
    // further growth is harmless.
    EXPECT_GE(f.ads->playTime(), 100);
}

// The reward flag of a watched video must not carry over: the next video,
// closed before its reward, pays nothing.
TEST(SuccessScreenTest, AVideoClosedEarlyAfterARewardedOnePaysNothing) {
    SuccessWorld f;
    ASSERT_NE(f.ads, nullptr);
    ASSERT_GT(f.SecondsUntil([&] { return f.ads->IsRewardVideoLoaded(); }), -1);
    f.Show(0.5f, 110);
    f.Tick(UiWorld::Frames(0.5));
    f.TapOn(kClaim);
    ASSERT_GT(f.SecondsUntil([&] { return f.controller->next > 0; }), 0);
    ASSERT_EQ(f.coins(), f.startCoins + 330);

    SimulatedAdOptions o = f.network->options();
    o.rewardedOutcome = RewardedOutcome::CloseBeforeEarn;
    f.network->SetOptions(o);
    // Going through the main screen and back opens the same screen object a second time, which is
    // where a flag left over from the first video would matter.
    f.screens->SetUIMode(UIMode::Main);
    ASSERT_GT(f.SecondsUntil([&] { return f.ads->IsRewardVideoLoaded(); }, 30), -1);
    f.Show(0.5f, 110);
    f.Tick(UiWorld::Frames(0.5));
    f.TapOn(kClaim);
    ASSERT_GT(f.SecondsUntil([&] { return f.Usable(f.claim()); }, 3), 0)
        << "the early close gives the buttons back";
    // Still the first video's 330; a leftover flag would have made it 660.
    EXPECT_EQ(f.coins(), f.startCoins + 330);
}

// Coins are int32: a balance or a reward near the limit stops there instead
// of wrapping to a negative balance (or stopping the sanitizer build).
TEST(SuccessScreenTest, HugeCoinsSaturateAtTheInt32Limit) {
    SuccessWorld f;
    ASSERT_NE(f.archive, nullptr);
    constexpr std::int32_t kMax = 2'147'483'647;
    EXPECT_EQ(AfxGlobal::GetCollectedCoin(kMax, true), kMax);
    EXPECT_GT(AfxGlobal::GetCollectedCoin(kMax, false), 0);
    // Leaves room for ten coins. The plain reward of 1,000,000,000 overflows that room, and three
    // times it, 3,000,000,000, exceeds int32 by itself, so both the sum and the product have to
    // stop at the limit. The result is compared with kMax because startCoins no longer matches
    // this balance.
    f.archive->Items().coins = kMax - 10;
    f.Show(0.5f, 1'000'000'000);
    EXPECT_EQ(f.TextAt(kReward), std::to_string(kMax)) << "three times the reward, at most the limit";
    f.WaitForNoThanks();
    f.TapOn(kNoThanks);
    EXPECT_EQ(f.coins(), kMax);
}

// With no ad service no close callback will come to unlock the buttons, so they have to be usable
// again right after the tap.
TEST(SuccessScreenTest, WithoutTheAdServiceTheVideoButtonPaysNothingAndStaysUsable) {
    SuccessWorld f(ScreensWorld::WithAds::No);
    f.Show(0.5f, 110);
    f.TapOn(kClaim);
    EXPECT_TRUE(f.Usable(f.claim()));
    EXPECT_TRUE(f.Usable(f.noThanks()));
    EXPECT_EQ(f.coins(), f.startCoins);
    f.Tick(UiWorld::Frames(1));
    EXPECT_EQ(f.controller->next, 0);
    EXPECT_EQ(f.problems(), "");
}

}  // namespace
}  // namespace wb::test
