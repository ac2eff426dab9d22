/*
 * Plays scripted pointer input against one button and checks its click count, the pressed widget
 * and the tint of its image. Where only the outcome matters, a test hands the script to the
 * fixture's Play and looks afterwards. Where a moment in the middle matters, it hands the script
 * to the pointer and ticks the world itself. The parameterised suite puts the button into a
 * blocked state first and then expects a tap to do nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace wb::test {
namespace {

// A button 200 x 100 centred at (400, 500), with a click counter.
struct ButtonFixture : UiFixture {
    // Must stay above the button, which is added to this image's object during member
    // initialisation.
    Image& image = MakeImage("button", {400, 500}, {200, 100});
    Button& button = image.gameObject().AddComponent<Button>();
    int clicks = 0;

    ButtonFixture() {
        // The listener keeps the address of this fixture, so the fixture must stay where it was
        // built; the tests hold it as a local.
        button.onClick.AddListener([this] { ++clicks; });
    }
};

const vec2 kOn{400, 500};
// The button covers x 300..500 and y 450..550, so this point is just inside its upper right
// corner.
const vec2 kOnEdge{495, 540};
const vec2 kOff{800, 900};

TEST(ButtonTest, PressAndReleaseOnTheButtonClicksOnce) {
    ButtonFixture f;
    f.Play(PointerScript().Tap(kOn, 3));
    EXPECT_EQ(f.clicks, 1);
    // Leaving and coming back before the release still counts.
    f.Play(PointerScript().PressAt(kOn).DragTo(kOff, 4).DragTo(kOnEdge, 4).Release());
    EXPECT_EQ(f.clicks, 2);
}

TEST(ButtonTest, AReleaseElsewhereOrAPressElsewhereDoesNotClick) {
    ButtonFixture f;
    // The two halves of a click are tried apart: first a press on the button with the release
    // outside, then the reverse.
    f.Play(PointerScript().PressAt(kOn).DragTo(kOff, 5).Release());
    f.Play(PointerScript().PressAt(kOff).DragTo(kOn, 5).Release());
    EXPECT_EQ(f.clicks, 0);
    // A release that makes no click must still clear the pressed widget.
    EXPECT_EQ(f.ui.pressedWidget(), nullptr);
}

TEST(ButtonTest, ClickListenersAddedAndRemoved) {
    ButtonFixture f;
    int second = 0;
    const int id = f.button.onClick.AddListener([&] { ++second; });
    f.Play(PointerScript().Tap(kOn));
    // Only the listener with this id goes; the fixture's own one counts both taps, which gives 2
    // against 1.
    f.button.onClick.RemoveListener(id);
    f.Play(PointerScript().Tap(kOn));
    EXPECT_EQ(f.clicks, 2);
    EXPECT_EQ(second, 1);
}

struct BlockedCase {
    // Becomes part of the test name, so it must be unique and made of characters GoogleTest
    // accepts there, without spaces.
    std::string name;
    // Gets the finished fixture and may tick the world itself.
    std::function<void(ButtonFixture&)> before;  // before the tap
};

class BlockedButtonTest : public ::testing::TestWithParam<BlockedCase> {};

TEST_P(BlockedButtonTest, DoesNotClick) {
    ButtonFixture f;
    GetParam().before(f);
    f.Play(PointerScript().Tap(kOn, 2));
    EXPECT_EQ(f.clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockedButtonTest,
    ::testing::Values(
        BlockedCase{"NotInteractable", [](ButtonFixture& f) { f.button.SetInteractable(false); }},
        BlockedCase{"ComponentDisabled", [](ButtonFixture& f) { f.button.SetEnabled(false); }},
        BlockedCase{"ObjectInactive", [](ButtonFixture& f) { f.button.gameObject().SetActive(false); }},
        BlockedCase{"ParentInactive",
                    [](ButtonFixture& f) {
                        // Anchors at 0 and 1 stretch the holder over the whole canvas. The
                        // button's own active flag stays on, so the inactive parent alone has to
                        // block the tap.
                        GameObject& holder = f.MakeRect("holder", {0, 0}, {0, 0}, nullptr, vec2(0), vec2(1));
                        f.button.gameObject().SetParent(&holder);
                        holder.SetActive(false);
                    }},
        BlockedCase{
            "CanvasGroupNotInteractable",
            [](ButtonFixture& f) { f.canvasObject.AddComponent<CanvasGroup>().SetInteractable(false); }},
        BlockedCase{"CoveredByAnotherTarget",
                    [](ButtonFixture& f) {
                        // Created later at the button's centre, so it lies on top there and takes
                        // the tap. It is no child of the button, so the press does not pass on to
                        // it.
                        f.MakeImage("cover", {400, 500}, {50, 50});
                    }},
        BlockedCase{"CanvasDisabled", [](ButtonFixture& f) { f.canvas.SetEnabled(false); }},
        BlockedCase{"DestroyedBeforeTheRelease",
                    [](ButtonFixture& f) {
                        // The first tick delivers the press and the second carries out the
                        // destruction. Only the button component is destroyed, and f.button must
                        // not be used after that; the tap in the test body then meets what is
                        // left.
                        f.pointer.Play(PointerScript().PressAt(kOn));
                        f.world.Tick(kStep);
                        f.world.Destroy(f.button);
                        f.world.Tick(kStep);
                    }}),
    [](const ::testing::TestParamInfo<BlockedCase>& info) { return info.param.name; });

TEST(ButtonTest, LosingInteractableBetweenPressAndReleaseCancelsTheClick) {
    ButtonFixture f;
    // Given to the pointer rather than played through, so the test can step in while the button is
    // held.
    f.pointer.Play(PointerScript().PressAt(kOn).Hold(2).Release());
    f.world.Tick(kStep);
    EXPECT_EQ(f.ui.pressedWidget(), &f.button);
    f.button.SetInteractable(false);
    // Enough ticks for the rest of the hold and the release.
    for (int i = 0; i < 4; ++i) f.world.Tick(kStep);
    EXPECT_EQ(f.clicks, 0);
}

TEST(ButtonTest, AnImageThatIsNoRaycastTargetLetsThePressThrough) {
    ButtonFixture f;
    // Same place and size as the cover that blocks the button in the cases above; only the raycast
    // flag differs.
    f.MakeImage("decoration", {400, 500}, {50, 50}).SetRaycastTarget(false);
    f.Play(PointerScript().Tap(kOn));
    EXPECT_EQ(f.clicks, 1);
}

TEST(ButtonTest, AChildGraphicPressesItsButton) {
    ButtonFixture f;
    // Stretched to its parent less 20 units each way, so 180 x 80 over the button's centre. The
    // tap hits this object first and has to find the button on its parent.
    GameObject& label = f.MakeRect("label", {0, 0}, {-20, -20}, &f.button.gameObject(), vec2(0), vec2(1));
    label.AddComponent<Image>();
    f.Play(PointerScript().Tap(kOn));
    EXPECT_EQ(f.clicks, 1);
}

TEST(ButtonTest, PressedTintShowsWhileHeldOverTheButtonAndDisabledTintWhenNotInteractable) {
    ButtonFixture f;
    UiColorBlock colors;
    // Without a fade the tint is at its final value after the tick that changes the state.
    colors.fadeDuration = 0;
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
    f.button.SetColors(colors);
    f.image.SetColor({1, 0, 0, 1});
    f.pointer.Play(PointerScript().PressAt(kOn).Hold(1).DragTo(kOff, 1).Hold(1).Release());
    f.world.Tick(kStep);
    EXPECT_EQ(f.image.tint(), colors.pressedColor);
    EXPECT_EQ(f.image.color(), Color(1, 0, 0, 1));  // the game's colour stays
    // These two ticks play the hold and the drag away; the pointer is still down but off the
    // button, so the normal tint returns.
    f.world.Tick(kStep);
    f.world.Tick(kStep);
    EXPECT_EQ(f.image.tint(), colors.normalColor);
    // Lets the release go by, so the disabled tint is not mixed up with a press.
    for (int i = 0; i < 3; ++i) f.world.Tick(kStep);
    f.button.SetInteractable(false);
    f.world.Tick(kStep);
    EXPECT_EQ(f.image.tint(), colors.disabledColor);
}

TEST(ButtonTest, TintFadesOverItsDurationInRealTime) {
    ButtonFixture f;
    UiColorBlock colors;
    // One tick covers a quarter of the way from 1 to 0: 0.75 after the tick of the press, 0.5
    // after the next.
    colors.fadeDuration = 4 * kStep;
    colors.pressedColor = {0, 0, 0, 1};
    f.button.SetColors(colors);
    f.world.SetTimeScale(0);  // real time still runs
    f.world.Tick(kStep);
    f.pointer.Play(PointerScript().PressAt(kOn).Hold(10));
    f.world.Tick(kStep);
    EXPECT_NEAR(f.image.tint().r, 0.75f, 1e-4f);
    f.world.Tick(kStep);
    EXPECT_NEAR(f.image.tint().r, 0.5f, 1e-4f);
    // Five ticks in total, one more than the fade needs, so the tint must stop at its target.
    for (int i = 0; i < 3; ++i) f.world.Tick(kStep);
    EXPECT_NEAR(f.image.tint().r, 0.0f, 1e-4f);
}

TEST(ButtonTest, PressFromCodeObeysTheSameRules) {
    ButtonFixture f;
    // Takes effect inside the call, with no tick or pointer; the second call is ignored because
    // the button is not interactable.
    f.button.Press();
    f.button.SetInteractable(false);
    f.button.Press();
    EXPECT_EQ(f.clicks, 1);
}

}  // namespace
}  // namespace wb::test
