/*
 * Follows elements from their settings in canvas units to their rectangles in screen pixels. The
 * screen size and the match value give the canvas its size and scale factor; anchors, offset, size
 * and pivot place an element in its parent; the factor then turns units into pixels. Later tests
 * edit elements from either side, through the RectTransform or the plain Transform, and check that
 * the two agree before and after a layout pass. The expected numbers assume the fixture's 1440 x
 * 2960 screen, whose centre is (720, 1480).
 */
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace wb::test {
namespace {

// A hundredth of a pixel allows for float rounding at coordinates in the thousands.
void ExpectRect(const UiRect& r, vec2 min, vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-2f);
    EXPECT_NEAR(r.min.y, min.y, 1e-2f);
    EXPECT_NEAR(r.max.x, max.x, 1e-2f);
    EXPECT_NEAR(r.max.y, max.y, 1e-2f);
}

struct ScreenCase {
    vec2 screen;
    // 0 fits the canvas to the screen's width, 1 to its height.
    float match;
    float factor;     // expected pixels per canvas unit
    vec2 canvasSize;  // expected canvas units
};

class CanvasScaleTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasScaleTest, AnchoredRectsFollowTheScreenWithTheirAspectKept) {
    const ScreenCase c = GetParam();
    UiFixture f;
    f.canvas.SetMatchWidthOrHeight(c.match);
    f.pointer.SetScreenSize(c.screen);
    // Top right corner, 20 in and 30 down, 200 x 100.
    GameObject& corner = f.MakeRect("corner", {-20, -30}, {200, 100}, nullptr, vec2(1), vec2(1), vec2(1));
    // Stretched across the bottom with 40 units of margin each side, 120 high.
    GameObject& bar = f.MakeRect("bar", {0, 10}, {-80, 120}, nullptr, {0, 0}, {1, 0}, {0.5f, 0});
    // A child centred in the corner element, half its width.
    GameObject& inner = f.MakeRect("inner", {0, 0}, {-100, 0}, &corner, vec2(0), vec2(1));
    // Lays out directly, without a world tick, so the new screen size and match value have to be
    // picked up here.
    f.ui.Layout();

    EXPECT_NEAR(f.canvas.scaleFactor(), c.factor, 1e-4f);
    EXPECT_NEAR(f.canvas.size().x, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(f.canvas.size().y, c.canvasSize.y, 1e-2f);

    const float s = c.factor;
    // The canvas's upper right corner in units, from which the corner element is measured.
    const vec2 top = c.canvasSize;
    const UiRect cornerRect = corner.GetComponent<RectTransform>()->screenRect();
    // The pivot is the element's own upper right corner, at 20 in and 30 down, so the far side is
    // at 20 + 200 = 220 and 30 + 100 = 130.
    ExpectRect(cornerRect, (top - vec2(220, 130)) * s, (top - vec2(20, 30)) * s);
    EXPECT_NEAR(cornerRect.width() / cornerRect.height(), 2.0f, 1e-4f);
    // The size is added to the stretched anchors: 80 less than the canvas leaves 40 each side. The
    // pivot at the bottom puts the bar at 10..130.
    ExpectRect(bar.GetComponent<RectTransform>()->screenRect(), vec2(40, 10) * s, vec2(top.x - 40, 130) * s);
    // 200 - 100 = 100 wide and centred between 20 and 220 from the right, so 70..170; a height of
    // 0 keeps the parent's full height.
    ExpectRect(inner.GetComponent<RectTransform>()->screenRect(), (top - vec2(170, 130)) * s,
               (top - vec2(70, 30)) * s);

    // Below a canvas, world positions are screen pixels (of the pivot).
    const vec3 pivot = corner.transform().position();
    EXPECT_NEAR(pivot.x, (top.x - 20) * s, 1e-2f);
    EXPECT_NEAR(pivot.y, (top.y - 30) * s, 1e-2f);
}

// With the width matched the factor is the screen width over 1440: 1080 gives 0.75 and a height of
// 2400 / 0.75 = 3200 units. With the height matched it is 2400 / 2960, about 0.81, and the width
// shrinks to 1332 units.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(ScreenCase{{1440, 2960}, 0, 1, {1440, 2960}},
                      ScreenCase{{720, 1480}, 0, 0.5f, {1440, 2960}},
                      // Taller phone, width matched: the canvas grows in height.
                      ScreenCase{{1080, 2400}, 0, 0.75f, {1440, 3200}},
                      // The same phone, height matched: the canvas narrows.
                      ScreenCase{{1080, 2400}, 1, 2400.0f / 2960, {1080 / (2400.0f / 2960), 2960}}));

