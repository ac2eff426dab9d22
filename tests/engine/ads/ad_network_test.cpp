/*
 * Runs interstitial, rewarded and banner ads against the simulated network and checks the exact
 * frame of each event. Hook records events in seen as a text and a frame number, and Run advances
 * the world in steps of 1/64 s. With the fixture's options a load takes 16 frames, an interstitial
 * lasts 64 and a rewarded video 32, and the expected frames are sums of these. A call such as Show
 * changes the presentation at once, while its event arrives in a later frame.
 */
#include <atomic>
#include <thread>

#include "engine/ads/ads_setup.h"
#include "tests/engine/ads/ads_fixture.h"

namespace wb {
namespace {

using test::AdsTest;
using Seen = AdsTest::Seen;

constexpr int NoFill = static_cast<int>(AdErrorCode::NoFill);

// The expected frame counts from the start of the test, not from the load, so it includes the
// frames run before it.
struct LatencyCase {
    double latency;
    int framesBeforeLoad;
    std::int64_t loadedFrame;
    friend void PrintTo(const LatencyCase& c, std::ostream* os) {
        *os << c.latency << " s from frame " << c.framesBeforeLoad;
    }
};

// AdsTest has no parameter of its own, so the parameter interface is added beside it.
class AdLatencyTest : public AdsTest, public ::testing::WithParamInterface<LatencyCase> {};

TEST_P(AdLatencyTest, LoadLatencyCountsInFramesOfTheFixedStep) {
    const LatencyCase c = GetParam();
    network->SetOptions([&] {
        SimulatedAdOptions o = test::TestAdOptions();
        o.loadLatency = c.latency;
        return o;
    }());
    InterstitialAd ad(network, "interstitial");
    Hook(ad, "i");
    Run(c.framesBeforeLoad);
    ad.LoadAd();
    // Stops one frame short of the expected one: for 0.25 s from frame 5 that is 21 - 5 - 1 = 15
    // frames. Nothing may have arrived by then, and the next single frame must bring the event.
    Run(static_cast<int>(c.loadedFrame - frame()) - 1);
    EXPECT_TRUE(seen.empty());
    Run(1);
    EXPECT_EQ(seen, (std::vector<Seen>{{"i loaded", c.loadedFrame}}));
    EXPECT_TRUE(ad.IsLoaded());
}

// Latency is rounded up to whole frames and is at least one: 0.3 s is 19.2 steps and loads in
// frame 20, while 0 s still needs frame 1. Earlier frames just shift the result, as in 3 + 32 =
// 35.
INSTANTIATE_TEST_SUITE_P(Latencies, AdLatencyTest,
                         ::testing::Values(LatencyCase{0, 0, 1}, LatencyCase{1.0 / 64, 0, 1},
                                           LatencyCase{0.25, 0, 16}, LatencyCase{0.25, 5, 21},
                                           LatencyCase{0.5, 3, 35}, LatencyCase{0.3, 0, 20}));

TEST_F(AdsTest, NoFillFailsEveryLoadAndNothingCanBeShown) {
    SetOptions([](SimulatedAdOptions& o) { o.fill = false; });
    InterstitialAd interstitial(network, "i");
    RewardedAd rewarded(network, "r");
    BannerView banner(network, "b");
    Hook(interstitial, "i");
    Hook(rewarded, "r");
    Hook(banner, "b");
    interstitial.LoadAd();
    rewarded.LoadAd();
    banner.LoadAd();
    Run(16);
    EXPECT_EQ(seen, (std::vector<Seen>{
                        {"i failedToLoad 3", 16}, {"r failedToLoad 3", 16}, {"b failedToLoad 3", 16}}));
    EXPECT_FALSE(interstitial.IsLoaded() || rewarded.IsLoaded() || banner.IsLoaded());
    // A failed load returns the ad to Idle instead of using it up, so it may be loaded again.
    EXPECT_EQ(interstitial.state(), AdState::Idle);

    seen.clear();
    // Showing an ad that never loaded is allowed; it reports a failure in the next frame and puts
    // nothing on screen.
    rewarded.Show();
    Run(1);
    EXPECT_EQ(seen, (std::vector<Seen>{{"r failedToShow 4", 17}}));
    EXPECT_FALSE(network->presentation().fullScreen.visible);
    EXPECT_FALSE(network->presentation().banner.visible);
    (void)NoFill;
}

TEST_F(AdsTest, FillCanReturnLaterAndALoadCanBeRetried) {
    SetOptions([](SimulatedAdOptions& o) { o.fill = false; });
    RewardedAd ad(network, "r");
    Hook(ad, "r");
    ad.LoadAd();
    Run(16);
    // The new options apply to the next load, which starts in frame 16 and ends in frame 32.
    network->SetOptions(test::TestAdOptions());
    ad.LoadAd();
    Run(16);
    EXPECT_EQ(seen, (std::vector<Seen>{{"r failedToLoad 3", 16}, {"r loaded", 32}}));
}

TEST_F(AdsTest, AFailedShowUsesTheAdUp) {
    SetOptions([](SimulatedAdOptions& o) { o.failToShow = true; });
    InterstitialAd ad(network, "i");
    Hook(ad, "i");
    ad.LoadAd();
    Run(16);
    ad.Show();
    Run(1);
    EXPECT_EQ(ad.state(), AdState::Used);
    // The second failure carries another code, 5 instead of 7: the ad is refused as used before
    // the simulated show failure comes into play.
    ad.Show();
    Run(1);
    EXPECT_EQ(seen,
              (std::vector<Seen>{{"i loaded", 16}, {"i failedToShow 7", 17}, {"i failedToShow 5", 18}}));
    EXPECT_FALSE(network->presentation().fullScreen.visible);
}

TEST_F(AdsTest, AnInterstitialOpensCountsDownAndClosesOnce) {
    InterstitialAd ad(network, "interstitial-unit");
    Hook(ad, "i");
    ad.LoadAd();
    Run(16);
    ad.Show();
    EXPECT_FALSE(ad.IsLoaded());  // single use from the moment it shows
    FullScreenPresentation p = network->presentation().fullScreen;
    EXPECT_TRUE(p.visible);
    EXPECT_EQ(p.format, AdFormat::Interstitial);
    EXPECT_EQ(p.unitId, "interstitial-unit");
    // Read before any frame has passed: the countdown is still full and the ad already visible,
    // though the opening event comes in frame 17.
    EXPECT_EQ(p.secondsLeft, 1.0);
    EXPECT_FALSE(p.closeEnabled);

    Run(1);
    EXPECT_EQ(network->presentation().fullScreen.secondsLeft, 1.0 - 1.0 / 64);
    // Reaches frame 79, the last one with the ad on screen. Shown in frame 16 for 64 frames, it
    // closes in frame 80.
    Run(62);
    EXPECT_TRUE(network->presentation().fullScreen.visible);
    Run(1);
    EXPECT_EQ(seen, (std::vector<Seen>{{"i loaded", 16}, {"i opening", 17}, {"i closed", 80}}));
    EXPECT_FALSE(network->presentation().fullScreen.visible);
    EXPECT_EQ(ad.state(), AdState::Used);
}

TEST_F(AdsTest, ARewardedVideoEarnsThenCloses) {
    RewardedAd ad(network, "r");
    Hook(ad, "r");
    ad.LoadAd();
    Run(16);
    ad.Show();
    EXPECT_TRUE(network->presentation().fullScreen.closeEnabled);  // closing early forfeits
    // Reaches frame 47, one short of the end of the video. The reward and the close then share
    // frame 48, and the reward must come first so that a close handler can already know of it.
    Run(31);
    EXPECT_FALSE(network->presentation().fullScreen.rewardEarned);
    Run(1);
    EXPECT_EQ(seen, (std::vector<Seen>{
                        {"r loaded", 16}, {"r opening", 17}, {"r earned coins 3", 48}, {"r closed", 48}}));
}

TEST_F(AdsTest, ARewardedVideoClosedBeforeTheEndEarnsNothing) {
    SetOptions([](SimulatedAdOptions& o) { o.rewardedOutcome = RewardedOutcome::CloseBeforeEarn; });
    RewardedAd ad(network, "r");
    Hook(ad, "r");
    ad.LoadAd();
    Run(16);
    ad.Show();
    // Runs to frame 56, past frame 48 where the full video would have ended, so a late reward
    // would be noticed. The close comes 16 frames after the show.
    Run(40);
    EXPECT_EQ(seen, (std::vector<Seen>{{"r loaded", 16}, {"r opening", 17}, {"r closed", 32}}));
}

TEST_F(AdsTest, GivingUpAsTheCountdownEndsStillEarnsNothing) {
    SetOptions([](SimulatedAdOptions& o) {
        o.rewardedOutcome = RewardedOutcome::CloseBeforeEarn;
        // Puts giving up and the end of the countdown in the same frame, 48. The chosen outcome
        // decides the tie, so no reward is given.
        o.giveUpAfter = o.rewardedSeconds;
    });
    RewardedAd ad(network, "r");
    Hook(ad, "r");
    ad.LoadAd();
    Run(16);
    ad.Show();
    Run(40);
    EXPECT_EQ(seen, (std::vector<Seen>{{"r loaded", 16}, {"r opening", 17}, {"r closed", 48}}));
}

TEST_F(AdsTest, AShownAdMustBeLoadedAgain) {
    RewardedAd ad(network, "r");
    Hook(ad, "r");
    ad.LoadAd();
    Run(16);
    ad.Show();
    // From here the frames add up: closed at 16 + 32 = 48, refused at 49, loaded again at 49 + 16
    // = 65 and closed at 65 + 32 = 97.
    Run(32);
    ASSERT_EQ(seen.back(), (Seen{"r closed", 48}));
    EXPECT_FALSE(ad.IsLoaded());
    ad.Show();
    Run(1);
    EXPECT_EQ(seen.back(), (Seen{"r failedToShow 5", 49}));
    ad.LoadAd();
    Run(16);
    EXPECT_EQ(seen.back(), (Seen{"r loaded", 65}));
    ad.Show();
    Run(32);
    EXPECT_EQ(seen.back(), (Seen{"r closed", 97}));
}

TEST_F(AdsTest, OnlyOneFullScreenAdShowsAtATime) {
    InterstitialAd first(network, "i");
    RewardedAd second(network, "r");
    Hook(first, "i");
    Hook(second, "r");
    first.LoadAd();
    second.LoadAd();
    Run(16);
    first.Show();
    // The first ad holds the screen from its Show call, before any frame has run, so this show
    // fails although its ad is loaded.
    second.Show();
    Run(1);
    EXPECT_EQ(seen, (std::vector<Seen>{
                        {"i loaded", 16}, {"r loaded", 16}, {"i opening", 17}, {"r failedToShow 6", 17}}));
    EXPECT_EQ(network->presentation().fullScreen.format, AdFormat::Interstitial);
}

TEST_F(AdsTest, ABannerIsOnScreenOnceLoadedUntilHiddenOrDestroyed) {
    network->SetTestDeviceIds({"0123456789abcdef0123456789abcdef"});
    auto banner =
        std::make_unique<BannerView>(network, "banner-unit", AdSize::SmartBanner, AdPosition::Bottom);
    Hook(*banner, "b");
    banner->LoadAd();
    // One frame before the load ends. The banner then appears by itself in frame 16, with no call
    // to Show.
    Run(15);
    EXPECT_FALSE(network->presentation().banner.visible);
    Run(1);
    BannerPresentation p = network->presentation().banner;
    EXPECT_TRUE(p.visible);
    EXPECT_EQ(p.position, AdPosition::Bottom);
    EXPECT_EQ(p.unitId, "banner-unit");
    EXPECT_TRUE(p.testAd);
    banner->Hide();
    EXPECT_FALSE(network->presentation().banner.visible);
    EXPECT_FALSE(banner->visible());
    banner->Show();
    EXPECT_TRUE(banner->visible());
    // Starts a second load and destroys the banner while it is pending. The 20 frames that follow
    // would be enough for it to finish.
    banner->LoadAd();
    banner.reset();
    Run(20);
    EXPECT_FALSE(network->presentation().banner.visible);
    EXPECT_EQ(seen, (std::vector<Seen>{{"b loaded", 16}}));  // the reload died with it
}

TEST_F(AdsTest, DestroyedAdsRaiseNothingAndLeaveTheScreen) {
    InterstitialAd loading(network, "loading");
    InterstitialAd showing(network, "showing");
    Hook(loading, "l");
    Hook(showing, "s");
    showing.LoadAd();
    Run(16);
    // This load is due in frame 32 and the shown ad would close in frame 80. Both ads are
    // destroyed in frame 17, and the 100 frames after that pass both points.
    loading.LoadAd();
    showing.Show();
    Run(1);
    loading.Destroy();
    showing.Destroy();
    EXPECT_FALSE(network->presentation().fullScreen.visible);
    Run(100);
    EXPECT_EQ(seen, (std::vector<Seen>{{"s loaded", 16}, {"s opening", 17}}));
    EXPECT_EQ(loading.state(), AdState::Destroyed);
    loading.LoadAd();  // a destroyed ad stays quiet
    loading.Show();
    Run(20);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(AdsTest, OnTheDesktopThePlayerClosesWithTheButtonOnceItIsEnabled) {
    // Without the automatic close an ad stays up after its countdown until PressClose is called.
    SetOptions([](SimulatedAdOptions& o) { o.autoClose = false; });
    InterstitialAd interstitial(network, "i");
    RewardedAd early(network, "early");
    RewardedAd watched(network, "watched");
    Hook(interstitial, "i");
    Hook(early, "early");
    Hook(watched, "watched");
    interstitial.LoadAd();
    early.LoadAd();
    watched.LoadAd();
    Run(16);

    interstitial.Show();
    Run(10);
    EXPECT_FALSE(network->PressClose());  // still counting down
    // Goes to frame 126, well past the end of the countdown in frame 80. The press takes effect in
    // the next frame, 127.
    Run(100);
    EXPECT_TRUE(network->presentation().fullScreen.visible);  // waits for the player
    EXPECT_TRUE(network->presentation().fullScreen.closeEnabled);
    EXPECT_TRUE(network->PressClose());
    Run(1);
    EXPECT_EQ(seen.back(), (Seen{"i closed", 127}));

    early.Show();
    // A rewarded ad can be closed during its countdown. Shown in frame 127, it is closed in 133,
    // long before its reward would be due in 159.
    Run(5);
    EXPECT_TRUE(network->PressClose());
    Run(1);
    EXPECT_EQ(seen.back(), (Seen{"early closed", 133}));

    watched.Show();
    // The reward comes when the countdown ends, at 133 + 32 = 165, and does not wait for the
    // button. The close follows the press, in frame 174.
    Run(40);
    EXPECT_TRUE(network->presentation().fullScreen.rewardEarned);
    EXPECT_TRUE(network->PressClose());
    Run(1);
    EXPECT_EQ(seen[seen.size() - 2], (Seen{"watched earned coins 3", 165}));
    EXPECT_EQ(seen.back(), (Seen{"watched closed", 174}));
    EXPECT_FALSE(network->PressClose());  // nothing on screen
}

TEST_F(AdsTest, InitializationCompletesOnTheNetworksThread) {
    // Atomic because the callback writes it on the network's thread while the test reads it on the
    // main one. The callback is not bound to the dispatcher, so it stays on that thread.
    std::atomic<bool> onWorker{false};
    const auto mainThread = std::this_thread::get_id();
    network->Initialize([&] { onWorker = std::this_thread::get_id() != mainThread; });
    Run(1);
    EXPECT_TRUE(network->initialized());
    EXPECT_TRUE(onWorker);
}

TEST_F(AdsTest, HeadlessAndDesktopRunsDifferOnlyWhereTheyMust) {
    const SimulatedAdOptions headless = SimulatedAdOptions::ForRun(true, false);
    const SimulatedAdOptions failing = SimulatedAdOptions::ForRun(true, true);
    const SimulatedAdOptions desktop = SimulatedAdOptions::ForRun(false, false);
    // A headless run has no player to press the button, so its ads must close by themselves; a
    // desktop run leaves that to the player.
    EXPECT_TRUE(headless.fill && headless.autoClose && headless.settleEachFrame);
    EXPECT_EQ(headless.rewardedOutcome, RewardedOutcome::EarnThenClose);
    EXPECT_FALSE(failing.fill);
    EXPECT_TRUE(desktop.fill);
    EXPECT_FALSE(desktop.autoClose || desktop.settleEachFrame);
}

TEST(AdsSetupTest, AHeadlessRunWithAdsFailGetsNoFill) {
    World world;
    Ads& ads = InstallSimulatedAds(world, true, true);
    ASSERT_EQ(world.GetService<Ads>(), &ads);
    // This test has a world of its own instead of the fixture's, so it must create the dispatcher
    // that brings events to the main thread.
    auto& dispatcher = world.CreateObject("Managers").AddComponent<MainThreadDispatcher>();
    std::vector<AdErrorCode> failures;
    RewardedAd ad(ads.network(), "r");
    ad.SetOnFailedToLoad(dispatcher.Bind([&](const AdError& e) { failures.push_back(e.code); }));
    ad.LoadAd();
    // One second of game time at 1/64 s a step. The comparison below also requires that the
    // failure is reported just once.
    for (int i = 0; i < 64; ++i) world.Tick(test::kStep);
    EXPECT_EQ(failures, (std::vector<AdErrorCode>{AdErrorCode::NoFill}));
}

}  // namespace
}  // namespace wb
