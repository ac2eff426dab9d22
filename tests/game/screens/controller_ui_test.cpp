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

const std::vector<bool> kOnlyMain = {true, false, false, false, false, false, false, false};
const std::vector<bool> kOnlyPlaying = {false, true, false, false, false, false, false, false};

TEST(ControllerUITest, AtOpenTheMainScreenShowsAloneAndNoModeIsRecorded) {
    ScreensWorld f;
    ASSERT_NE(f.screens, nullptr);
    EXPECT_EQ(f.screens->GetCurrentUIMode(), UIMode::None);
    EXPECT_EQ(ShownScreens(f), kOnlyMain);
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

    f.screens->SetUIMode(UIMode::None);
    EXPECT_EQ(f.screens->GetCurrentUIMode(), UIMode::Playing);
    EXPECT_EQ(ShownScreens(f), kOnlyPlaying);
}

TEST(ControllerUITest, PushShowsOverTheCurrentScreenAndPopTakesOnlyTheTopOff) {
    ScreensWorld f;
    ASSERT_NE(f.screens, nullptr);
    f.screens->SetUIMode(UIMode::Playing);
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
    f.screens->SetUIMode(UIMode::PlayResultFail);
    EXPECT_EQ(f.screens->GetCurrentUIMode(), UIMode::PlayResultFail);
    EXPECT_FALSE(f.Shown("UIMessageBox"));
    EXPECT_FALSE(f.Shown("UIPlaying"));

    f.screens->PopupUIMode();
    EXPECT_EQ(f.screens->GetCurrentUIMode(), UIMode::None);
    EXPECT_FALSE(f.Shown("UIPlayResultFail"));
}

TEST(ControllerUITest, WithoutAllItsScreensTheSwitcherLeavesEverythingAlone) {
    ScreensWorld f;
    GameObject& lone = f.world.CreateObject("Lone");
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
