/*
 * Checks the screen switcher as a small stack of modes. Setting a mode clears the stack and shows
 * one screen, pushing lays a screen over the current one, and popping takes the top one off. The
 * tests compare the recorded mode with the screens that are really visible, since the two differ
 * right after opening: Main shows while the mode is None. The last two tests cover a switcher
 * without screens, which must ignore its calls, and screens without texts, buttons or controller,
 * which must still pay coins and restore the time scale.
 */
#include <gtest/gtest.h>

#include "tests/game/screens/screens_world.h"

namespace wb::test {
namespace {

// The screens shown, in the order of kScreens.
std::vector<bool> ShownScreens(const ScreensWorld& f) {
    std::vector<bool> shown;
    for (std::string_view name : ScreensWorld::kScreens) shown.push_back(f.Shown(name));
    return shown;
}

// The positions follow ScreensWorld::kScreens, with the main screen first and the playing screen
// second. A screen added to that list needs an entry here too, because vectors of different length
// never compare equal.
const std::vector<bool> kOnlyMain = {true, false, false, false, false, false, false, false};
const std::vector<bool> kOnlyPlaying = {false, true, false, false, false, false, false, false};

TEST(ControllerUITest, AtOpenTheMainScreenShowsAloneAndNoModeIsRecorded) {
    ScreensWorld f;
    ASSERT_NE(f.screens, nullptr);
    EXPECT_EQ(f.screens->GetCurrentUIMode(), UIMode::None);
    EXPECT_EQ(ShownScreens(f), kOnlyMain);
    // The getters must hand out the very components found in the scene, so pointers are compared.
    EXPECT_EQ(f.screens->uiMain(), f.Get<UIMain>("UIMain"));
    EXPECT_EQ(f.screens->uiCollectGiftResult(), f.Get<UICollectGiftResult>("UICollectGiftResult"));
    // Popping with no mode recorded leaves the main screen up.
    f.screens->PopupUIMode();
    EXPECT_EQ(ShownScreens(f), kOnlyMain);
    EXPECT_EQ(f.problems(), "");
}

TEST(ControllerUITest, SetUIModeNoneChangesNothingAndAModeShowsItsScreenAlone) {
    ScreensWorld f;
    ASSERT_NE(f.screens, nullptr);
    f.screens->SetUIMode(UIMode::None);
    EXPECT_EQ(f.screens->GetCurrentUIMode(), UIMode::None);
    EXPECT_EQ(ShownScreens(f), kOnlyMain);

    f.screens->SetUIMode(UIMode::Playing, true, 0.5f, Ease::Linear);  // the effect is ignored: at once
    EXPECT_EQ(f.screens->GetCurrentUIMode(), UIMode::Playing);
    EXPECT_EQ(ShownScreens(f), kOnlyPlaying);

    // None is ignored with a mode recorded as well; it neither hides the playing screen nor clears
    // the stack.
    f.screens->SetUIMode(UIMode::None);
    EXPECT_EQ(f.screens->GetCurrentUIMode(), UIMode::Playing);
    EXPECT_EQ(ShownScreens(f), kOnlyPlaying);
}

TEST(ControllerUITest, PushShowsOverTheCurrentScreenAndPopTakesOnlyTheTopOff) {
    ScreensWorld f;
    ASSERT_NE(f.screens, nullptr);
    f.screens->SetUIMode(UIMode::Playing);
    // Pushing None returns null and adds no entry, so a later pop is not spent on an empty one.
    EXPECT_EQ(f.screens->PushUIMode(UIMode::None), nullptr);
    EXPECT_EQ(f.screens->GetCurrentUIMode(), UIMode::Playing);

    EXPECT_EQ(f.screens->PushUIMode(UIMode::MessageBox), f.Find("UIMessageBox"));
    EXPECT_EQ(f.screens->GetCurrentUIMode(), UIMode::MessageBox);
    EXPECT_TRUE(f.Shown("UIPlaying"));
    EXPECT_TRUE(f.Shown("UIMessageBox"));

    f.screens->PopupUIMode();
    EXPECT_EQ(f.screens->GetCurrentUIMode(), UIMode::Playing);
    EXPECT_EQ(ShownScreens(f), kOnlyPlaying);

    // A new mode clears what was pushed too.
    f.screens->PushUIMode(UIMode::MessageBox);
    // Two screens are up at this point, Playing and the box above it. Both must go, not just the
    // top one.
    f.screens->SetUIMode(UIMode::PlayResultFail);
    EXPECT_EQ(f.screens->GetCurrentUIMode(), UIMode::PlayResultFail);
    EXPECT_FALSE(f.Shown("UIMessageBox"));
    EXPECT_FALSE(f.Shown("UIPlaying"));

    // PlayResultFail is the only entry left, so this pop hides it and the mode falls back to None.
    f.screens->PopupUIMode();
    EXPECT_EQ(f.screens->GetCurrentUIMode(), UIMode::None);
    EXPECT_FALSE(f.Shown("UIPlayResultFail"));
}

TEST(ControllerUITest, WithoutAllItsScreensTheSwitcherLeavesEverythingAlone) {
    ScreensWorld f;
    GameObject& lone = f.world.CreateObject("Lone");
    // This switcher was given no screens. Its calls must be ignored, and they must not reach the
    // screens of the scene's own switcher, which the last check confirms.
    auto& ui = lone.AddComponent<ControllerUI>();
    f.Tick();
    EXPECT_EQ(ui.GetCurrentUIMode(), UIMode::None);
    ui.SetUIMode(UIMode::Playing);
    EXPECT_EQ(ui.PushUIMode(UIMode::MessageBox), nullptr);
    ui.PopupUIMode();
    ui.SetController(f.controller);
    EXPECT_EQ(ui.GetCurrentUIMode(), UIMode::None);
    EXPECT_EQ(ShownScreens(f), kOnlyMain);
}

}  // namespace
}  // namespace wb::test

