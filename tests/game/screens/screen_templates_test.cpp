/*
 * Loads the shipped screen templates one by one and checks the rules their trees share: layer,
 * rect transforms, canvas placement, font sizes and button names. The prototypes are inspected as
 * loaded, without being shown. A separate test switches a live world to the playing screen and
 * taps its skip button, to see that the tap reaches the controller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "tests/game/screens/screens_world.h"

namespace wb::test {
namespace {

struct TemplateCase {
    std::string_view path;
    std::vector<std::string_view> buttons;  // paths of the buttons a bot finds by name
    bool ownCanvas;                         // pooled under any parent, so a canvas of its own
};
void PrintTo(const TemplateCase& c, std::ostream* os) {
    *os << c.path;
}

// Button paths are relative to the template's root. An empty list still leaves the general tree
// checks in force.
const TemplateCase kTemplates[] = {
    {"Prefabs/Screens/UIMain", {"ButtonPlay"}, false},
    {"Prefabs/Screens/UIPlaying", {"ButtonRetry", "ButtonSetting", "ButtonSkip"}, false},
    {"Prefabs/Screens/UICountDown", {}, false},
    {"Prefabs/Screens/UIPlayResultSuccess", {"Panel/ButtonClaimReward", "Panel/ButtonNoThanks"}, false},
    {"Prefabs/Screens/UIPlayResultFail", {"Panel/ButtonRetry", "Panel/ButtonMainMenu"}, false},
    {"Prefabs/Screens/UIPlayResultBonus", {"Panel/ButtonNext", "Panel/ButtonMainMenu"}, false},
    {"Prefabs/Screens/UIMessageBox", {"Panel/ButtonOK"}, false},
    {"Prefabs/Screens/UICollectGiftResult", {"Panel/ButtonOK"}, false},
    {"Prefabs/Screens/PfUISetting", {"Panel/ButtonExit"}, false},
    {"Prefabs/Effect/PfUIEffectCoinCollected", {}, true},
};

class ScreenTemplateTest : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(ScreenTemplateTest, LoadsCleanlyAsAnInterfaceTreeWithItsNamedButtons) {
    const TemplateCase c = GetParam();
    ScreensWorld f(ScreensWorld::WithAds::No);
    const GameObject* prototype = f.library.Load(c.path);
    ASSERT_NE(prototype, nullptr) << c.path;
    // A template can load and still have recorded errors, so each one becomes a failure of its
    // own.
    for (const auto& e : f.library.ErrorsOf(c.path)) ADD_FAILURE() << e.ToString();
    // The cast gives Walk the mutable reference its callback takes; the prototype belongs to the
    // library, and the checks only read it.
    GameObject& root = const_cast<GameObject&>(*prototype);

    // Screens sit under the play scene's one canvas; a nested canvas would
    // only be laid out as an element, so they carry none.
    EXPECT_EQ(root.GetComponent<Canvas>() != nullptr, c.ownCanvas);
    root.Walk([&](GameObject& node) {
        EXPECT_EQ(node.layer(), kUiLayer) << node.name();
        EXPECT_NE(node.GetComponent<RectTransform>(), nullptr) << node.name();
        // The root is left out because its canvas has just been judged against ownCanvas.
        if (&node != &root) {
            EXPECT_EQ(node.GetComponent<Canvas>(), nullptr) << node.name();
        }
        if (const auto* text = node.GetComponent<Text>()) {
            EXPECT_GE(text->fontSize(), 80) << node.name();
            EXPECT_LE(text->fontSize(), 140) << node.name();
        }
        // Buttons are named so a bot finds them.
        if (node.GetComponent<Button>()) {
            // Searching backwards from position 0 tests for a prefix: "ButtonPlay" gives 0,
            // "PlayButton" gives npos.
            EXPECT_EQ(node.name().rfind("Button", 0), 0u) << node.name();
        }
        // True keeps the walk going, so one run reports the faults of the whole tree.
        return true;
    });
    for (std::string_view button : c.buttons) {
        const GameObject* b = root.FindChild(button);
        ASSERT_NE(b, nullptr) << button;
        EXPECT_NE(b->GetComponent<Button>(), nullptr) << button;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ScreenTemplateTest, ::testing::ValuesIn(kTemplates));

TEST(SkipButtonTest, TheSkipButtonIsBoundThoughNothingShowsIt) {
    ScreensWorld f;
    f.screens->SetUIMode(UIMode::Playing);
    GameState::SetGameState(GameState::State::Playing);
    // The playing screen keeps this button hidden, so it is activated by hand, with a tick before
    // the tap.
    f.Find("UIPlaying/ButtonSkip")->SetActive(true);
    f.Tick();
    f.TapOn("UIPlaying/ButtonSkip");
    EXPECT_EQ(f.controller->skip, 1);
    EXPECT_EQ(f.problems(), "");
}

}  // namespace
}  // namespace wb::test
