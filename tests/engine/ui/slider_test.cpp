/*
 * Drives a Slider on a full canvas through its setters and through scripted pointer gestures, then
 * checks the value, the anchors of fill and handle, and the calls to the change listener. Each
 * test builds a fresh SliderFixture whose listener appends to changes, so that vector is the
 * record of notifications in order. The track runs from x = 200 to 600, so a pointer at x stands
 * for (x - 200) / 400 before rounding and clamping. Positions on screen follow a new value only
 * after a layout pass, which is why some tests call Layout or Tick first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/slider.h"
#include "ui_fixture.h"

namespace wb::test {
namespace {

// A horizontal slider 400 x 40 from x = 200 to 600 at y = 1000, with a fill
// area, a fill, a handle area and a handle, as sliders are usually built.
struct SliderFixture : UiFixture {
    GameObject& root = MakeRect("slider", {400, 1000}, {400, 40}, nullptr, vec2(0), vec2(0));
    GameObject& fillArea = MakeRect("Fill Area", {0, 0}, {0, 0}, &root, vec2(0), vec2(1));
    GameObject& fill = MakeRect("Fill", {0, 0}, {0, 0}, &fillArea, vec2(0), vec2(1));
    GameObject& handleArea = MakeRect("Handle Area", {0, 0}, {0, 0}, &root, vec2(0), vec2(1));
    // The slider pulls the handle's x anchors together to one point, and the size delta of 20 is
    // then its width.
    GameObject& handle = MakeRect("Handle", {0, 0}, {20, 0}, &handleArea, vec2(0), vec2(1));
    Slider& slider = root.AddComponent<Slider>();
    std::vector<float> changes;

    SliderFixture() {
        root.AddComponent<Image>();
        fill.AddComponent<Image>();
        handle.AddComponent<Image>();
        slider.SetFillRect(fill.GetComponent<RectTransform>());
        slider.SetHandleRect(handle.GetComponent<RectTransform>());
        slider.SetTargetGraphic(handle.GetComponent<Image>());
        // The lambda captures this, so the fixture must stay where it was built.
        slider.onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        world.Tick(kStep);
    }
};

TEST(SliderTest, SetWithoutNotifyChangesTheValueAndVisualsButCallsNoOne) {
    SliderFixture f;
    f.slider.SetValueWithoutNotify(0.25f);
    EXPECT_FLOAT_EQ(f.slider.value(), 0.25f);
    EXPECT_TRUE(f.changes.empty());
    EXPECT_FLOAT_EQ(f.fill.GetComponent<RectTransform>()->anchorMax().x, 0.25f);
    f.ui.Layout();
    // A quarter of the 400 wide track: 200 + 0.25 * 400 = 300.
    EXPECT_NEAR(f.fill.GetComponent<RectTransform>()->screenRect().max.x, 300, 1e-3f);
    EXPECT_NEAR(f.handle.transform().position().x, 300, 1e-3f);

    f.slider.SetValue(0.5f);
    f.slider.SetValue(0.5f);  // unchanged: no call
    f.slider.SetValue(7);     // clamped to the maximum
    EXPECT_EQ(f.changes, (std::vector<float>{0.5f, 1.0f}));
}

TEST(SliderTest, RangeAndWholeNumbers) {
    SliderFixture f;
    f.slider.SetMaxValue(10);
    f.slider.SetWholeNumbers(true);
    f.slider.SetValueWithoutNotify(3.6f);
    EXPECT_FLOAT_EQ(f.slider.value(), 4);
    EXPECT_FLOAT_EQ(f.slider.normalizedValue(), 0.4f);
    // The silent 3.6 was rounded to 4. Raising the minimum lifts that to 5, and unlike the silent
    // set this change does notify.
    f.slider.SetMinValue(5);
    EXPECT_FLOAT_EQ(f.slider.value(), 5);
    EXPECT_EQ(f.changes, (std::vector<float>{5}));
}

TEST(SliderTest, PressingAndDraggingSetsTheValueFromThePointer) {
    SliderFixture f;
    f.Play(PointerScript().PressAt({500, 1000}).DragTo({250, 1010}, 2).Release());
    ASSERT_GE(f.changes.size(), 2u);
    // The press alone already sets a value: (500 - 200) / 400 = 0.75. The drag ends at 50 / 400 =
    // 0.125, and its drift of 10 in y plays no part.
    EXPECT_NEAR(f.changes.front(), 0.75f, 1e-4f);
    EXPECT_NEAR(f.slider.value(), 0.125f, 1e-4f);
    // Dragging past the end stops at the end.
    f.Play(PointerScript().PressAt({400, 1000}).DragTo({900, 1000}, 2).Release());
    EXPECT_FLOAT_EQ(f.slider.value(), 1);
}

TEST(SliderTest, GrabbingTheHandleDoesNotJump) {
    SliderFixture f;
    f.slider.SetValueWithoutNotify(0.5f);
    f.world.Tick(kStep);
    // The handle is 20 wide around x = 400; grab it 6 right of its centre.
    f.Play(PointerScript().PressAt({406, 1000}));
    // A press on the bare track at 406 would have given 0.515.
    EXPECT_FLOAT_EQ(f.slider.value(), 0.5f);
    // Carries on the press left open by the script before. The grab offset of 6 is kept, so 506
    // counts as 500, which is 0.75.
    f.Play(PointerScript().DragTo({506, 1000}, 1).Release());
    EXPECT_NEAR(f.slider.value(), 0.75f, 1e-4f);
}

TEST(SliderTest, AsAnOnOffSwitch) {
    SliderFixture f;
    f.slider.SetWholeNumbers(true);
    f.slider.SetValueWithoutNotify(1);
    // Whole numbers in a range of 0 to 1 leave two values, so 30 / 400 = 0.075 rounds to 0.
    f.Play(PointerScript().Tap({230, 1000}));
    EXPECT_EQ(f.changes, (std::vector<float>{0}));
    f.slider.SetInteractable(false);
    // 390 / 400 would round to 1 if the slider still took input.
    f.Play(PointerScript().Tap({590, 1000}));
    EXPECT_EQ(f.changes, (std::vector<float>{0}));
}

TEST(SliderTest, ReversedVerticalSliderAndAFilledImage) {
    SliderFixture f;
    f.slider.SetDirection(SliderDirection::TopToBottom);
    Image& fillImage = *f.fill.GetComponent<Image>();
    fillImage.SetType(ImageType::Filled);
    f.slider.SetValueWithoutNotify(0.3f);
    // With a Filled image the value goes into fillAmount and the fill keeps its full anchors. The
    // handle runs from the top down, so 0.3 puts it at 1 - 0.3 = 0.7.
    EXPECT_FLOAT_EQ(fillImage.fillAmount(), 0.3f);
    EXPECT_EQ(f.fill.GetComponent<RectTransform>()->anchorMax(), vec2(1));
    auto* handle = f.handle.GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(handle->anchorMin().y, 0.7f);
    EXPECT_FLOAT_EQ(handle->anchorMax().y, 0.7f);
}

}  // namespace
}  // namespace wb::test
