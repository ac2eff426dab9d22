/*
 * Drives the ad service frame by frame against a simulated network and checks which requests it
 * makes, which callbacks it runs and in which frame. Most expectations are exact frame numbers, so
 * they depend on the fixed step of 1/64 s and on the timings in the shared ad options. Tests
 * usually clear the recorded calls just before the action of interest, so that a load count covers
 * only what that action caused. Options changed in the middle of a test make later loads or shows
 * fail or succeed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/services/ad_service_world.h"

namespace wb::test {
namespace {

// ---- start-up ---------------------------------------------------------------

TEST_F(AdServiceTest, StartsWithTheDispatcherAndRequestsBannerInterstitialVideoInThatOrder) {
    ADManager& ad = Start();
    EXPECT_EQ(ad.status(), ManagerStatus::Started);
    EXPECT_TRUE(ad.initialized());
    // No test devices are given to the network on this platform.
    EXPECT_TRUE(ad.testDeviceIds().empty());
    // The whole list is compared, so an extra, missing or reordered request fails. The empty
    // device list is still sent, which gives the entry "devices 0".
    EXPECT_EQ(network->calls,
              (std::vector<std::string>{"init", "devices 0", "load banner " + ad.bannerUnitId(),
                                        "load interstitial " + ad.interstitialUnitId(),
                                        "load rewarded " + ad.rewardUnitId()}));
    for (const std::string& unit : {ad.bannerUnitId(), ad.interstitialUnitId(), ad.rewardUnitId()})
        EXPECT_EQ(unit.size(), 38u) << unit;

    // Set up once: a second start asks nothing more of the network.
    ad.Initialize();
    ad.InitializeAdvertizing();
    EXPECT_EQ(network->calls.size(), 5u);

    ASSERT_TRUE(RunUntil([&] { return ad.IsRewardVideoLoaded(); }));
    // 16 frames of 1/64 s are the 0.25 s a load takes; the banner and the interstitial have to be
    // ready by then as well.
    EXPECT_EQ(world.time().frameCount, 16);
    EXPECT_TRUE(ad.IsInterstitialLoaded());
    EXPECT_TRUE(ad.IsBannerShown());
    EXPECT_TRUE(simulated->initialized());
}

TEST_F(AdServiceTest, WithoutTheDispatcherTheServiceNeverStarts) {
    ADManager& ad = Make(/*withDispatcher=*/false);
    ad.Initialize();
    Run(20);
    // A repeated Initialize does not help either: the service stays shut down and the network
    // hears nothing.
    ad.Initialize();
    EXPECT_EQ(ad.status(), ManagerStatus::Shutdown);
    EXPECT_FALSE(ad.initialized());
    EXPECT_TRUE(network->calls.empty());
    EXPECT_EQ(ad.rewardedVideo(), nullptr);
}

// TEST_F builds its fixture with the default constructor, so leaving out the Ads service takes a
// class of its own.
class NoAdsServiceTest : public AdServiceTest {
protected:
    NoAdsServiceTest() : AdServiceTest(/*withAds=*/false) {}
};

TEST_F(NoAdsServiceTest, StartsButEveryCallIsAQuietNoOp) {
    ADManager& ad = Start();
    EXPECT_EQ(ad.status(), ManagerStatus::Started);
    EXPECT_FALSE(ad.initialized());
    ad.ShowBanner(true);
    EXPECT_FALSE(ad.IsBannerShown());
    VideoAnswers answers;
    ad.ShowFullVideoAds(answers.OnComplete(), answers.OnNotLoaded());
    EXPECT_EQ(answers.notLoaded, 1);
    // The result tells whether the play-time gate let the call through, not whether an ad
    // appeared: it is true here with no network at all, and false once the gate is on with no play
    // time.
    EXPECT_TRUE(ad.ShowInterstitialAdsIfPossible());
    ad.SetInterstitialUsePlayTime(true);
    EXPECT_FALSE(ad.ShowInterstitialAdsIfPossible());
    Run(40);
    ad.ShowBanner(false);
    EXPECT_TRUE(answers.completed.empty());
    EXPECT_EQ(ad.bannerView(), nullptr);
    EXPECT_EQ(ad.interstitialAd(), nullptr);
    EXPECT_EQ(ad.rewardedVideo(), nullptr);
}

