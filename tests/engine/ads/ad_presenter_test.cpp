/*
 * Checks what the player sees of an ad: the bottom banner strip, the full-screen panel with its
 * title, countdown and close button, and the text these show. Simulated time moves only as frames
 * are ticked, so each test loads an ad, runs an exact number of 1/64 s frames and then reads the
 * presenter's widgets. Taps go through the scripted pointer and the interface, and their effect is
 * read back from the noted ad events. The countdown and title texts are also tested alone, without
 * a world.
 */
#include <gtest/gtest.h>

#include "engine/ads/ad_presenter.h"
#include "engine/input/pointer.h"
#include "engine/input/pointer_script.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ads/ads_fixture.h"

namespace wb {
namespace {

using Seen = test::AdsTest::Seen;

// The ads test world with the interface, on a screen of the reference size,
// and a desktop viewer: the player closes ads with the button.
class AdPresenterTest : public test::AdsTest {
protected:
    // Members initialise in declaration order, so the pointer and the interface are in the world
    // before the presenter component is created.
    Pointer& pointer = world.AddService<Pointer>();
    UiSystem& ui = world.AddService<UiSystem>(world, WB_CONTENT_DIR);
    AdPresenter& presenter = world.CreateObject("Ads").AddComponent<AdPresenter>();

    void SetUp() override {
        pointer.SetScreenSize(Canvas::kReferenceResolution);
        // With autoClose off, the ad stays up until the button is tapped, which lets the tests
        // below find it still open after its countdown.
        SetOptions([](SimulatedAdOptions& o) { o.autoClose = false; });
    }

    UiRect ScreenRectOf(const GameObject& o) const { return o.GetComponent<RectTransform>()->screenRect(); }

    // Takes a point in the same space as ScreenRectOf, with y growing upwards from the bottom
    // edge. It runs frames until the script is used up and then one more.
    void Tap(vec2 at) {
        pointer.Play(PointerScript().Tap(at));
        while (pointer.isPlaying()) world.Tick(test::kStep);
        world.Tick(test::kStep);
    }
};

TEST_F(AdPresenterTest, TheBannerIsAStripAcrossTheBottomWhileItIsOnScreen) {
    network->SetTestDeviceIds({"0123456789abcdef0123456789abcdef"});
    BannerView banner(network, "b");
    banner.LoadAd();
    // 15 frames come to 0.234 s and the strip is still off; the 16th makes 0.25 s and brings the
    // banner up.
    Run(15);
    EXPECT_FALSE(presenter.bannerStrip()->activeSelf());
    Run(1);
    ASSERT_TRUE(presenter.bannerStrip()->activeInHierarchy());
    const UiRect strip = ScreenRectOf(*presenter.bannerStrip());
    EXPECT_FLOAT_EQ(strip.min.x, 0);
    EXPECT_FLOAT_EQ(strip.max.x, 1440);
    EXPECT_FLOAT_EQ(strip.min.y, 0);
    EXPECT_FLOAT_EQ(strip.height(), 200);
    EXPECT_EQ(presenter.bannerLabel()->text(), "Test ad");
    EXPECT_FALSE(ui.IsPointOverUi({720, 1480}));  // the rest of the screen is the game's

    banner.Hide();
    Run(1);
    EXPECT_FALSE(presenter.bannerStrip()->activeSelf());
}

TEST_F(AdPresenterTest, AFullScreenAdCoversTheGameCountsDownAndClosesWithItsButton) {
    InterstitialAd ad(network, "i");
    Hook(ad, "i");
    ad.LoadAd();
    Run(16);
    ad.Show();
    Run(1);
    ASSERT_TRUE(presenter.fullScreenPanel()->activeInHierarchy());
    EXPECT_EQ(presenter.title()->text(), "Interstitial ad");
    EXPECT_EQ(presenter.countdown()->text(), "Close in 1");
    EXPECT_FALSE(presenter.closeButton()->gameObject().activeSelf());
    EXPECT_TRUE(ui.IsPointOverUi({720, 1480}));  // touches do not reach the game
    EXPECT_FALSE(ui.drawList().batches.empty());

    // With the frame after Show this makes 64 frames, one full second: the countdown is empty and
    // the button takes its place.
    Run(63);
    EXPECT_EQ(presenter.countdown()->text(), "");
    ASSERT_TRUE(presenter.closeButton()->IsInteractable());
    const UiRect close = ScreenRectOf(presenter.closeButton()->gameObject());
    EXPECT_FLOAT_EQ(close.max.x, 1440 - 60);
    EXPECT_FLOAT_EQ(close.max.y, 2960 - 60);
    Tap(close.center());
    Run(1);
    EXPECT_EQ(seen.back().what, "i closed");
    EXPECT_FALSE(presenter.fullScreenPanel()->activeSelf());
}

TEST_F(AdPresenterTest, ARewardedVideoCanBeClosedAtAnyTimeAndSaysWhenItHasPaid) {
    RewardedAd ad(network, "r");
    Hook(ad, "r");
    ad.LoadAd();
    Run(16);
    ad.Show();
    Run(1);
    EXPECT_EQ(presenter.title()->text(), "Rewarded video");
    EXPECT_EQ(presenter.countdown()->text(), "Reward in 1 s");
    EXPECT_TRUE(presenter.closeButton()->IsInteractable());
    // 1 + 31 frames are 0.5 s, when the reward is due. The earlier text said 1 s because part
    // seconds round up.
    Run(31);
    EXPECT_EQ(presenter.countdown()->text(), "Reward earned");
    Tap(ScreenRectOf(presenter.closeButton()->gameObject()).center());
    Run(1);
    // The reward is noted before the close, so it is the last entry but one.
    EXPECT_EQ(seen[seen.size() - 2].what, "r earned coins 3");
    EXPECT_EQ(seen.back().what, "r closed");
}

struct CountdownCase {
    FullScreenPresentation ad;
    const char* countdown;
};

// Seconds round up, so 4.2 reads as 5 and 11.5 as 12, while an exact 2.0 stays 2. The last row has
// its first flag false and gives no text, although 3.0 seconds remain.
TEST(AdPresenterTextTest, CountdownLines) {
    const CountdownCase cases[] = {
        {{true, AdFormat::Interstitial, "", 4.2, false, false, false}, "Close in 5"},
        {{true, AdFormat::Interstitial, "", 2.0, false, false, false}, "Close in 2"},
        {{true, AdFormat::Interstitial, "", 0.0, true, false, false}, ""},
        {{true, AdFormat::Rewarded, "", 11.5, true, false, false}, "Reward in 12 s"},
        {{true, AdFormat::Rewarded, "", 0.0, true, true, false}, "Reward earned"},
        {{false, AdFormat::Rewarded, "", 3.0, true, false, false}, ""},
    };
    for (const CountdownCase& c : cases) EXPECT_EQ(CountdownText(c.ad), c.countdown);
    FullScreenPresentation test{true, AdFormat::Rewarded, "", 0, true, false, true};
    EXPECT_EQ(TitleText(test), "Rewarded video (test ad)");
}

}  // namespace
}  // namespace wb
