/*
 * Checks which contact callbacks a listener receives, in what order and about which other object.
 * The tests place colliders that overlap, move or fall, attach a ContactLog to the objects of
 * interest and compare the strings it gathers. Where timing matters, Run steps the world one frame
 * at a time and gives one entry per frame; elsewhere the log piles up over several frames and is
 * read at the end. Contacts are expected only when at least one side belongs to a Rigidbody.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/contact_listener.h"
#include "physics_fixture.h"

namespace wb::test {
namespace {

// Writes every call it gets as "Kind:OtherName".
class ContactLog final : public Component, public ContactListener {
    WB_COMPONENT(ContactLog)
    void OnTriggerEnter(Collider& o) override { Add("TriggerEnter", o); }
    void OnTriggerStay(Collider& o) override { Add("TriggerStay", o); }
    void OnTriggerExit(Collider& o) override { Add("TriggerExit", o); }
    void OnCollisionEnter(const Collision& c) override {
        Add("CollisionEnter", c);
        // Copied after Add, so an onCall hook runs before lastEnter changes. A later enter
        // overwrites it.
        lastEnter = c;
    }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c); }

    std::vector<std::string> calls;
    Collision lastEnter;
    // Run on the next call, once.
    std::function<void()> onCall;

private:
    void Add(const char* kind, const Collider& o) { Record(std::string(kind) + ":" + o.gameObject().name()); }
    void Add(const char* kind, const Collision& c) {
        Record(std::string(kind) + ":" + (c.collider ? c.collider->gameObject().name() : "?"));
    }
    // Stores the call before running the hook, so the call that triggers the hook is still in the
    // log. The exchange empties onCall first, which keeps the hook from running again if it causes
    // further callbacks.
    void Record(std::string s) {
        calls.push_back(std::move(s));
        if (auto f = std::exchange(onCall, nullptr)) f();
    }
};

// Calls of one frame each, compressed: "Kind:Other" or "-" for none.
class ContactTest : public PhysicsTest {
protected:
    // Runs before(i), then clears the log, then ticks once, so an entry holds only what that tick
    // reported. Several calls in one frame are joined by a space, which makes an unexpected extra
    // callback show up in the comparison. Only the log passed in is cleared; others keep their
    // whole history.
    std::vector<std::string> Run(ContactLog& log, int frames, const std::function<void(int)>& before) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            before(i);
            log.calls.clear();
            Frames(1);
            std::string s;
            for (const auto& c : log.calls) s += (s.empty() ? "" : " ") + c;
            out.push_back(s.empty() ? "-" : s);
        }
        return out;
    }
};

TEST_F(ContactTest, TriggerEnterOnceThenStayEveryStepUntilExit) {
    BoxCollider& zone = Box("Zone", {0, 0, 0}, vec3(2));
    zone.SetTrigger(true);
    ContactLog& zoneLog = zone.gameObject().AddComponent<ContactLog>();
    GameObject& mover = Object("Mover", {-5, 0, 0});
    mover.AddComponent<BoxCollider>().SetSize(vec3(0.5f));
    Rigidbody& body = Body(mover, 1, false);
    // Kinematic, so the positions written below decide where it is, not forces.
    body.SetKinematic(true);
    ContactLog& moverLog = mover.AddComponent<ContactLog>();

    // x: -5 (out), -1 (in), 0 (in), 0.5 (in), 5 (out), 5 (out)
    const float xs[] = {-5, -1, 0, 0.5f, 5, 5};
    // The zone spans -1 to 1 and the mover reaches 0.25 to each side, so they overlap while |x| is
    // below 1.25: -1, 0 and 0.5 are in, -5 and 5 are out.
    const auto got = Run(zoneLog, 6, [&](int i) { mover.transform().SetPosition({xs[i], 0, 0}); });
    const std::vector<std::string> expected = {
        "-", "TriggerEnter:Mover", "TriggerStay:Mover", "TriggerStay:Mover", "TriggerExit:Mover", "-"};
    EXPECT_EQ(got, expected);
    // The other side hears the same, about the zone.
    EXPECT_EQ(moverLog.calls, (std::vector<std::string>{"TriggerEnter:Zone", "TriggerStay:Zone",
                                                        "TriggerStay:Zone", "TriggerExit:Zone"}));
}

// The sphere sits on a child without a Rigidbody, so it belongs to the body on Root. Both Part and
// Root hear about the zone, while the zone hears the name of the collider's own object, Part, and
// not Root.
TEST_F(ContactTest, BothSidesAndTheBodysObjectHear) {
    BoxCollider& zone = Box("Zone", {0, 0, 0}, vec3(2));
    zone.SetTrigger(true);
    GameObject& root = Object("Root", {0, 0, 0});
    Rigidbody& body = Body(root, 1, false);
    body.SetKinematic(true);
    ContactLog& rootLog = root.AddComponent<ContactLog>();
    GameObject& part = Object("Part", {0, 0, 0}, &root);
    part.AddComponent<SphereCollider>();
    ContactLog& partLog = part.AddComponent<ContactLog>();
    ContactLog& zoneLog = zone.gameObject().AddComponent<ContactLog>();
    Frames(2);
    EXPECT_EQ(zoneLog.calls, (std::vector<std::string>{"TriggerEnter:Part", "TriggerStay:Part"}));
    EXPECT_EQ(partLog.calls, (std::vector<std::string>{"TriggerEnter:Zone", "TriggerStay:Zone"}));
    EXPECT_EQ(rootLog.calls, (std::vector<std::string>{"TriggerEnter:Zone", "TriggerStay:Zone"}));
}

// The two boxes overlap completely, but neither has a Rigidbody, so no step may report them.
TEST_F(ContactTest, StaticTriggerAndStaticColliderNeverMeet) {
    BoxCollider& zone = Box("Zone", {0, 0, 0}, vec3(2));
    zone.SetTrigger(true);
    ContactLog& log = zone.gameObject().AddComponent<ContactLog>();
    Box("Wall", {0, 0, 0});
    Frames(3);
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(ContactTest, DisablingAColliderEndsTheContact) {
    BoxCollider& zone = Box("Zone", {0, 0, 0}, vec3(2));
    zone.SetTrigger(true);
    ContactLog& log = zone.gameObject().AddComponent<ContactLog>();
    GameObject& mover = Object("Mover", {0, 0, 0});
    BoxCollider& moverBox = mover.AddComponent<BoxCollider>();
    Body(mover, 1, false).SetKinematic(true);
    // The collider is switched off before the third tick, and the exit arrives in that same frame.
    // It still names the mover, which is disabled but not destroyed.
    const auto got = Run(log, 4, [&](int i) {
        if (i == 2) moverBox.SetEnabled(false);
    });
    EXPECT_EQ(
        got, (std::vector<std::string>{"TriggerEnter:Mover", "TriggerStay:Mover", "TriggerExit:Mover", "-"}));
}

TEST_F(ContactTest, DestroyedOtherSideIsNotReported) {
    BoxCollider& zone = Box("Zone", {0, 0, 0}, vec3(2));
    zone.SetTrigger(true);
    ContactLog& log = zone.gameObject().AddComponent<ContactLog>();
    GameObject& mover = Object("Mover", {0, 0, 0});
    mover.AddComponent<BoxCollider>();
    Body(mover, 1, false).SetKinematic(true);
    // The listener destroys the mover in its first call; the stay of the
    // next step must not reach a freed collider.
    log.onCall = [&] { world.Destroy(mover); };
    const auto got = Run(log, 3, [](int) {});
    // Neither a stay nor an exit follows the enter, unlike with a collider that is merely
    // disabled.
    EXPECT_EQ(got, (std::vector<std::string>{"TriggerEnter:Mover", "-", "-"}));
}

TEST_F(ContactTest, FallingBoxCollidesWithTheFloor) {
    BoxCollider& floor = Box("Floor", {0, 0, 0}, {10, 1, 10});
    ContactLog& floorLog = floor.gameObject().AddComponent<ContactLog>();
    GameObject& crate = Object("Crate", {0, 2, 0});
    crate.AddComponent<BoxCollider>();
    Body(crate, 2);
    ContactLog& crateLog = crate.AddComponent<ContactLog>();
    // The crate's underside starts at 1.5 and the floor's top is at 0.5, so it lands after about
    // 0.45 s. The 120 frames, 1.875 s, leave time to settle.
    Frames(120);
    ASSERT_FALSE(crateLog.calls.empty());
    EXPECT_EQ(crateLog.calls.front(), "CollisionEnter:Floor");
    EXPECT_EQ(floorLog.calls.front(), "CollisionEnter:Crate");
    EXPECT_EQ(crateLog.calls.back(), "CollisionStay:Floor");
    // Seen from the crate, the floor pushes up.
    const Collision& c = crateLog.lastEnter;
    ASSERT_FALSE(c.contacts.empty());
    for (const ContactPoint& p : c.contacts) {
        ExpectNear(p.normal, {0, 1, 0}, 1e-3f);
        EXPECT_NEAR(p.point.y, 0.5f, 0.05f);  // it has sunk in a little as it arrives
        EXPECT_EQ(p.otherCollider.get(), &floor);
    }
    EXPECT_GT(c.impulse.y, 0.0f);
    // A fall of 1 unit gives about sqrt(2 * 9.81 * 1) = 4.4 units per second, well over the bound.
    EXPECT_GT(c.relativeVelocity.y, 3.0f);  // the floor, seen from the falling crate, comes up
    ExpectNear(crate.transform().position(), {0, 1, 0}, 0.02f);
}

}  // namespace
}  // namespace wb::test