// ---- request throttle -------------------------------------------------------

struct ThrottleCase {
    // Both are absolute frame numbers; when they are equal, the second RunToFrame runs no frames
    // and both calls fall in the same frame.
    std::int64_t firstCall;
    std::int64_t secondCall;
    int videoLoads;  // asked of the network by the two calls
    friend void PrintTo(const ThrottleCase& c, std::ostream* os) {
        *os << "frames " << c.firstCall << " and " << c.secondCall;
    }
};

class VideoThrottleTest : public AdServiceTest, public ::testing::WithParamInterface<ThrottleCase> {};

// Each frame adds the running time since start to the counter; a request is
// refused while the counter is 2 or less.
TEST_P(VideoThrottleTest, ARequestWaitsUntilTheRunningTotalPassesTwoSeconds) {
    // At frame n the running time is n/64 s. After a request in frame 40 the counter holds
    // (41+42+43)/64 = 1.97 by frame 43, which is refused, and 170/64 = 2.66 by frame 44, which
    // passes. By frame 140 a single frame adds about 2.2, so waiting one frame is enough.
    const ThrottleCase c = GetParam();
    Change([](SimulatedAdOptions& o) { o.fill = false; });  // no video ever loads
    ADManager& ad = Start();
    VideoAnswers answers;
    RunToFrame(c.firstCall);
    // Drops the start-up requests, so only the loads caused by the two calls below are counted.
    network->calls.clear();
    ad.ShowFullVideoAds(answers.OnComplete(), answers.OnNotLoaded());
    RunToFrame(c.secondCall);
    ad.ShowFullVideoAds(answers.OnComplete(), answers.OnNotLoaded());
    EXPECT_EQ(network->Loads(AdFormat::Rewarded), c.videoLoads);
    // The caller is told "not loaded" both times, whether or not the throttle let the request
    // through.
    EXPECT_EQ(answers.notLoaded, 2);
    EXPECT_TRUE(answers.completed.empty());
}

INSTANTIATE_TEST_SUITE_P(Frames, VideoThrottleTest,
                         ::testing::Values(ThrottleCase{8, 8, 0},      // the start-up request is 0.56 ago
                                           ThrottleCase{40, 40, 1},    // same frame
                                           ThrottleCase{40, 43, 1},    // 126/64 s
                                           ThrottleCase{40, 44, 2},    // 170/64 s
                                           ThrottleCase{140, 140, 1},  // same frame, after 2 s
                                           ThrottleCase{140, 141, 2}));

// ---- rewarded video ---------------------------------------------------------

TEST_F(AdServiceTest, AVideoAskedBeforeOneLoadedAnswersNotLoadedAtOnceAndLoadsOne) {
    Change([](SimulatedAdOptions& o) { o.fill = false; });
    ADManager& ad = Start();
    // Long enough for the start-up load to fail and for the counter to pass 2, so the next call is
    // free to request a video.
    Run(40);
    Change([](SimulatedAdOptions& o) { o.fill = true; });
    network->calls.clear();
    VideoAnswers answers;
    ad.ShowFullVideoAds(answers.OnComplete(), answers.OnNotLoaded());
    EXPECT_EQ(answers.notLoaded, 1);
    EXPECT_EQ(network->Loads(AdFormat::Rewarded), 1);
    ASSERT_NE(ad.rewardedVideo(), nullptr);
    EXPECT_EQ(ad.rewardedVideo()->state(), AdState::Loading);
    ASSERT_TRUE(RunUntil([&] { return ad.IsRewardVideoLoaded(); }, 16));
    // The video that arrives late is kept for the next call; it does not play for the request that
    // was already answered.
    EXPECT_TRUE(answers.completed.empty());
    EXPECT_FALSE(onScreen().visible);
}

struct OutcomeCase {
    RewardedOutcome viewer;
    bool completed;
    // At 64 frames a second, 32 frames are 0.5 s and 16 frames are 0.25 s.
    std::int64_t answeredAfter;  // frames from the call
    friend void PrintTo(const OutcomeCase& c, std::ostream* os) {
        *os << (c.viewer == RewardedOutcome::EarnThenClose ? "earn then close" : "close before earn");
    }
};

