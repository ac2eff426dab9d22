/*
 * Asks static helpers which interface elements lie under a screen point, and checks a button that
 * swaps two images with its state. The fixture binds a world with a pointer, an interface system
 * and one canvas, and tests place images by pixel position before they query a point. The raycast
 * returns a reference to one shared list, so a result has to be read before the next query. The
 * button test builds its objects from templates instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/pointer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_registration.h"
#include "engine/ui/ui_system.h"
#include "game/frame/my_helper.h"
#include "game/frame/tag_name.h"
#include "game/frame/util_sprite_button.h"
#include "tests/game/frame/frame_world.h"

namespace wb::test {
namespace {

// The bound world with an interface: one canvas at the reference size, so a
// canvas unit is a screen pixel.
class InterfaceTest : public ::testing::Test {
protected:
    InterfaceTest() {
        env.world.AddService<Pointer>().SetScreenSize(Canvas::kReferenceResolution);
        env.world.AddService<UiSystem>(env.world);
        // The raycast keeps only the interface layer unless a mask is given, so objects made by
        // the fixture are put on it explicitly.
        canvas.SetLayer(kUiLayer);
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
    }

    // An image of the given size centred on a screen point.
    Image& MakeImage(const std::string& name, vec2 centre, vec2 size, GameObject* parent = nullptr) {
        GameObject& o = env.world.CreateObject(name, parent ? parent : &canvas);
        o.SetLayer(kUiLayer);
        auto& rect = o.AddComponent<RectTransform>();
        // Both anchors sit at the parent's lower left corner, so for a child of the canvas the
        // anchored position is the screen point itself.
        rect.SetAnchors(vec2(0), vec2(0));
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(centre);
        return o.AddComponent<Image>();
    }

    // Must be declared before the canvas, whose initializer already creates an object in this
    // world.
    FrameWorld env;
    GameObject& canvas = env.world.CreateObject("Canvas");
};

TEST_F(InterfaceTest, ATouchOverAnIgnoredButtonOnlyIsNotOverTheInterface) {
    Image& skip = MakeImage("Skip", {200, 200}, {100, 100});
    skip.gameObject().SetTag(std::string(TagName::TagIgnorePointOnGUI));
    skip.gameObject().AddComponent<Button>();
    Image& panel = MakeImage("Panel", {800, 800}, {200, 200});
    MakeImage("Badge", {800, 800}, {50, 50}, &panel.gameObject())
        .gameObject()
        .SetTag(std::string(TagName::TagIgnorePointOnGUI));

    struct Case {
        vec2 point;
        bool any, notIgnored;
    };
    // The first point meets only the tagged button, so it counts as interface until the tag is
    // ignored. (750, 750) lies on the untagged panel, which covers 700 to 900, and counts either
    // way. Nothing was placed at the last point.
    for (const Case& c : {Case{{200, 200}, true, false}, Case{{800, 800}, true, true},
                          Case{{750, 750}, true, true}, Case{{1200, 2000}, false, false}}) {
        EXPECT_EQ(MyHelper::PointOverGui(c.point), c.any) << c.point.x;
        EXPECT_EQ(MyHelper::PointOverGui(c.point, std::string_view()), c.any) << c.point.x;
        EXPECT_EQ(MyHelper::PointOverGui(c.point, TagName::TagIgnorePointOnGUI), c.notIgnored) << c.point.x;
    }
}

TEST_F(InterfaceTest, RaycastGuiKeepsTheInterfaceLayerAndSharesItsList) {
    // All three images cover (500, 500), so only the layer can explain a missing hit.
    MakeImage("Back", {500, 500}, {300, 300});
    Image& front = MakeImage("Front", {500, 500}, {100, 100});
    Image& world = MakeImage("OnDefaultLayer", {500, 500}, {200, 200});
    world.gameObject().SetLayer(kDefaultLayer);

    // Kept as a reference on purpose, to observe what later calls do to the list.
    const std::vector<UiHit>& hits = MyHelper::RaycastGui({500, 500});
    ASSERT_EQ(hits.size(), 2u);
    // The image created later lies on top and comes first in the list.
    EXPECT_EQ(hits[0].gameObject, &front.gameObject());
    // The mask has one bit per layer. This call overwrites the list too, so the checks on the
    // first result have to stand above it.
    EXPECT_EQ(MyHelper::RaycastGui({500, 500}, 1u << kDefaultLayer).size(), 1u);
    // The same list, overwritten by the last call.
    EXPECT_EQ(&MyHelper::RaycastGui({10, 10}), &hits);
    // Nothing lies at (10, 10), and the reference taken earlier now shows that empty result.
    EXPECT_TRUE(hits.empty());
}

TEST_F(InterfaceTest, ExcludedObjectsDoNotCount) {
    // Covers 250 to 350 on both axes, while the second image covers 275 to 325. So (340, 340)
    // meets only the first one, and (300, 300) meets both.
    Image& only = MakeImage("Only", {300, 300}, {100, 100});
    Image& other = MakeImage("Other", {300, 300}, {50, 50});
    GameObject* onlyObject = &only.gameObject();
    GameObject* otherObject = &other.gameObject();
    EXPECT_FALSE(MyHelper::PointOverGui({340, 340}, onlyObject));
    // Excluding one object does not hide another one under the same point.
    EXPECT_TRUE(MyHelper::PointOverGui({300, 300}, onlyObject));
    EXPECT_TRUE(MyHelper::PointOverGui({340, 340}, otherObject));
    // The overload with a list gives the same answer for this object as the overload with a single
    // pointer.
    EXPECT_FALSE(MyHelper::PointOverGui({340, 340}, std::vector<GameObject*>{onlyObject}));
    EXPECT_TRUE(MyHelper::PointOverGui({340, 340}, std::vector<GameObject*>{}));
    EXPECT_TRUE(MyHelper::PointOverGui({340, 340}, std::vector<GameObject*>{onlyObject, otherObject}));
    EXPECT_FALSE(MyHelper::PointOverGui({1000, 1000}, std::vector<GameObject*>{}));
}

TEST(InterfaceHelpersWithoutInterface, FindNothing) {
    FrameWorld env;
    // This world has neither a pointer nor an interface system, and the helpers must cope with
    // that by finding nothing.
    EXPECT_TRUE(MyHelper::RaycastGui({10, 10}).empty());
    EXPECT_FALSE(MyHelper::PointOverGui({10, 10}, TagName::TagIgnorePointOnGUI));
}

TEST_F(InterfaceTest, TheSpriteButtonShowsTheImageOfItsState) {
    env.Write("Prefabs/SkipButton", R"({"name": "SkipButton", "layer": 5, "components": [
        {"type": "RectTransform"}, {"type": "Button"},
        {"type": "UtilSpriteButton", "settings": {"_imgEnabled": {"object": "On"}, "_imgDisabled": {"object": "Off"}}}],
        "children": [{"name": "On", "layer": 5, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                     {"name": "Off", "layer": 5, "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})");
    // Names only the enabled image and leaves the other reference unset.
    env.Write("Prefabs/HalfButton", R"({"name": "HalfButton", "components": [{"type": "Button"},
        {"type": "UtilSpriteButton", "settings": {"_imgEnabled": {"object": "On"}}}],
        "children": [{"name": "On", "components": [{"type": "Image"}]}]})");
    // Both templates use interface components, so these types must be known before the first
    // instantiation.
    RegisterUiComponents(env.world.components());
    GameObject* skip = env.library.Instantiate("Prefabs/SkipButton", &canvas);
    ASSERT_NE(skip, nullptr);
    auto* sprite = skip->GetComponent<UtilSpriteButton>();
    ASSERT_EQ(sprite->button(), skip->GetComponent<Button>());
    GameObject* on = skip->FindChild("On");
    GameObject* off = skip->FindChild("Off");
    env.Tick();  // before the first frame: interactable, so "On" shows
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    // One call switches the button's interactable flag and both images, and it takes effect
    // without a tick.
    sprite->SetEnable(false);
    EXPECT_FALSE(skip->GetComponent<Button>()->interactable());
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    sprite->SetEnable(true);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());

    // With one image missing the button is left alone.
    GameObject* half = env.library.Instantiate("Prefabs/HalfButton", &canvas);
    ASSERT_NE(half, nullptr);
    auto* halfSprite = half->GetComponent<UtilSpriteButton>();
    // With an image missing the component holds no button at all. SetEnable(false) therefore
    // changes nothing: the real button stays interactable and its one image stays visible.
    EXPECT_EQ(halfSprite->button(), nullptr);
    halfSprite->SetEnable(false);
    EXPECT_TRUE(half->GetComponent<Button>()->interactable());
    EXPECT_TRUE(half->FindChild("On")->activeSelf());
}

}  // namespace
}  // namespace wb::test
