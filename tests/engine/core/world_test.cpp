/*
 * Covers what a World offers around its objects: handles that notice destruction, delayed calls,
 * scene switches, lookup and cloning. Destroy and LoadScene only queue their work and Tick carries
 * it out, so those tests act, tick and then look again, while lookup and cloning take effect at
 * once.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "recorder.h"
#include "tests/support/fixed_step.h"

namespace wb::test {
namespace {

// Carries no data; it serves as a type to look up, refer to or bind calls to.
struct Marker final : Component {
    WB_COMPONENT(Marker)
};

TEST(RefTest, HandlesTestFalseOnceTheTargetIsDestroyed) {
    World world;
    GameObject& o = world.CreateObject("o");
    Marker& m = o.AddComponent<Marker>();
    Ref<GameObject> ro(o);
    Ref<Component> rc(&m);
    Ref<Transform> rt(o.transform());
    // The narrowed handle follows the target by itself and turns false along with the one it came
    // from.
    Ref<Marker> typed = rc.As<Marker>();
    EXPECT_TRUE(ro && rc && rt && typed);
    EXPECT_EQ(typed.get(), &m);
    // A single destroy clears all four handles, since the component and the transform go with
    // their object.
    world.Destroy(o);
    world.Tick(kStep);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rt);
    EXPECT_FALSE(typed);
    EXPECT_EQ(typed.get(), nullptr);
}

TEST(DelayedCallTest, CallsRunAfterTheirDelayUnlessTheTargetIsGone) {
    World world;
    GameObject& alive = world.CreateObject("alive");
    GameObject& doomed = world.CreateObject("doomed");
    int aliveCalls = 0, doomedCalls = 0, unbound = 0;
    alive.AddComponent<Marker>().Invoke(0.5f, [&] { ++aliveCalls; });
    doomed.AddComponent<Marker>().Invoke(0.5f, [&] { ++doomedCalls; });
    // With no target, no object's life decides whether this call runs. A delay of zero makes it
    // due in the next tick.
    world.Invoke(nullptr, 0.0f, [&] { ++unbound; });
    world.Destroy(doomed);
    world.Tick(kStep);
    EXPECT_EQ(unbound, 1);
    // Makes 41 ticks in all, about 0.64 s at 64 steps a second and so well past the 0.5 s delay.
    // The count of 1 also shows that a call does not repeat.
    for (int i = 0; i < 40; ++i) world.Tick(kStep);
    EXPECT_EQ(aliveCalls, 1);
    EXPECT_EQ(doomedCalls, 0);
}

TEST(SceneTest, LoadingASceneReplacesTheOthersAndKeepsSurvivors) {
    World world;
    std::vector<std::string> built;
    world.SetSceneSource([&](World& w, const std::string& name) {
        // Logging each name lets the test see that no scene was built twice, and the object named
        // after the scene shows which one is loaded.
        built.push_back(name);
        w.CreateObject(name + "-object");
        return name != "missing";
    });
    ASSERT_TRUE(world.LoadSceneNow("lobby"));
    // Created while the lobby is active, so it would go with that scene if its root were not kept.
    GameObject& keeper = world.CreateObject("keeper");
    GameObject& keptChild = world.CreateObject("kept child", &keeper);
    world.KeepAcrossScenes(keptChild);  // keeps its whole root
    Ref<GameObject> lobbyObject(world.FindObject("lobby-object"));
    ASSERT_TRUE(lobbyObject);

    world.LoadScene("play");
    EXPECT_TRUE(lobbyObject) << "the switch waits for the end of the frame";
    world.Tick(kStep);
    EXPECT_FALSE(lobbyObject);
    EXPECT_NE(world.FindObject("play-object"), nullptr);
    // Compares addresses, so it is the same object that survived and not a rebuilt one with the
    // same name.
    EXPECT_EQ(world.FindObject("keeper"), &keeper);
    EXPECT_EQ(world.activeScene().name(), "play");
    EXPECT_EQ(built, (std::vector<std::string>{"lobby", "play"}));
}

TEST(LookupTest, FindsByNameAndTypeInActiveObjectsDepthFirst) {
    World world;
    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b", &a);
    GameObject& c = world.CreateObject("c", &a);
    GameObject& d = world.CreateObject("d", &b);
    // The tree is a -> (b -> d, c). Markers are added in the order a, d, c, b, so a search that
    // returned them in order of creation would not give the expected a, b, d, c.
    Marker& ma = a.AddComponent<Marker>();
    Marker& md = d.AddComponent<Marker>();
    Marker& mc = c.AddComponent<Marker>();
    Marker& mb = b.AddComponent<Marker>();

    EXPECT_EQ(a.GetComponentsInChildren<Marker>(), (std::vector<Marker*>{&ma, &mb, &md, &mc}));
    // Hides d as well, though d itself stays active. The searches below find the two only when
    // told to include inactive objects.
    b.SetActive(false);
    EXPECT_EQ(a.GetComponentsInChildren<Marker>(), (std::vector<Marker*>{&ma, &mc}));
    EXPECT_EQ(a.GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{&ma, &mb, &md, &mc}));
    EXPECT_EQ(world.FindObject("d"), nullptr);
    EXPECT_EQ(world.FindObject("d", true), &d);
    EXPECT_EQ(world.FindObject("c"), &c);
    EXPECT_EQ(world.FindComponent<Marker>(), &ma);
    // The search begins at d itself, so its own marker wins over those of b and a.
    EXPECT_EQ(d.GetComponentInParent<Marker>(), &md);
    // A path names one child per step, and the inactive b on the way does not block it.
    EXPECT_EQ(a.FindChild("b/d"), &d);
    EXPECT_EQ(a.FindChild("b/x"), nullptr);
}

struct Linked final : Component {
    WB_COMPONENT(Linked)
    Ref<GameObject> other;
    Ref<Marker> marker;
    std::shared_ptr<const std::string> asset;
    std::vector<Ref<Transform>> list;
    int number = 0;
    // Names each field to the visitor, whatever its kind: single handles, a shared asset, a list
    // of handles and a plain number.
    void Fields(FieldVisitor& v) override {
        v("other", other);
        v("marker", marker);
        v("asset", asset);
        v("list", list);
        v("number", number);
    }
};

TEST(InstantiateTest, ReferencesInsideTheCloneAreRemappedAndAssetsShared) {
    World world;
    GameObject& outside = world.CreateObject("outside");
    GameObject& root = world.CreateObject("root");
    GameObject& inner = world.CreateObject("inner", &root);
    Marker& innerMarker = inner.AddComponent<Marker>();
    Linked& link = root.AddComponent<Linked>();
    link.other = inner;
    link.marker = innerMarker;
    link.asset = std::make_shared<const std::string>("mesh");
    // One handle points into the tree being cloned and one out of it, so the list has to be
    // remapped item by item.
    link.list = {Ref<Transform>(inner.transform()), Ref<Transform>(outside.transform())};
    link.number = 7;

    GameObject& copy = world.Instantiate(root);
    Linked* copied = copy.GetComponent<Linked>();
    // An ASSERT, because the checks below dereference the pointer.
    ASSERT_NE(copied, nullptr);
    GameObject* copiedInner = copy.FindChild("inner");
    ASSERT_NE(copiedInner, nullptr);
    EXPECT_NE(copiedInner, &inner);
    EXPECT_EQ(copied->other.get(), copiedInner);
    EXPECT_EQ(copied->marker.get(), copiedInner->GetComponent<Marker>());
    // Compares the pointers, so a second string with equal text would not pass.
    EXPECT_EQ(copied->asset, link.asset) << "assets are shared, not copied";
    ASSERT_EQ(copied->list.size(), 2u);
    EXPECT_EQ(copied->list[0].get(), &copiedInner->transform());
    EXPECT_EQ(copied->list[1].get(), &outside.transform()) << "outside references stay";
    EXPECT_EQ(copied->number, 7);
}

}  // namespace
}  // namespace wb::test