class VideoOutcomeTest : public AdServiceTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(VideoOutcomeTest, AClosedVideoAnswersWhetherTheRewardWasEarnedOnceOnTheMainThread) {
    const OutcomeCase c = GetParam();
    Change([&](SimulatedAdOptions& o) { o.rewardedOutcome = c.viewer; });
    ADManager& ad = Start();
    ASSERT_TRUE(RunUntil([&] { return ad.IsRewardVideoLoaded(); }));
    network->calls.clear();
    VideoAnswers answers;
    const std::int64_t asked = world.time().frameCount;
    ad.ShowFullVideoAds(answers.OnComplete(), answers.OnNotLoaded());
    EXPECT_TRUE(onScreen().visible);
    EXPECT_EQ(onScreen().format, AdFormat::Rewarded);
    ASSERT_TRUE(RunUntil([&] { return !answers.completed.empty(); }, 64));
    EXPECT_EQ(world.time().frameCount - asked, c.answeredAfter);
    // The braces make a list of one element, so this checks both the value and that there was a
    // single answer.
    EXPECT_EQ(answers.completed, std::vector<bool>{c.completed});
    EXPECT_EQ(answers.notLoaded, 0);
    // Both callbacks add to this list, so one entry also proves that the other callback did not
    // run.
    EXPECT_EQ(answers.threads, std::vector<std::thread::id>{mainThread});
    // The used video was replaced in the same frame.
    EXPECT_EQ(network->Loads(AdFormat::Rewarded), 1);
    ASSERT_TRUE(RunUntil([&] { return ad.IsRewardVideoLoaded(); }, 16));
    // Longer than either outcome takes, so a second answer for the same video would show up here.
    Run(64);
    EXPECT_EQ(answers.completed.size(), 1u);

    // The next video answers for itself.
    ad.ShowFullVideoAds(answers.OnComplete(), answers.OnNotLoaded());
    ASSERT_TRUE(RunUntil([&] { return answers.completed.size() == 2; }, 64));
    EXPECT_EQ(answers.completed.back(), c.completed);
}

INSTANTIATE_TEST_SUITE_P(Viewers, VideoOutcomeTest,
                         ::testing::Values(OutcomeCase{RewardedOutcome::EarnThenClose, true, 32},
                                           OutcomeCase{RewardedOutcome::CloseBeforeEarn, false, 16}));

// A video that cannot be shown must still answer, or the screen waiting on it stays locked.
struct ShowFailureCase {
    const char* name;
    bool networkFailsToShow;
    bool interstitialOnScreen;
    friend void PrintTo(const ShowFailureCase& c, std::ostream* os) { *os << c.name; }
};

class VideoShowFailureTest : public AdServiceTest, public ::testing::WithParamInterface<ShowFailureCase> {};

TEST_P(VideoShowFailureTest, AVideoThatFailsToShowAnswersFalseOnceOnTheMainThread) {
    const ShowFailureCase c = GetParam();
    ADManager& ad = Start();
    // Both ads have to be loaded first, so that what fails is the show and not a missing ad.
    ASSERT_TRUE(RunUntil([&] { return ad.IsRewardVideoLoaded() && ad.IsInterstitialLoaded(); }));
    if (c.networkFailsToShow) Change([](SimulatedAdOptions& o) { o.failToShow = true; });
    if (c.interstitialOnScreen) {
        ASSERT_TRUE(ad.ShowInterstitialAdsIfPossible());
        ASSERT_TRUE(InterstitialOnScreen());
    }
    network->calls.clear();
    VideoAnswers answers;
    ad.ShowFullVideoAds(answers.OnComplete(), answers.OnNotLoaded());
    EXPECT_TRUE(answers.completed.empty());  // never inside the call
    // Shorter than the 64 frames an interstitial stays up, so in the second case the answer has to
    // come while the interstitial still covers the screen.
    Run(40);
    EXPECT_EQ(answers.completed, std::vector<bool>{false});
    EXPECT_EQ(answers.notLoaded, 0);
    EXPECT_EQ(answers.threads, std::vector<std::thread::id>{mainThread});
    // The used-up video is replaced.
    EXPECT_EQ(network->Loads(AdFormat::Rewarded), 1);
}

