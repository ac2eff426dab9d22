/*
 * Asks the user interface which elements lie under a screen point and checks the order of the
 * hits, the filters and the exemption by tag. Queries follow straight after the elements are
 * created or changed, with no tick between, so they must work on current positions. Hits arrive
 * topmost first, the reverse of drawing order, and are compared by object name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace wb::test {
namespace {

// One constant for tagging the element and for asking, so the two spellings cannot drift apart.
constexpr const char* kIgnoreTag = "TagIgnorePointOnGUI";

// Keeps the order of the hits. The objects must still exist, since a hit only points to them.
std::vector<std::string> Names(const std::vector<UiHit>& hits) {
    std::vector<std::string> out;
    for (const UiHit& h : hits) out.push_back(h.gameObject->name());
    return out;
}

TEST(RaycastTest, HitsComeTopmostFirstAcrossCanvasesBySortOrder) {
    UiFixture f;
    GameObject& overlay = f.MakeCanvas("Overlay", 10);
    f.MakeImage("back", {400, 400}, {300, 300});
    f.MakeImage("front", {400, 400}, {100, 100});
    f.MakeImage("elsewhere", {1000, 1000}, {100, 100});
    f.MakeImage("popup", {400, 400}, {500, 500}, &overlay);
    // Later canvases with a lower order still come below.
    GameObject& under = f.MakeCanvas("Under", -1);
    f.MakeImage("underlay", {400, 400}, {500, 500}, &under);

    EXPECT_EQ(Names(f.ui.RaycastAll({400, 400})),
              (std::vector<std::string>{"popup", "front", "back", "underlay"}));
    // The front image begins at 350 and is missed here, while the back one begins at 250.
    EXPECT_EQ(Names(f.ui.RaycastAll({300, 300})), (std::vector<std::string>{"popup", "back", "underlay"}));
    EXPECT_TRUE(f.ui.RaycastAll({1400, 100}).empty());
}

TEST(RaycastTest, OnlyActiveEnabledRaycastTargetsInTheMaskCount) {
    UiFixture f;
    f.MakeImage("target", {400, 400}, {100, 100});
    f.MakeImage("notTarget", {400, 400}, {100, 100}).SetRaycastTarget(false);
    f.MakeImage("inactive", {400, 400}, {100, 100}).gameObject().SetActive(false);
    f.MakeImage("disabled", {400, 400}, {100, 100}).SetEnabled(false);
    // The default mask leaves this layer out, so the element shows up only when a mask names it.
    f.MakeImage("scene layer", {400, 400}, {100, 100}).gameObject().SetLayer(kDefaultLayer);
    GameObject& group = f.MakeRect("passThrough", {0, 0}, {0, 0}, nullptr, vec2(0), vec2(1));
    // Set on the parent, yet it has to take out the image below it, whose own raycast flag is
    // still on.
    group.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    f.MakeImage("inGroup", {400, 400}, {100, 100}, &group);
    auto& text = f.MakeRect("text", {400, 400}, {100, 100}, nullptr, vec2(0), vec2(0)).AddComponent<Text>();
    text.SetText("hit me");

    // The text was created last and so comes first; it needs no flag set to be a target.
    EXPECT_EQ(Names(f.ui.RaycastAll({400, 400})), (std::vector<std::string>{"text", "target"}));
    EXPECT_EQ(Names(f.ui.RaycastAll({400, 400}, kAllLayersMask)),
              (std::vector<std::string>{"text", "scene layer", "target"}));
    // The mask is a set of bits, one per layer, so this asks for a single layer.
    EXPECT_EQ(Names(f.ui.RaycastAll({400, 400}, 1u << kDefaultLayer)),
              (std::vector<std::string>{"scene layer"}));
}

TEST(RaycastTest, ElementsTaggedToIgnoreLetTheTouchThrough) {
    UiFixture f;
    Image& hand = f.MakeImage("hand", {400, 400}, {100, 100});
    hand.gameObject().SetTag(kIgnoreTag);
    // Even an element that reacts to presses is ignored by the tag check.
    hand.gameObject().AddComponent<Button>();
    f.MakeImage("panel", {800, 800}, {100, 100});

    // Over the tagged element alone: the plain test sees it, the game's check does not.
    EXPECT_TRUE(f.ui.IsPointOverUi({400, 400}));
    EXPECT_FALSE(f.ui.IsPointOverUi({400, 400}, kIgnoreTag));
    // The list itself is not filtered by tag; callers that care have to compare the tag on each
    // hit.
    const std::vector<UiHit> hits = f.ui.RaycastAll({400, 400});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(hits[0].gameObject->CompareTag(kIgnoreTag));
    // Over any other element, both see it.
    EXPECT_TRUE(f.ui.IsPointOverUi({800, 800}));
    EXPECT_TRUE(f.ui.IsPointOverUi({800, 800}, kIgnoreTag));
    // An untagged element under the tagged one still blocks.
    f.MakeImage("behind", {400, 400}, {300, 300}).transform().SetAsFirstSibling();
    // The new image was moved below the hand, so the hand is still the topmost hit. The check has
    // to look past it instead of stopping at the first element.
    EXPECT_TRUE(f.ui.IsPointOverUi({400, 400}, kIgnoreTag));
    EXPECT_FALSE(f.ui.IsPointOverUi({100, 100}));
}

TEST(RaycastTest, ScaledAndRotatedElementsAreHitWhereTheyAreDrawn) {
    UiFixture f;
    Image& img = f.MakeImage("spin", {400, 400}, {200, 20});
    img.transform().SetLocalEulerAngles({0, 0, 90});
    // Turned by 90 degrees it covers x 390..410 and y 300..500. The point tested next would hit
    // only the unturned shape.
    EXPECT_TRUE(f.ui.RaycastAll({400, 490}).size() == 1);
    EXPECT_TRUE(f.ui.RaycastAll({490, 400}).empty());
    img.transform().SetLocalScale({0, 0, 1});  // a coin before its scale-in
    // Even the centre must miss: with no width or height there is nothing to hit, and the scale
    // cannot be inverted.
    EXPECT_TRUE(f.ui.RaycastAll({400, 400}).empty());
}

TEST(RaycastTest, ReusedListIsClearedFirst) {
    UiFixture f;
    f.MakeImage("a", {400, 400}, {100, 100});
    std::vector<UiHit> hits;
    f.ui.RaycastAll({400, 400}, hits);
    // The same list again: appending would leave two hits.
    f.ui.RaycastAll({400, 400}, hits);
    EXPECT_EQ(hits.size(), 1u);
    // A miss has to empty the list too, or the caller would read the previous hits.
    f.ui.RaycastAll({10, 10}, hits);
    EXPECT_TRUE(hits.empty());
}

}  // namespace
}  // namespace wb::test
