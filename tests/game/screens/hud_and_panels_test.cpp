/*
 * Drives the single screens and widgets through taps or direct handler calls and reads back texts,
 * visibility, coins, clicks and calls to a recording controller. Most tests build a ScreensWorld,
 * fill a screen with values, show it by setting its mode and then press its buttons. Much of what
 * is checked depends on order: buttons act only in the right mode, a result screen can be left
 * once per showing, and hiding a screen resets part of its state. The final tests cover a
 * selectable image button and the pooled coin effect, which is followed frame by frame until it
 * returns to its pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/ui/pf_ui_setting.h"
#include "game/ui/screens/pf_ui_effect_coin_collected.h"
#include "game/ui/screens/ui_image_button.h"
#include "tests/game/screens/screens_world.h"

namespace wb::test {
namespace {

// ---- heads-up display and main panel -----------------------------------------

TEST(HudTest, ShowsTheLevelAndBalanceKeepsSkipHiddenAndItsButtonsCallTheController) {
    ScreensWorld f;
    ASSERT_NE(f.screens, nullptr);
    // The number is set while the screen is still hidden, so the value must be kept and appear
    // once the screen shows.
    f.screens->uiPlaying()->SetLevelNumber(4);
    f.screens->SetUIMode(UIMode::Playing);
    f.Tick();
    EXPECT_EQ(f.TextAt("UIPlaying/LevelBadge/Text"), "Level 4");
    EXPECT_EQ(f.TextAt("UIPlaying/CoinBar/Text"), std::to_string(f.startCoins));
    EXPECT_FALSE(f.Shown("UIPlaying/ButtonSkip"));

    // Clicks are compared with a count taken here, so earlier clicks do not disturb the check.
    const std::size_t clicks = f.clicks();
    f.TapOn("UIPlaying/ButtonRetry");
    f.TapOn("UIPlaying/ButtonSetting");
    EXPECT_EQ(f.controller->retry, 1);
    EXPECT_EQ(f.controller->setting, 1);
    EXPECT_EQ(f.clicks(), clicks + 2);
    EXPECT_EQ(f.problems(), "");
}

struct ModeCase {
    UIMode mode;
    bool pushed;  // over the heads-up display instead of replacing it
    // How often each of the two buttons must reach the controller: 1 when the press is accepted, 0
    // when it is ignored.
    int calls;
};
// GoogleTest finds this function by its name and argument type and uses it to describe a failing
// case in readable form.
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << "mode " << static_cast<int>(c.mode) << (c.pushed ? " pushed" : "");
}

class HudRetryTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(HudRetryTest, RetryAndSettingsActOnlyWhilePlayingIsTheCurrentMode) {
    const ModeCase c = GetParam();
    ScreensWorld f;
    f.screens->SetUIMode(UIMode::Playing);
    // A pushed mode leaves the heads-up display visible underneath. Being visible is therefore not
    // enough for its buttons to act; the playing mode has to be on top.
    if (c.pushed)
        f.screens->PushUIMode(c.mode);
    else
        f.screens->SetUIMode(c.mode);
    const std::size_t clicks = f.clicks();
    UIPlaying& hud = *f.screens->uiPlaying();
    // The handlers are called directly because in most of the cases the display is hidden and
    // could not be tapped.
    hud._OnButtonRetry();
    hud._OnButtonSetting();
    f.Tick();
    EXPECT_EQ(f.controller->retry, c.calls);
    EXPECT_EQ(f.controller->setting, c.calls);
    // An ignored press is silent as well: two clicks are expected when both buttons act, and none
    // otherwise.
    EXPECT_EQ(f.clicks(), clicks + 2 * static_cast<std::size_t>(c.calls));
}

INSTANTIATE_TEST_SUITE_P(Modes, HudRetryTest,
                         ::testing::Values(ModeCase{UIMode::Playing, false, 1},
                                           ModeCase{UIMode::PlayResultSuccess, false, 0},
                                           ModeCase{UIMode::PlayResultFail, false, 0},
                                           ModeCase{UIMode::PlayResultBonus, false, 0},
                                           ModeCase{UIMode::MessageBox, true, 0}));

// Three presses are made and only the second meets both conditions: the first comes in the Prepare
// state, the third in another mode. The result is one skip but three clicks, unlike retry and
// settings, which stay silent when ignored.
TEST(HudTest, SkipClicksAlwaysButSkipsOnlyWhilePlayingInModeAndGameState) {
    ScreensWorld f;
    f.screens->SetUIMode(UIMode::Playing);
    UIPlaying& hud = *f.screens->uiPlaying();
    const std::size_t clicks = f.clicks();
    GameState::SetGameState(GameState::State::Prepare);
    hud._OnButtonSkip();
    GameState::SetGameState(GameState::State::Playing);
    hud._OnButtonSkip();
    f.screens->SetUIMode(UIMode::PlayResultSuccess);
    hud._OnButtonSkip();
    f.Tick();
    EXPECT_EQ(f.controller->skip, 1);
    EXPECT_EQ(f.clicks(), clicks + 3);
}

TEST(HudTest, WithoutAControllerTheButtonsDoNothing) {
    ScreensWorld f;
    // The type is spelled out because a bare nullptr does not tell the template which controller
    // type is meant.
    f.screens->SetController<Component>(nullptr);
    f.screens->SetUIMode(UIMode::Playing);
    f.TapOn("UIPlaying/ButtonRetry");
    f.screens->uiPlaying()->_OnButtonSkip();
    f.screens->SetUIMode(UIMode::Main);
    f.TapOn("UIMain/ButtonPlay");
    EXPECT_EQ(f.controller->retry + f.controller->skip + f.controller->play, 0);
    EXPECT_EQ(f.problems(), "");
}

TEST(MainPanelTest, ShowsTheBalanceAndPlayCallsTheController) {
    ScreensWorld f;
    EXPECT_EQ(f.TextAt("UIMain/CoinBar/Text"), std::to_string(f.startCoins));
    f.TapOn("UIMain/ButtonPlay");
    EXPECT_EQ(f.controller->play, 1);
}

// ---- the screens nothing in the flow opens ---------------------------------

TEST(MessageBoxTest, ShowsItsTextsOverTheCurrentScreenAndOkTakesOnlyTheBoxOff) {
    ScreensWorld f;
    f.screens->SetUIMode(UIMode::Playing);
    f.screens->PushUIMode(UIMode::MessageBox);
    // The texts are set after the box is already up, so they must reach a visible box too and not
    // just one that is about to be shown.
    f.screens->uiMessageBox()->SetTexts("Error", "Failed to show the video");
    f.Tick();
    EXPECT_EQ(f.TextAt("UIMessageBox/Panel/Header/Text"), "Error");
    EXPECT_EQ(f.TextAt("UIMessageBox/Panel/Message"), "Failed to show the video");
    f.TapOn("UIMessageBox/Panel/ButtonOK");
    EXPECT_EQ(f.screens->GetCurrentUIMode(), UIMode::Playing);
    EXPECT_FALSE(f.Shown("UIMessageBox"));
    // A second OK (say, a tap in the same frame) leaves the screen below.
    f.screens->uiMessageBox()->_OnButtonOK();
    EXPECT_EQ(f.screens->GetCurrentUIMode(), UIMode::Playing);
    EXPECT_TRUE(f.Shown("UIPlaying"));
}

// Checks the dial at 3, 1.5 and 0 seconds left, and the callback to the exact frame.
TEST(CountDownTest, CountsThreeSecondsDownAndCallsBackOnce) {
    ScreensWorld f;
    int finished = 0;
    f.screens->uiCountdown()->OnCountdownFinished = [&] { ++finished; };
    f.screens->SetUIMode(UIMode::CountDown);
    // The dial must read 3 as soon as the mode is set, before any frame has run.
    EXPECT_EQ(f.TextAt("UICountDown/Dial/Text"), "3");
    f.Tick(UiWorld::Frames(1.5));
    // With 1.5 s left the dial shows 2, not 1, so the fraction is not simply cut off.
    EXPECT_EQ(f.TextAt("UICountDown/Dial/Text"), "2");
    // This stops one frame short of the full three seconds, where the callback must not have come
    // yet. The single frame after it completes the time and brings exactly one call.
    f.Tick(UiWorld::Frames(1.5) - 1);
    EXPECT_EQ(finished, 0);
    f.Tick();
    EXPECT_EQ(f.TextAt("UICountDown/Dial/Text"), "0");
    EXPECT_EQ(finished, 1);
    f.Tick(UiWorld::Frames(2));
    EXPECT_EQ(finished, 1);
}

struct LeaveCase {
    UIMode mode;
    // Paths of the button that leaves the screen and of the one tapped afterwards. On a screen
    // with a single way out both name the same button.
    std::string_view first, second;
    // The controller calls expected from one showing of the screen; one of the two is 1 and the
    // other 0.
    int next, mainMenu;
    int paid;  // coins the first way out pays
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.first;
}

class LeaveOnceTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveOnceTest, TheFirstButtonLeavesAndLaterTapsDoNothing) {
    const LeaveCase c = GetParam();
    ScreensWorld f;
    // The amounts are set before the screen is shown. The 40 is paid on leaving the bonus screen
    // by either button, whereas the gift's 50 is only displayed: its case expects the balance to
    // stay as it was.
    f.screens->uiPlayResultBonus()->SetCollectedCoinCount(40);
    f.screens->uiCollectGiftResult()->SetGiftCoin(50);
    f.screens->SetUIMode(c.mode);
    f.Tick();
    f.TapOn(c.first);
    // A repeated tap and a tap on the other button both come too late. Without a guard the bonus
    // screen would pay 40 for each accepted tap.
    f.TapOn(c.first);
    f.TapOn(c.second);
    EXPECT_EQ(f.controller->next, c.next);
    EXPECT_EQ(f.controller->mainMenu, c.mainMenu);
    EXPECT_EQ(f.coins(), f.startCoins + c.paid) << "paid once";
    // Shown again, the screen may be left again.
    f.screens->SetUIMode(UIMode::Main);
    // The main screen was set in between so that this screen is really hidden and shown again,
    // which makes its buttons work once more.
    f.screens->SetUIMode(c.mode);
    f.TapOn(c.first);
    // One accepted tap per showing gives 2, whichever of the two ways out the case uses. For the
    // bonus screen the coins then add up to 2 x 40 = 80.
    EXPECT_EQ(f.controller->next + f.controller->mainMenu, 2);
    EXPECT_EQ(f.coins(), f.startCoins + 2 * c.paid);
    EXPECT_EQ(f.problems(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LeaveOnceTest,
    ::testing::Values(LeaveCase{UIMode::PlayResultBonus, "UIPlayResultBonus/Panel/ButtonNext",
                                "UIPlayResultBonus/Panel/ButtonMainMenu", 1, 0, 40},
                      LeaveCase{UIMode::PlayResultBonus, "UIPlayResultBonus/Panel/ButtonMainMenu",
                                "UIPlayResultBonus/Panel/ButtonNext", 0, 1, 40},
                      LeaveCase{UIMode::CollectGiftResult, "UICollectGiftResult/Panel/ButtonOK",
                                "UICollectGiftResult/Panel/ButtonOK", 1, 0, 0}));

TEST(GiftResultTest, ShowsTheGiftAndTheTitleWhileAskedUntilHidden) {
    ScreensWorld f;
    UICollectGiftResult& gift = *f.screens->uiCollectGiftResult();
    gift.SetGiftCoin(50);
    gift.SetShowTitle(true);
    f.screens->SetUIMode(UIMode::CollectGiftResult);
    EXPECT_EQ(f.TextAt("UICollectGiftResult/Panel/Collected/Text"), "50");
    EXPECT_TRUE(f.Shown("UICollectGiftResult/Panel/Title"));
    f.screens->SetUIMode(UIMode::Main);
    // Hiding the screen drops the request for the title, so a caller who wants it has to ask again
    // before each showing. The second showing below therefore comes without it.
    EXPECT_FALSE(gift.ShowTitle());
    f.screens->SetUIMode(UIMode::CollectGiftResult);
    EXPECT_FALSE(f.Shown("UICollectGiftResult/Panel/Title"));
    // The bonus screen has its own amount, which nobody set here; the gift's 50 must not turn up
    // there.
    EXPECT_EQ(f.TextAt("UIPlayResultBonus/Panel/Collected/Text"), "0");
}

// ---- settings panel ------------------------------------------------------------

TEST(SettingPanelTest, ShownItStopsTheGameItsSwitchesSetTheOptionsAndExitGivesTimeBack) {
    ScreensWorld f;
    ASSERT_NE(f.archive, nullptr);
    GameObject* panel = f.Find("PfUISetting");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf()) << "hidden until asked for";
    int exits = 0;
    panel->GetComponent<PfUISetting>()->OnSettingExit = [&] { ++exits; };
    GameState::SetGameState(GameState::State::Playing);
    // The panel is switched on directly, with no controller involved, so stopping the time and
    // setting the Pause state must come from the panel itself.
    panel->SetActive(true);
    f.Tick();
    EXPECT_FLOAT_EQ(f.world.time().timeScale, 0);
    EXPECT_EQ(GameState::gameState(), GameState::State::Pause);

    const auto* sfx = f.Get<RectTransform>("PfUISetting/Panel/SliderSFXRow/SliderSFX");
    ASSERT_NE(sfx, nullptr);
    const UiRect r = sfx->screenRect();
    // Two points 10 units inside the ends of the slider. Tapping near an end is how the slider is
    // used as a switch: left for off, right for on.
    const vec2 left(r.min.x + 10, r.center().y), right(r.max.x - 10, r.center().y);
    const std::size_t clicks = f.clicks();
    f.Tap(left);
    f.Tick(2);
    EXPECT_FALSE(f.archive->Option().Sfx());
    // The option changes before the click sound is considered: switching off makes no sound, while
    // switching on again is heard once.
    EXPECT_EQ(f.clicks(), clicks) << "switched off in silence";
    f.Tap(right);
    f.Tick(2);
    EXPECT_TRUE(f.archive->Option().Sfx());
    EXPECT_EQ(f.clicks(), clicks + 1);

    const auto* vibration = f.Get<RectTransform>("PfUISetting/Panel/SliderVibrationRow/SliderVibration");
    ASSERT_NE(vibration, nullptr);
    f.Tap(vec2(vibration->screenRect().min.x + 10, vibration->screenRect().center().y));
    f.Tick(2);
    EXPECT_FALSE(f.archive->Option().Vibration());

    // The time scale has been 0 since the panel opened, so the sliders and this button must work
    // without scaled time moving on.
    f.TapOn("PfUISetting/Panel/ButtonExit");
    EXPECT_EQ(exits, 1);
    EXPECT_FLOAT_EQ(f.world.time().timeScale, 1);
    EXPECT_EQ(f.problems(), "");
}

// ---- image button ------------------------------------------------------------

constexpr std::string_view kChooser = R"({"name": "Chooser", "layer": 5,
  "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [
    {"name": "Choice", "layer": 5, "components": [
      {"type": "RectTransform", "settings": {"_sizeDelta": [200, 200]}},
      {"type": "Image"},
      {"type": "Button", "settings": {"_onClick": [{"target": {"object": "Choice"}, "method": "_OnButtonClicked"}]}},
      {"type": "UIImageButton", "settings": {"_button": {"object": "Choice"}, "_imgIcon": {"object": "Choice/Icon"},
                                             "_imgSelected": {"object": "Choice/Marker"}}}],
     "children": [
      {"name": "Icon", "layer": 5, "components": [{"type": "RectTransform"}, {"type": "Image", "settings": {"_raycastTarget": false}}]},
      {"name": "Marker", "layer": 5, "components": [{"type": "RectTransform"}, {"type": "Image", "settings": {"_raycastTarget": false}}]}]},
    {"name": "Bare", "layer": 5, "components": [{"type": "RectTransform"}, {"type": "UIImageButton"}]}]})";

TEST(ImageButtonTest, MarkerFollowsTheSelectionClicksReportTheWidgetAndDisablingStopsThem) {
    ScreensWorld f;
    f.Write("Prefabs/Test/Chooser", kChooser);
    GameObject* chooser = f.library.Instantiate("Prefabs/Test/Chooser");
    ASSERT_NE(chooser, nullptr);
    GameObject& choice = *chooser->FindChild("Choice");
    auto& widget = *choice.GetComponent<UIImageButton>();
    // The addresses of the reported widgets are collected, which shows both how often the callback
    // came and that it named the right widget.
    std::vector<UIImageButton*> clicked;
    widget.OnButtonClicked = [&](UIImageButton& w) { clicked.push_back(&w); };
    f.Tick();
    // The template does not switch the marker off, so the widget has to hide it when it is first
    // shown.
    EXPECT_FALSE(choice.FindChild("Marker")->activeSelf()) << "not selected at first show";
    widget.SetIsSelected(true);
    EXPECT_TRUE(choice.FindChild("Marker")->activeSelf());
    EXPECT_TRUE(widget.IsSelected());
    EXPECT_TRUE(widget.GetButtonEnabled());

    f.Tap(ScreenPointOf(choice));
    f.Tick(2);
    EXPECT_EQ(clicked, std::vector<UIImageButton*>{&widget});

    widget.SetButtonEnabled(false);
    EXPECT_FALSE(widget.GetButtonEnabled());
    // Disabling goes through to the underlying button, which is why the next tap produces no
    // further report.
    EXPECT_FALSE(widget.button()->enabled());
    f.Tap(ScreenPointOf(choice));
    f.Tick(2);
    EXPECT_EQ(clicked.size(), 1u);

    // This widget has neither button nor images. Enabling it has nothing to act on, so it keeps
    // reporting false, and selecting it must pass without a problem being logged.
    auto& bare = *chooser->FindChild("Bare")->GetComponent<UIImageButton>();
    bare.SetButtonEnabled(true);
    bare.SetIsSelected(true);
    EXPECT_FALSE(bare.GetButtonEnabled());
    EXPECT_EQ(f.problems(), "");
}

// ---- coin fly-in -------------------------------------------------------------

TEST(CoinFlyInTest, CoinsFlyFromTheirPlacesToTheDestinationASecondRunEndsAtOnceAndTheEffectGoesBack) {
    ScreensWorld f;
    ASSERT_NE(f.pool, nullptr);
    auto* effect = f.pool->PopupUIEffectCoinCollected(f.canvas);
    ASSERT_NE(effect, nullptr);
    ASSERT_GE(effect->imageCount(), 5u);
    // Inactive images are included as well, since coins may be hidden before the run begins; the
    // size check below makes sure that none is missed.
    std::vector<Image*> images =
        effect->gameObject().FindChild("Images")->GetComponentsInChildren<Image>(true);
    ASSERT_EQ(images.size(), effect->imageCount());
    // Where the template puts each coin on the screen.
    const vec2 centre = ScreenPointOf(effect->gameObject());
    // The places are noted before the effect starts, because afterwards the coins are moving.
    // Adding the anchored position to the centre takes canvas units and screen units to be the
    // same size here.
    std::vector<vec2> places;
    for (Image* image : images)
        places.push_back(centre + image->gameObject().GetComponent<RectTransform>()->anchoredPosition());

    const vec3 destination(1300, 2800, 0);
    const SequenceHandle first = effect->ShowEffect(destination, true, 110);
    EXPECT_TRUE(first.running());
    EXPECT_TRUE(effect->isShowing());
    // A second request while the first is running gets a handle that is already finished and must
    // not disturb the run in progress.
    const SequenceHandle second = effect->ShowEffect(std::nullopt, true, 5);
    EXPECT_FALSE(second.running());
    EXPECT_TRUE(first.running());

    const Text* amount = effect->gameObject().FindChild("TextCoin")->GetComponent<Text>();
    // The text still shows 110 and not 5, so the rejected second request did not overwrite the
    // amount either.
    EXPECT_EQ(amount->text(), "+ 110");
    EXPECT_TRUE(amount->gameObject().activeSelf());
    const float textRest = amount->transform().localPosition().y;
    EXPECT_GT(textRest, 0) << "the template's place, above the centre";

    std::vector<bool> started(images.size(), false), arrived(images.size(), false);
    // Coins that became visible during ShowEffect itself are checked here, before any frame moves
    // them. Those that start later are checked in the loop when they first appear.
    for (std::size_t i = 0; i < images.size(); ++i)
        if (images[i]->gameObject().activeSelf()) {
            started[i] = true;
            EXPECT_LT(glm::length(vec2(images[i]->transform().position()) - places[i]), 1) << i;
        }
    const double start = f.now();
    float highest = textRest;
    // The limit of 3 s turns a sequence that never ends into a failed check instead of a test that
    // hangs.
    while (first.running() && f.now() - start < 3) {
        f.Tick();
        highest = std::max(highest, amount->transform().localPosition().y);
        for (std::size_t i = 0; i < images.size(); ++i) {
            // A hidden coin has either not started or already finished, so its position says
            // nothing and is skipped.
            if (!images[i]->gameObject().activeSelf()) continue;
            const vec3 at = images[i]->transform().position();
            if (!started[i]) {
                started[i] = true;
                EXPECT_LT(glm::length(vec2(at) - places[i]), 1) << i;
            }
            // An arrival is remembered once seen, because the coin may be hidden or moved again
            // before the run is over.
            arrived[i] = arrived[i] || glm::length(at - destination) < 1;
        }
    }
    // std::count returns a signed number, so the size is cast to avoid comparing signed with
    // unsigned.
    EXPECT_EQ(std::count(arrived.begin(), arrived.end(), true), static_cast<long>(images.size()));
    EXPECT_GT(highest, textRest + 150) << "the amount rises (300 units over 1.7 s)";
    // The last coin starts after n - 1 gaps of 0.02 s, each 0.02 s wait
    // rounds up to two frames; then 0.7 s.
    EXPECT_NEAR(f.now() - start, images.size() * 2 * UiWorld::kStep + 0.7, 2 * UiWorld::kStep);
    EXPECT_FALSE(effect->isShowing());
    // The effect must go back to the pool by itself and leave its coins and text hidden; otherwise
    // the next user would see remains of this run.
    EXPECT_TRUE(f.pool->IsPooled(effect->gameObject()));
    EXPECT_FALSE(effect->gameObject().activeSelf());
    for (Image* image : images) EXPECT_FALSE(image->gameObject().activeSelf());
    EXPECT_FALSE(amount->gameObject().activeSelf());
    // Asking again yields the same object, which proves that the pool reuses the returned effect
    // instead of building another.
    EXPECT_EQ(f.pool->PopupUIEffectCoinCollected(f.canvas), effect);
    EXPECT_EQ(f.problems(), "");
}

}  // namespace
}  // namespace wb::test