INSTANTIATE_TEST_SUITE_P(Failures, VideoShowFailureTest,
                         ::testing::Values(ShowFailureCase{"network fails to show", true, false},
                                           ShowFailureCase{"interstitial on screen", false, true}));

// ---- interstitial -----------------------------------------------------------

struct GateCase {
    const char* name;
    bool usePlayTime;
    std::vector<float> playTimeAdded;
    bool allowed;
    friend void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }
};

class InterstitialGateTest : public AdServiceTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(InterstitialGateTest, ThePlayTimeGateDecidesWhetherTheInterstitialShows) {
    const GateCase& c = GetParam();
    ADManager& ad = Start();
    ad.SetInterstitialUsePlayTime(c.usePlayTime);
    ASSERT_TRUE(RunUntil([&] { return ad.IsInterstitialLoaded(); }));
    float added = 0;
    for (float seconds : c.playTimeAdded) {
        ad.IncrementPlayTime(seconds);
        added += seconds;
    }
    // About 16 frames have passed by now, yet the total is just what was added: frames alone do
    // not count as play time.
    EXPECT_FLOAT_EQ(ad.playTime(), added);
    EXPECT_EQ(ad.ShowInterstitialAdsIfPossible(), c.allowed);
    EXPECT_EQ(InterstitialOnScreen(), c.allowed);
    // Showing resets the play time even with the gate off, as the case with 30 s added shows; a
    // refused call leaves the total as it was.
    EXPECT_FLOAT_EQ(ad.playTime(), c.allowed ? 0.0f : added);
    if (c.allowed && c.usePlayTime) {
        EXPECT_FALSE(ad.ShowInterstitialAdsIfPossible());  // the clock restarted
    }
}

// The limit is inclusive: 19.5 is refused, while 12 + 8 = 20 is let through. These sums are exact
// in a float, so rounding cannot tip the boundary case.
INSTANTIATE_TEST_SUITE_P(Gates, InterstitialGateTest,
                         ::testing::Values(GateCase{"gate off", false, {}, true},
                                           GateCase{"gate off with play time", false, {30}, true},
                                           GateCase{"gate on without play time", true, {}, false},
                                           GateCase{"gate on just short", true, {19.5f}, false},
                                           GateCase{"gate on, added up to 20", true, {12, 8}, true},
                                           GateCase{"gate on past 20", true, {25}, true}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so "gate off" becomes "gate_off". The cast is needed
                             // because isalnum is undefined for negative char values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(AdServiceTest, WithoutTheGateEveryCallShowsAnInterstitialAndAClosedOneIsReplaced) {
    ADManager& ad = Start();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(RunUntil([&] { return ad.IsInterstitialLoaded(); }));
        network->calls.clear();
        EXPECT_TRUE(ad.ShowInterstitialAdsIfPossible());
        EXPECT_TRUE(InterstitialOnScreen());
        // RunUntil stops in the first frame without the interstitial, so the load counted below
        // was asked for no later than that frame. The limit of 80 leaves room over the 64 frames
        // it stays up.
        ASSERT_TRUE(RunUntil([&] { return !InterstitialOnScreen(); }, 80));
        // Closed: dropped and a new one asked for in the same frame.
        EXPECT_EQ(network->Loads(AdFormat::Interstitial), 1);
        ASSERT_NE(ad.interstitialAd(), nullptr);
        EXPECT_EQ(ad.interstitialAd()->state(), AdState::Loading);
    }
}

TEST_F(AdServiceTest, WithTheGateOnAndNoPlayTimeNoInterstitialIsEverShown) {
    ADManager& ad = Start();
    ad.SetInterstitialUsePlayTime(true);
    for (int i = 0; i < 10; ++i) {
        // Ten rounds of 32 frames are 5 s of running time, and none of it opens the gate.
        Run(32);
        EXPECT_FALSE(ad.ShowInterstitialAdsIfPossible());
        EXPECT_FALSE(onScreen().visible);
    }
}