namespace wb::test {
namespace {

// Screens whose templates set nothing and that have no controller: every
// handler and every showing passes quietly.
TEST(BareScreensTest, ScreensWithoutTextsButtonsOrControllerDoNothingQuietly) {
    ScreensWorld f(ScreensWorld::WithAds::No);
    GameObject& bare = f.world.CreateObject("Bare");
    // The object is switched off while the components are added and the amounts set, so that the
    // screens are first shown together, with their values in place.
    bare.SetActive(false);
    auto& main = bare.AddComponent<UIMain>();
    auto& playing = bare.AddComponent<UIPlaying>();
    auto& countdown = bare.AddComponent<UICountDown>();
    auto& success = bare.AddComponent<UIPlayResultSuccess>();
    auto& fail = bare.AddComponent<UIPlayResultFail>();
    auto& bonus = bare.AddComponent<UIPlayResultBonus>();
    auto& box = bare.AddComponent<UIMessageBox>();
    auto& gift = bare.AddComponent<UICollectGiftResult>();
    GameState::CollectedCoins = 10;
    success.SetCompleteAccuracyTo(1);
    bare.SetActive(true);
    f.Tick(UiWorld::Frames(1));
    main._OnButtonPlay();
    playing.SetLevelNumber(2);
    playing._OnButtonRetry();
    playing._OnButtonSetting();
    playing._OnButtonSkip();
    success._OnButtonShowADAndCollect();
    success._OnButtonNext();
    fail.SetCollectedCoin(3);
    fail._OnButtonRetry();
    bonus._OnButtonNextLevel();
    box.SetTexts("Title", "Message");
    box._OnButtonOK();
    gift.SetShowTitle(true);
    gift._OnButtonOK();
    f.Tick(UiWorld::Frames(12));  // the fail screen slows the game to 0.3
    bare.SetActive(false);
    // Hiding the object must undo the fail screen's slow motion; otherwise the whole game would
    // keep running at 0.3.
    EXPECT_FLOAT_EQ(f.world.time().timeScale, 1);
    // The 10 collected coins are paid once although both buttons of the success screen were
    // pressed, and the fail screen adds its 3, so the balance grows by 13.
    EXPECT_EQ(f.coins(), f.startCoins + 10 + 3);
    EXPECT_FLOAT_EQ(countdown.remainedTime(), 0);
    EXPECT_EQ(box.title(), "Title");
    // A recording controller exists in this world, but these screens were never connected to it.
    // The counters cannot go below zero, so a sum of 0 means that none of the three was raised.
    EXPECT_EQ(f.controller->play + f.controller->retry + f.controller->next, 0);
    EXPECT_EQ(f.problems(), "");
}

}  // namespace
}  // namespace wb::test
