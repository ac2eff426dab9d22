/*
 * Checks which component hooks run, how often and in what order. Each test attaches Recorders to
 * objects in a fresh world and then activates, disables, destroys or ticks; each hook appends a
 * line such as "x.start" to the Journal service, which is compared whole or filtered through Only.
 * The journal keeps growing, so a test that looks at one phase clears it first.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "recorder.h"

namespace wb::test {
namespace {

using Lines = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    World world;
    // Must stay declared after world, which it is created in. It also has to exist before the
    // first Add, since a Recorder that finds no journal notes nothing.
    Journal& journal = world.AddService<Journal>();

    // The label is set before adding, as creation hooks may run at once.
    Recorder& Add(GameObject& o, std::string label) {
        auto r = std::make_unique<Recorder>();
        r->label = std::move(label);
        // Ownership passes to the object. The cast back relies on AddComponent returning the
        // component it was given.
        return static_cast<Recorder&>(o.AddComponent(std::move(r)));
    }
    // Keeps only the lines of one hook.
    Lines Only(const std::string& hook) const {
        // Matches the end of the line, so "create" keeps "a1.create". The size test stops the
        // start offset from wrapping below zero on short lines. No hook name of the recorder is
        // the end of another, so leaving out the dot mixes nothing up.
        Lines out;
        for (const auto& l : journal.lines)
            if (l.size() > hook.size() && l.compare(l.size() - hook.size(), hook.size(), hook) == 0)
                out.push_back(l);
        return out;
    }
};

// Builds  root[a1,a2] -> child[b] -> grandchild[c] ; root -> off(inactive)[d] -> under[e]
// as a prototype, then instantiates it.
TEST_F(LifecycleTest, CreationHooksRunDepthFirstParentFirstAndInactivePartsWaitForActivation) {
    auto proto = world.CreatePrototype("root");
    Add(*proto, "a1");
    Add(*proto, "a2");
    auto child = world.CreatePrototype("child");
    Add(*child, "b");
    auto grandchild = world.CreatePrototype("grandchild");
    Add(*grandchild, "c");
    // The tree is put together from the bottom up. Each adoption moves the child into its parent
    // and leaves the local pointer empty, so a part must be complete before it is handed over.
    child->AdoptChild(std::move(grandchild));
    proto->AdoptChild(std::move(child));
    auto off = world.CreatePrototype("off");
    // Set on the prototype so that the clone starts inactive here. The object holding e is active
    // itself, but it still waits because its parent is not.
    off->SetActive(false);
    Add(*off, "d");
    auto under = world.CreatePrototype("under");
    Add(*under, "e");
    off->AdoptChild(std::move(under));
    proto->AdoptChild(std::move(off));
    EXPECT_TRUE(journal.lines.empty()) << "prototypes run no hooks";

    GameObject& instance = world.Instantiate(*proto);
    EXPECT_EQ(Only("create"), (Lines{"a1.create", "a2.create", "b.create", "c.create"}));
    // Each component is created, then enabled, before the next one.
    EXPECT_EQ((Lines{journal.lines.begin(), journal.lines.begin() + 4}),
              (Lines{"a1.create", "a1.enable", "a2.create", "a2.enable"}));

    journal.lines.clear();
    instance.FindChild("off")->SetActive(true);
    // Only "off" was switched, yet e wakes as well, after d, because the parent comes first here
    // too.
    EXPECT_EQ(journal.lines, (Lines{"d.create", "d.enable", "e.create", "e.enable"}));

    journal.lines.clear();
    instance.FindChild("off")->SetActive(false);
    instance.FindChild("off")->SetActive(true);
    EXPECT_EQ(Only("create"), Lines{}) << "creation runs once";
    EXPECT_EQ(Only("enable"), (Lines{"d.enable", "e.enable"}));
}

TEST_F(LifecycleTest, FirstFrameHookRunsOnceBeforeFirstUpdate) {
    GameObject& o = world.CreateObject("o");
    Add(o, "x");
    world.Tick(1.0f / 64);
    world.Tick(1.0f / 64);
    // Create and enable come from Add, before any tick. The first tick adds start and update, the
    // second only update.
    EXPECT_EQ(journal.lines, (Lines{"x.create", "x.enable", "x.start", "x.update", "x.update"}));
}

TEST_F(LifecycleTest, FirstFrameHookIsSkippedForObjectDestroyedBeforeItsFirstFrame) {
    GameObject& o = world.CreateObject("o");
    Add(o, "x");
    // Create and enable have run by now, and this call only marks the object. The first tick
    // therefore still meets it, and must pass it over without a start.
    world.Destroy(o);
    world.Tick(1.0f / 64);  // the destroy is carried out at the end of this frame
    world.Tick(1.0f / 64);
    EXPECT_EQ(Only("start"), Lines{});
    EXPECT_EQ(Only("destroy"), Lines{"x.destroy"});
}

TEST_F(LifecycleTest, DisabledComponentStartsWhenFirstEnabled) {
    GameObject& o = world.CreateObject("o");
    Recorder& r = Add(o, "x");
    // Add has already run create and enable, so it is only start that is held back until a tick
    // finds the component enabled.
    r.SetEnabled(false);
    world.Tick(1.0f / 64);
    EXPECT_EQ(Only("start"), Lines{});
    r.SetEnabled(true);
    world.Tick(1.0f / 64);
    EXPECT_EQ(Only("start"), Lines{"x.start"});
    EXPECT_EQ(Only("update"), Lines{"x.update"});
}

TEST_F(LifecycleTest, DestroyTakesTheSubtreeAtTheEndOfTheFrame) {
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent);
    Add(child, "c");
    // The plain references dangle once the destroy is carried out, so the later checks go through
    // handles.
    Ref<GameObject> parentRef(parent), childRef(child);
    world.Tick(1.0f / 64);
    world.Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the frame ends";
    EXPECT_TRUE(parent.isDestroying());
    world.Tick(1.0f / 64);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Only("disable"), Lines{"c.disable"});
    EXPECT_EQ(Only("destroy"), Lines{"c.destroy"});
}

// Does not override OnUpdate, which makes it the kind of component the frame loop drops.
struct Plain final : Component {
    WB_COMPONENT(Plain)
};

TEST_F(LifecycleTest, ComponentsThatNeverOverrideUpdateLeaveTheFrameLoop) {
    GameObject& o = world.CreateObject("o");
    o.AddComponent<Plain>();
    Add(o, "x");
    for (int i = 0; i < 3; ++i) world.Tick(1.0f / 64);
    EXPECT_EQ(Only("update").size(), 3u);
}

TEST_F(LifecycleTest, HidingAComponentThatLeftTheFrameLoopKeepsEveryOtherOneUpdating) {
    GameObject& quiet = world.CreateObject("quiet");
    quiet.AddComponent<Plain>();
    GameObject& busy = world.CreateObject("busy");
    Add(busy, "b");
    world.Tick(1.0f / 64);  // the plain one leaves the loop; the recorder moves into its slot
    // The slot that the plain component once had now belongs to the recorder. Taking out whatever
    // sits there would silently stop b's updates.
    quiet.SetActive(false);
    // Drops the update line of the first tick, so the count below covers exactly the three ticks
    // that follow.
    journal.lines.clear();
    for (int i = 0; i < 3; ++i) world.Tick(1.0f / 64);
    EXPECT_EQ(Only("update").size(), 3u);
}

}  // namespace
}  // namespace wb::test
