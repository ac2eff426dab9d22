/*
 * Puts a pool of full-screen ads and a banner through 4000 frames of random loads, shows,
 * replacements and option changes, then compares the event counts. Each handler goes through the
 * fixture's dispatcher, which has to bring the network's events to the main thread during
 * world.Tick.
 */
#include <random>

#include "tests/engine/ads/ads_fixture.h"

namespace wb {
namespace {

using test::AdsTest;

// Many ads loaded, shown, destroyed and remade while options change and the
// screen is read, with every event crossing to the main thread: the book
// keeping must balance, and the thread sanitizer build must stay quiet.
TEST_F(AdsTest, ChurnOfManyAdsKeepsEveryEventOnTheMainThreadAndBalanced) {
    constexpr int kAds = 12;
    // A fixed seed repeats the same sequence of actions in every run.
    std::mt19937 random(7);
    struct Counts {
        int loaded = 0, failedToLoad = 0, opening = 0, failedToShow = 0, closed = 0, earned = 0;
    } counts;
    const std::thread::id mainThread = std::this_thread::get_id();
    // This flag and the counts are plain variables on purpose of the check: a handler run on
    // another thread would be a data race for the thread sanitizer to report.
    bool offMainThread = false;
    // Takes the counter as a member pointer, and the generic lambda accepts whatever arguments an
    // event carries, so one helper serves all six events. It captures counts by reference, so
    // counts must outlive the ads.
    const auto count = [&](int Counts::*field) {
        return dispatcher.Bind([&, field](const auto&...) {
            offMainThread |= std::this_thread::get_id() != mainThread;
            ++(counts.*field);
        });
    };

    std::vector<std::unique_ptr<FullScreenAd>> ads;
    const auto make = [&](int i) -> std::unique_ptr<FullScreenAd> {
        std::unique_ptr<FullScreenAd> ad;
        if (i % 2) {
            // The reward handler is set while the pointer still has the rewarded type, before it
            // becomes a FullScreenAd.
            auto r = std::make_unique<RewardedAd>(network, "r" + std::to_string(i));
            r->SetOnUserEarnedReward(count(&Counts::earned));
            ad = std::move(r);
        } else {
            ad = std::make_unique<InterstitialAd>(network, "i" + std::to_string(i));
        }
        ad->SetOnLoaded(count(&Counts::loaded));
        ad->SetOnFailedToLoad(count(&Counts::failedToLoad));
        ad->SetOnOpening(count(&Counts::opening));
        ad->SetOnFailedToShow(count(&Counts::failedToShow));
        ad->SetOnClosed(count(&Counts::closed));
        return ad;
    };
    for (int i = 0; i < kAds; ++i) ads.push_back(make(i));
    BannerView banner(network, "b");

    for (int f = 0; f < 4000; ++f) {
        auto& ad = ads[random() % kAds];
        // Of 100 rolls, 30 load, 30 show, 5 replace an ad, 5 load the banner, 2 press close, 4
        // change options and 24 just let a frame pass.
        const unsigned roll = random() % 100;
        if (roll < 30) {
            ad->LoadAd();
        } else if (roll < 60) {
            ad->Show();
        } else if (roll < 65) {
            // The old ad is destroyed in whatever state it is in, even while loading or on screen.
            ad = make(static_cast<int>(random() % 100));
        } else if (roll < 70) {
            banner.LoadAd();
        } else if (roll < 72) {
            network->PressClose();  // the player's early close
        } else if (roll < 76) {
            SimulatedAdOptions o = test::TestAdOptions();
            o.fill = random() % 4 != 0;
            o.failToShow = random() % 8 == 0;
            o.rewardedOutcome =
                random() % 2 ? RewardedOutcome::EarnThenClose : RewardedOutcome::CloseBeforeEarn;
            network->SetOptions(o);
        }
        const AdPresentation p = network->presentation();
        ASSERT_GE(p.fullScreen.secondsLeft, 0.0);
        world.Tick(test::kStep);
    }
    // Destroys the ads before the last tick, so an event still queued for a destroyed ad meets
    // that tick too.
    ads.clear();
    world.Tick(test::kStep);

    EXPECT_FALSE(offMainThread);
    // These counts show that the random run really reached each outcome.
    EXPECT_GT(counts.loaded, 0);
    EXPECT_GT(counts.closed, 0);
    EXPECT_GT(counts.earned, 0);
    EXPECT_GT(counts.failedToLoad, 0);
    EXPECT_GT(counts.failedToShow, 0);
    EXPECT_LE(counts.closed, counts.opening);  // destroyed while showing: opened, never closed
    EXPECT_LE(counts.earned, counts.closed + 1);
    EXPECT_EQ(network->handlerErrors(), 0);
}

}  // namespace
}  // namespace wb