TEST(RectTransformTest, ResizingTheWindowMovesAnchoredElementsAndKeepsTheirAnchoredPosition) {
    UiFixture f;
    GameObject& o = f.MakeRect("top", {0, -50}, {300, 60}, nullptr, {0.5f, 1}, {0.5f, 1}, {0.5f, 1});
    auto& rt = *o.GetComponent<RectTransform>();
    f.world.Tick(kStep);
    // The pivot is at the top middle, 50 below the edge: (720, 2910), with 150 to each side and 60
    // down.
    ExpectRect(rt.screenRect(), {570, 2850}, {870, 2910});
    f.pointer.SetScreenSize({1080, 2400});
    f.world.Tick(kStep);
    // The offset is kept in canvas units from the anchor, so a new screen size changes the pixels
    // and not the setting.
    EXPECT_EQ(rt.anchoredPosition(), vec2(0, -50));
    // The canvas is now 3200 units high, so the top is at 3150 units before scaling.
    ExpectRect(rt.screenRect(), vec2(570, 3090) * 0.75f, vec2(870, 3150) * 0.75f);
    EXPECT_NEAR(o.transform().position().y, 3150 * 0.75f, 1e-2f);
}

TEST(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    UiFixture f;
    GameObject& o = f.MakeRect("moved", {100, 200}, {50, 50});
    auto& rt = *o.GetComponent<RectTransform>();
    f.ui.Layout();
    // Anchored to the canvas centre by default, which lies at x = 720.
    EXPECT_NEAR(o.transform().position().x, 720 + 100, 1e-3f);
    // As a tween or the game would: straight to a screen position.
    o.transform().SetPosition({300, 400, 0});
    // Read before any tick: the offset is worked back from the new position, here 300 - 720 =
    // -420.
    EXPECT_NEAR(rt.anchoredPosition().x, 300 - 720, 1e-3f);
    EXPECT_NEAR(rt.anchoredPosition().y, 400 - 1480, 1e-3f);
    // A layout pass places the element from its offset again and would pull it back if the move
    // had not been stored there.
    f.world.Tick(kStep);
    EXPECT_NEAR(o.transform().position().x, 300, 1e-3f);
    EXPECT_NEAR(o.transform().position().y, 400, 1e-3f);
    ExpectRect(rt.screenRect(), {275, 375}, {325, 425});
}

TEST(RectTransformTest, AnElementMovedRightAfterItIsCreatedStaysWhereItWasPut) {
    UiFixture f;
    // Has no canvas above it, so its settings can only turn into a position once a copy is given a
    // parent.
    std::unique_ptr<GameObject> prototype = f.world.CreatePrototype("circle");
    auto& rt = prototype->AddComponent<RectTransform>();
    rt.SetAnchoredPosition({-300, 500});
    rt.SetSizeDelta({80, 80});
    f.world.Tick(kStep);  // the canvas is on the screen
    GameObject& a = f.world.Instantiate(*prototype, &f.canvasObject);
    GameObject& b = f.world.Instantiate(*prototype, &f.canvasObject);
    // Placed from its settings at once, before any layout pass.
    EXPECT_NEAR(a.transform().position().x, 720 - 300, 1e-3f);
    EXPECT_NEAR(a.transform().position().y, 1480 + 500, 1e-3f);
    // Moved before its first layout pass, which must keep this position and not return to the
    // prototype's offset.
    b.transform().SetPosition({100, 200, 0});
    f.world.Tick(kStep);
    EXPECT_NEAR(a.transform().position().x, 420, 1e-3f);
    EXPECT_NEAR(b.transform().position().x, 100, 1e-3f);
    EXPECT_NEAR(b.transform().position().y, 200, 1e-3f);
}

TEST(RectTransformTest, SettersApplyAtOnceAfterTheFirstLayout) {
    UiFixture f;
    GameObject& o = f.MakeRect("e", {0, 0}, {100, 100});
    auto& rt = *o.GetComponent<RectTransform>();
    f.ui.Layout();
    // No layout pass runs from here on; each setter has to update the transform or rectangle
    // itself.
    rt.SetAnchoredPosition({10, 20});
    EXPECT_NEAR(o.transform().position().x, 730, 1e-3f);
    // The width is taken about the centred pivot, so x now runs 710..750.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 40);
    EXPECT_NEAR(rt.rect().width(), 40, 1e-4f);
    // The anchored position stays, so the pivot point remains at (730, 1500) and the rectangle
    // moves to begin there.
    rt.SetPivot({0, 0});
    ExpectRect(rt.screenRect(), {730, 1500}, {770, 1600});
}

TEST(RectTransformTest, ScaleAndRotationOfTheTransformShapeTheScreenRect) {
    UiFixture f;
    GameObject& o = f.MakeRect("e", {0, 0}, {100, 40});
    o.transform().SetLocalScale({2, 2, 1});
    // 200 x 80 about the centre (720, 1480), as the scale works from the pivot.
    ExpectRect(o.GetComponent<RectTransform>()->screenRect(), {620, 1440}, {820, 1520});
    o.transform().SetLocalScale({1, 1, 1});
    o.transform().SetLocalEulerAngles({0, 0, 90});
    // A quarter turn swaps the sides: 40 wide and 100 high.
    ExpectRect(o.GetComponent<RectTransform>()->screenRect(), {700, 1430}, {740, 1530});
    // Each point would give the opposite answer without the rotation, when the element covers
    // 670..770 by 1460..1500.
    EXPECT_TRUE(o.GetComponent<RectTransform>()->ContainsScreenPoint({720, 1525}));
    EXPECT_FALSE(o.GetComponent<RectTransform>()->ContainsScreenPoint({765, 1480}));
}

}  // namespace
}  // namespace wb::test