TEST_F(AdServiceTest, AnInterstitialThatFailedToLoadIsReplaced) {
    Change([](SimulatedAdOptions& o) { o.fill = false; });
    // At frame 140 each frame adds about 2.2 to the throttle's counter, so the replacement can be
    // requested in the very frame the load fails, frame 140 + 16 = 156.
    Run(140);  // past the throttle's first two seconds
    ADManager& ad = Start();
    RunToFrame(156);  // the first load fails
    EXPECT_EQ(network->Loads(AdFormat::Interstitial), 2);
    ASSERT_NE(ad.interstitialAd(), nullptr);
    EXPECT_EQ(ad.interstitialAd()->state(), AdState::Loading);
    // The replacement is already loading at this point and still succeeds, so the network looks at
    // fill when a load ends, not when it begins.
    Change([](SimulatedAdOptions& o) { o.fill = true; });
    ASSERT_TRUE(RunUntil([&] { return ad.IsInterstitialLoaded(); }, 16));
}

TEST_F(AdServiceTest, AnInterstitialLostWhileRequestsWereThrottledIsAskedForAgainWhenWanted) {
    Change([](SimulatedAdOptions& o) { o.fill = false; });
    ADManager& ad = Start();
    // Frames 1 to 15 add up to 120/64 = 1.875, which is still refused. Frame 16 would bring the
    // counter to 2.125, so this case also relies on the failure being handled before that frame's
    // time is added.
    Run(40);  // failed in frame 16, when a new request was still refused
    EXPECT_EQ(ad.interstitialAd(), nullptr);
    EXPECT_EQ(network->Loads(AdFormat::Interstitial), 1);
    Change([](SimulatedAdOptions& o) { o.fill = true; });
    // Nothing is held, so this call only starts a load, although it returns true; showing takes a
    // second call once the ad has loaded.
    EXPECT_TRUE(ad.ShowInterstitialAdsIfPossible());
    EXPECT_EQ(network->Loads(AdFormat::Interstitial), 2);
    ASSERT_TRUE(RunUntil([&] { return ad.IsInterstitialLoaded(); }, 16));
    EXPECT_TRUE(ad.ShowInterstitialAdsIfPossible());
    EXPECT_TRUE(InterstitialOnScreen());
}

TEST_F(AdServiceTest, AnInterstitialThatFailedToShowIsReplaced) {
    ADManager& ad = Start();
    ASSERT_TRUE(RunUntil([&] { return ad.IsInterstitialLoaded(); }));
    // Gets past the early seconds in which the throttle could refuse the replacement that follows
    // the failed show.
    Run(140);
    Change([](SimulatedAdOptions& o) { o.failToShow = true; });
    network->calls.clear();
    EXPECT_TRUE(ad.ShowInterstitialAdsIfPossible());
    // The failure is not handled inside the call, so a couple of frames have to pass before the
    // replacement is requested.
    Run(2);
    EXPECT_EQ(network->Loads(AdFormat::Interstitial), 1);
    Change([](SimulatedAdOptions& o) { o.failToShow = false; });
    ASSERT_TRUE(RunUntil([&] { return ad.IsInterstitialLoaded(); }, 16));
    EXPECT_TRUE(ad.ShowInterstitialAdsIfPossible());
    EXPECT_TRUE(InterstitialOnScreen());
}

TEST_F(AdServiceTest, AnInterstitialNotYetLoadedIsLeftToLoadAndShowsNextTime) {
    ADManager& ad = Start();
    // At frame 4 the start-up load is still running. The call must neither drop it nor request
    // another, hence the single load counted below.
    Run(4);
    EXPECT_TRUE(ad.ShowInterstitialAdsIfPossible());
    EXPECT_FALSE(onScreen().visible);
    ASSERT_TRUE(RunUntil([&] { return ad.IsInterstitialLoaded(); }, 16));
    EXPECT_EQ(network->Loads(AdFormat::Interstitial), 1);
    EXPECT_TRUE(ad.ShowInterstitialAdsIfPossible());
    EXPECT_TRUE(InterstitialOnScreen());
}

