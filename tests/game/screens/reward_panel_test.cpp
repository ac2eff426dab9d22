/*
 * Hands out the reward panel from the pool over the play screens and checks its ways of closing:
 * collecting, declining, or a tap anywhere once that is allowed. The world's constructor fills in
 * the reward and the gift meter, then shows the panel, so each test starts with it open. Taps go
 * to children by path, and the close callback counts in closed. Closing also gives the panel back,
 * which destroys it.
 */
#include <gtest/gtest.h>

#include "game/ui/screens/pf_ui_game_result_reward.h"
#include "tests/game/screens/screens_world.h"

namespace wb::test {
namespace {

// The shipped reward panel handed out over the play screens.
struct RewardWorld : ScreensWorld {
    PfUIGameResultReward* panel = nullptr;
    // Turns false once the panel is destroyed, which the raw pointer beside it cannot tell.
    Ref<PfUIGameResultReward> handle;
    int closed = 0;

    // Fatal gtest asserts cannot be used in a constructor, so a failure is recorded and panel
    // stays null; the tests assert on it before going on.
    RewardWorld() {
        if (!pool || !canvas) return;
        panel = pool->PopupUIGameResultReward(canvas);
        if (!panel) {
            ADD_FAILURE() << "no reward panel:\n" << problems();
            return;
        }
        handle = Ref<PfUIGameResultReward>(panel);
        panel->OnUIClosed = [this] { ++closed; };
        // The coins and the meter must be set before Show, which puts the 250 into the panel's
        // text.
        GameState::CurrentRewardCoins = 250;
        if (archive) archive->Status().CurrentGiftPercentage = 0.8;
        panel->Show();
        Tick();
    }
    // The reward is shared state that outlives this world, so it is cleared for the next test.
    ~RewardWorld() { GameState::CurrentRewardCoins = 0; }

    void TapOnPanel(std::string_view child) {
        GameObject* o = panel ? panel->gameObject().FindChild(child) : nullptr;
        ASSERT_NE(o, nullptr) << child;
        Tap(ScreenPointOf(*o));
        Tick(2);
    }
    bool Usable(std::string_view child) const {
        GameObject* o = panel ? panel->gameObject().FindChild(child) : nullptr;
        const Button* b = o ? o->GetComponent<Button>() : nullptr;
        return b && b->interactable();
    }
};

constexpr std::string_view kPanelCollect = "Panel/ButtonClaimReward";
constexpr std::string_view kPanelNoThanks = "Panel/ButtonNoThanks";

TEST(RewardPanelTest, CollectPaysTheRewardEmptiesTheGiftMeterAndClosesAfterTheFlyIn) {
    RewardWorld f;
    ASSERT_NE(f.panel, nullptr);
    EXPECT_EQ(f.panel->gameObject().FindChild("Panel/Collected/Text")->GetComponent<Text>()->text(), "250");
    f.TapOnPanel(kPanelCollect);
    EXPECT_EQ(f.coins(), f.startCoins + 250);
    EXPECT_FALSE(f.Usable(kPanelCollect));
    EXPECT_FALSE(f.Usable(kPanelNoThanks));
    EXPECT_EQ(f.archive->Status().CurrentGiftPercentage, 0);

    f.TapOnPanel(kPanelNoThanks);  // unusable now
    // Reaches the handler past the disabled button, so a guard on the button alone would pay
    // another 250 here.
    f.panel->_OnButtonCollect();
    EXPECT_EQ(f.coins(), f.startCoins + 250) << "paid once";
    EXPECT_EQ(f.closed, 0);
    ASSERT_GT(f.SecondsUntil([&] { return f.closed > 0; }), 0.6);
    EXPECT_EQ(f.closed, 1);
    f.Tick(2);
    EXPECT_FALSE(f.handle) << "not pooled: the panel is destroyed when given back";
}

TEST(RewardPanelTest, NoThanksClosesAFifthOfASecondLaterWithoutPaying) {
    RewardWorld f;
    ASSERT_NE(f.panel, nullptr);
    f.TapOnPanel(kPanelNoThanks);
    EXPECT_FALSE(f.Usable(kPanelCollect));
    const double after = f.SecondsUntil([&] { return f.closed > 0; });
    // Counted from the click, a frame or two before the tap helper returns.
    EXPECT_GT(after, 0.1);
    // The delay is 0.2 s, with two frames allowed for rounding to the fixed step.
    EXPECT_LT(after, 0.2 + 2 * UiWorld::kStep);
    EXPECT_EQ(f.coins(), f.startCoins);
    EXPECT_EQ(f.closed, 1);
}

TEST(RewardPanelTest, ATapAnywhereClosesItOnlyWhenAskedTo) {
    RewardWorld f;
    ASSERT_NE(f.panel, nullptr);
    f.Tap(vec2(5, 5));
    f.Tick(2);
    EXPECT_EQ(f.closed, 0);
    f.panel->SetReceiveTapToContinue(true);
    f.Tap(vec2(5, 5));
    f.Tick(2);
    EXPECT_EQ(f.closed, 1);
    EXPECT_EQ(f.coins(), f.startCoins);
    // The panel is about to be destroyed, so the raw pointer is dropped first; the helpers treat
    // null as no panel.
    f.panel = nullptr;
    f.Tick(2);
    EXPECT_FALSE(f.handle);
}

}  // namespace
}  // namespace wb::test