TEST_F(AdServiceTest, APendingInterstitialShowsAsSoonAsItLoadsAndIsReplacedWhenClosed) {
    ADManager& ad = Start();
    // Unlike ShowInterstitialAdsIfPossible, this leaves a flag behind that shows the ad by itself
    // once it arrives.
    ad.ShowInterstitialWhenLoaded();
    // Gives the play time a value other than zero, so the check below proves that the pending show
    // resets it too.
    ad.IncrementPlayTime(7);
    EXPECT_TRUE(ad.pendingShowInterstitial());
    ASSERT_TRUE(RunUntil([&] { return InterstitialOnScreen(); }, 16));
    EXPECT_EQ(world.time().frameCount, 16);
    EXPECT_FALSE(ad.pendingShowInterstitial());
    EXPECT_FLOAT_EQ(ad.playTime(), 0);
    // It stays on screen for its whole time, and only then is a new one asked for.
    Run(63);
    // Shown in frame 16, it is still up after 63 more frames and goes on the 64th, in frame 80, so
    // this pair of checks pins its time at exactly 1 s.
    EXPECT_TRUE(InterstitialOnScreen());
    EXPECT_EQ(network->Loads(AdFormat::Interstitial), 1);
    Run(1);
    EXPECT_FALSE(InterstitialOnScreen());
    EXPECT_EQ(network->Loads(AdFormat::Interstitial), 2);
}

// ---- banner -----------------------------------------------------------------

TEST_F(AdServiceTest, TheBannerShowsAtTheBottomHidesAndIsRequestedAgainWhenNoneIsHeld) {
    ADManager& ad = Start();
    ASSERT_TRUE(RunUntil([&] { return ad.IsBannerShown(); }, 16));
    const BannerPresentation banner = simulated->presentation().banner;
    EXPECT_TRUE(banner.visible);
    EXPECT_EQ(banner.position, AdPosition::Bottom);
    EXPECT_EQ(banner.size, AdSize::SmartBanner);
    EXPECT_EQ(banner.unitId, ad.bannerUnitId());
    EXPECT_FALSE(banner.testAd);

    ad.ShowBanner(true);  // held: shown again, nothing new asked
    EXPECT_EQ(network->Loads(AdFormat::Banner), 1);

    ad.ShowBanner(false);
    EXPECT_FALSE(ad.IsBannerShown());
    // Hiding drops the view instead of keeping it out of sight, which is why the next
    // ShowBanner(true) has to load a new one.
    EXPECT_EQ(ad.bannerView(), nullptr);
    EXPECT_FALSE(simulated->presentation().banner.visible);
    // Hiding again with no view held has to be harmless.
    ad.ShowBanner(false);

    ad.ShowBanner(true);
    EXPECT_EQ(network->Loads(AdFormat::Banner), 2);
    ASSERT_TRUE(RunUntil([&] { return ad.IsBannerShown(); }, 16));
    EXPECT_TRUE(simulated->presentation().banner.visible);
}

TEST_F(AdServiceTest, AFailedBannerLoadIsLeftAlone) {
    Change([](SimulatedAdOptions& o) { o.fill = false; });
    ADManager& ad = Start();
    // 140 frames reach past the first two seconds, so the throttle is not what keeps the load
    // count at one. A failed interstitial is replaced in the same situation, while the failed
    // banner view is simply kept.
    Run(140);
    EXPECT_EQ(network->Loads(AdFormat::Banner), 1);
    EXPECT_FALSE(ad.IsBannerShown());
    ASSERT_NE(ad.bannerView(), nullptr);
}

// ---- lifetime ---------------------------------------------------------------

TEST_F(AdServiceTest, EventsForADestroyedServiceAreDropped) {
    ADManager& ad = Start();
    ASSERT_TRUE(RunUntil([&] { return ad.IsRewardVideoLoaded(); }));
    VideoAnswers answers;
    ad.ShowFullVideoAds(answers.OnComplete(), answers.OnNotLoaded());
    // The video is on screen with its answer outstanding. The reference must not be used after
    // this line.
    world.Destroy(ad);
    // Twice the 32 frames a watched video takes to answer, so a callback that outlived the service
    // would have run by now.
    Run(64);
    EXPECT_TRUE(answers.completed.empty());
    EXPECT_FALSE(onScreen().visible);
    EXPECT_EQ(simulated->handlerErrors(), 0);
}

}  // namespace
}  // namespace wb::test
