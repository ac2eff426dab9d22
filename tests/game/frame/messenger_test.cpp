/*
 * Exercises a process-wide table that maps event names to listeners, where argument and return
 * types are part of what must match. Tests register callbacks bound to small target objects,
 * broadcast, and compare what the targets wrote down. A listener is removed by passing an equal
 * callback, usually built anew from the same target and method, so no handle has to be kept.
 * Because the table outlives a test, whatever a test adds must be gone by its end, and the
 * fixture's teardown checks this.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/frame/game_event.h"
#include "game/frame/messenger.h"

namespace wb::test {
namespace {

// Writes its name into a shared list when called.
struct Probe {
    std::string name;
    // Not owned. Probes of one test point at the same list, so it records the order across them.
    std::vector<std::string>* calls;
    void Hit() { calls->push_back(name); }
    // Notes the call like Hit but returns an int, which gives the tests a listener on the same
    // target with another signature.
    int Value() {
        calls->push_back(name);
        return static_cast<int>(name.size());
    }
};

// A listener target whose lifetime belongs to its game object, unlike the probes, which live on
// the test's stack.
class Hearing final : public Component {
    WB_COMPONENT(Hearing)
    int heard = 0;
    void Hear() { ++heard; }
};

// Every test uses its own event name; the table lives for the process.
class MessengerTest : public ::testing::Test {
protected:
    // Gives for example "test.FreeFunctionsCompareByFunction". It works only while a test is
    // running, since GoogleTest has no current test otherwise.
    std::string Event() const {
        return std::string("test.") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    // Relies on the entry disappearing with its last listener, so one forgotten RemoveListener is
    // enough to fail here.
    void TearDown() override {
        EXPECT_FALSE(MessengerInternal::HasEntry(Event())) << "listeners left behind";
    }

    std::vector<std::string> calls;
};

TEST_F(MessengerTest, ListenersRunInTheOrderTheyWereAdded) {
    Probe a{"A", &calls}, b{"B", &calls};
    Messenger<>::AddListener(Event(), Listener<void()>(a, &Probe::Hit));
    Messenger<>::AddListener(Event(), Listener<void()>(b, &Probe::Hit));
    Messenger<>::Broadcast(Event());
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    Messenger<>::RemoveListener(Event(), Listener<void()>(a, &Probe::Hit));
    Messenger<>::RemoveListener(Event(), Listener<void()>(b, &Probe::Hit));
}

TEST_F(MessengerTest, AListenerAddedTwiceAndRemovedOnceIsCalledOnce) {
    Probe a{"A", &calls};
    // Equal listeners are not merged. Two additions minus one removal leave one registration,
    // hence a single "A" from the broadcast.
    Messenger<>::AddListener(Event(), Listener<void()>(a, &Probe::Hit));
    Messenger<>::AddListener(Event(), Listener<void()>(a, &Probe::Hit));
    // A new callback for the same object and method finds the registered one.
    Messenger<>::RemoveListener(Event(), Listener<void()>(a, &Probe::Hit));
    Messenger<>::Broadcast(Event());
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    Messenger<>::RemoveListener(Event(), Listener<void()>(a, &Probe::Hit));
}

TEST_F(MessengerTest, RemovalFindsOnlyTheSameTargetAndMethod) {
    Probe a{"A", &calls}, b{"B", &calls};
    // Each of the three removals below differs from this registration in just one respect, and
    // none may take it away.
    Messenger<>::AddListener(Event(), Listener<void()>(a, &Probe::Hit));
    Messenger<>::RemoveListener(Event(), Listener<void()>(b, &Probe::Hit));   // other target
    // This form identifies the method by a text. The text "Hit" does not equal the member pointer
    // &Probe::Hit, although the names agree.
    Messenger<>::RemoveListener(Event(), Listener<void()>(a, "Hit", [] {}));  // other kind of method
    Messenger<>::RemoveListener(Event(), Listener<int()>(a, &Probe::Value));  // other signature
    EXPECT_EQ(MessengerInternal::ListenerCount(Event()), 1u);
    Messenger<>::RemoveListener(Event(), Listener<void()>(a, &Probe::Hit));
}

TEST_F(MessengerTest, RemovingTheLastListenerDropsTheEntry) {
    Probe a{"A", &calls};
    Messenger<>::AddListener(Event(), Listener<void()>(a, &Probe::Hit));
    EXPECT_TRUE(MessengerInternal::HasEntry(Event()));
    Messenger<>::RemoveListener(Event(), Listener<void()>(a, &Probe::Hit));
    EXPECT_FALSE(MessengerInternal::HasEntry(Event()));
    // With the entry gone, both the default mode and the lenient one must return without calling
    // anyone.
    Messenger<>::Broadcast(Event());
    Messenger<>::Broadcast(Event(), MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessengerTest, RemovingWhatIsNotThereChangesNothing) {
    Probe a{"A", &calls};
    // Removing under an unknown event must not create an empty entry as a side effect.
    Messenger<>::RemoveListener(Event(), Listener<void()>(a, &Probe::Hit));
    EXPECT_FALSE(MessengerInternal::HasEntry(Event()));
    // Broadcasts without listeners do nothing in either mode.
    Messenger<>::Broadcast(Event(), MessengerMode::REQUIRE_LISTENER);
    // The event has no entry, so there is no signature to clash with and the int argument is
    // simply dropped.
    Messenger<int>::Broadcast(Event(), 3, MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessengerTest, AListenerThatRemovesItselfIsCalledInThatBroadcastOnly) {
    const std::string event = Event();
    Probe b{"B", &calls};
    int selfCalls = 0;
    struct Self {
        int* count;
        std::string event;
        void Run() {
            ++*count;
            // Builds a callback equal to the one being run: same object, same method. The
            // listener's own registration is taken off while the broadcast is still under way.
            Messenger<>::RemoveListener(event, Listener<void()>(*this, &Self::Run));
        }
    } self{&selfCalls, event};
    Messenger<>::AddListener(event, Listener<void()>(self, &Self::Run));
    Messenger<>::AddListener(event, Listener<void()>(b, &Probe::Hit));
    // The first broadcast calls self and then B, the second only B. Removing the first listener
    // mid-run must not make the loop skip the one behind it.
    Messenger<>::Broadcast(event);
    Messenger<>::Broadcast(event);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "B"}));
    Messenger<>::RemoveListener(event, Listener<void()>(b, &Probe::Hit));
}

TEST_F(MessengerTest, AListenerRemovedDuringABroadcastStillRunsLaterInIt) {
    const std::string event = Event();
    Probe b{"B", &calls};
    struct Remover {
        std::string event;
        Probe* victim;
        // Runs in both broadcasts. The second time the victim is already gone and the removal has
        // no effect.
        void Run() { Messenger<>::RemoveListener(event, Listener<void()>(*victim, &Probe::Hit)); }
    } remover{event, &b};
    Messenger<>::AddListener(event, Listener<void()>(remover, &Remover::Run));
    Messenger<>::AddListener(event, Listener<void()>(b, &Probe::Hit));
    // The remover runs first, yet B is still called: a broadcast goes through the listeners that
    // were present when it began.
    Messenger<>::Broadcast(event);
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
    Messenger<>::Broadcast(event);
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
    Messenger<>::RemoveListener(event, Listener<void()>(remover, &Remover::Run));
}

TEST_F(MessengerTest, AListenerAddedDuringABroadcastRunsFromTheNextOne) {
    const std::string event = Event();
    Probe late{"late", &calls};
    struct Adder {
        std::string event;
        Probe* late;
        // Without this flag each broadcast would add another registration, and the single removal
        // at the end would leave some behind.
        bool done = false;
        void Run() {
            if (done) return;
            done = true;
            Messenger<>::AddListener(event, Listener<void()>(*late, &Probe::Hit));
        }
    } adder{event, &late};
    Messenger<>::AddListener(event, Listener<void()>(adder, &Adder::Run));
    // The new listener joins the table during this call but is not run by it, so the list stays
    // empty until the next broadcast.
    Messenger<>::Broadcast(event);
    EXPECT_TRUE(calls.empty());
    Messenger<>::Broadcast(event);
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
    Messenger<>::RemoveListener(event, Listener<void()>(adder, &Adder::Run));
    Messenger<>::RemoveListener(event, Listener<void()>(late, &Probe::Hit));
}

TEST_F(MessengerTest, EachResultReachesTheResultCallbackRightAfterItsListener) {
    const std::string event = Event();
    std::vector<std::string> journal;
    // Identity here is the journal object plus the text, not the lambda. Calling make(2) twice
    // therefore gives equal listeners, which the removal at the end uses, while 1, 2 and 3 stay
    // distinct.
    auto make = [&](int value) {
        return Listener<int(int)>(journal, "returns " + std::to_string(value), [&journal, value](int base) {
            journal.push_back("listener " + std::to_string(value));
            return base + value;
        });
    };
    for (int v : {1, 2, 3}) Messenger<int>::AddListener(event, make(v));
    // The explicit int is the listeners' return type. With base 0 the results are 0 + 1, 0 + 2 and
    // 0 + 3, and each is delivered before the next listener runs.
    Messenger<int>::Broadcast<int>(
        event, 0, [&](int result) { journal.push_back("result " + std::to_string(result)); });
    EXPECT_EQ(journal, (std::vector<std::string>{"listener 1", "result 1", "listener 2", "result 2",
                                                 "listener 3", "result 3"}));
    for (int v : {1, 2, 3}) Messenger<int>::RemoveListener(event, make(v));
}

TEST_F(MessengerTest, ThreeArgumentsReachEveryListener) {
    const std::string event = Event();
    std::vector<std::string> seen;
    auto listener =
        Listener<void(int, std::string, float)>(seen, "join", [&seen](int i, std::string s, float f) {
            seen.push_back(std::to_string(i) + s + std::to_string(f));
        });
    Messenger<int, std::string, float>::AddListener(event, listener);
    Messenger<int, std::string, float>::Broadcast(event, 7, "x", 0.5f);
    // std::to_string prints a float with six decimals, so 7, "x" and 0.5 join to "7x0.500000".
    EXPECT_EQ(seen, (std::vector<std::string>{"7x0.500000"}));
    Messenger<int, std::string, float>::RemoveListener(event, listener);
}

TEST_F(MessengerTest, AListenerOfAnotherSignatureIsRefused) {
    const std::string event = Event();
    Probe a{"A", &calls};
    int ints = 0;
    auto intListener = Listener<void(int)>(ints, "count", [&ints](int) { ++ints; });
    // The first listener fixes the event's signature as void(). The next two additions differ in
    // the argument and in the return type, and both report false.
    ASSERT_TRUE(Messenger<>::AddListener(event, Listener<void()>(a, &Probe::Hit)));
    EXPECT_FALSE(Messenger<int>::AddListener(event, intListener));
    EXPECT_FALSE(Messenger<>::AddListener(event, Listener<int()>(a, &Probe::Value)));
    // Broadcasts of a different signature call nobody, not even the listener that is registered.
    Messenger<int>::Broadcast(event, 1);
    Messenger<>::Broadcast<int>(event, [](int) { ADD_FAILURE() << "no listener returns a value"; });
    EXPECT_EQ(ints, 0);
    EXPECT_TRUE(calls.empty());
    // The refused calls have left the original registration intact.
    Messenger<>::Broadcast(event);
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    Messenger<>::RemoveListener(event, Listener<void()>(a, &Probe::Hit));
}

TEST_F(MessengerTest, AListenerOnADestroyedObjectIsSkippedAndDropped) {
    const std::string event = Event();
    World world;
    GameObject& object = world.CreateObject("effect");
    Hearing& hearing = object.AddComponent<Hearing>();
    Probe b{"B", &calls};
    Messenger<>::AddListener(event, Listener<void()>(hearing, &Hearing::Hear));
    Messenger<>::AddListener(event, Listener<void()>(b, &Probe::Hit));
    Messenger<>::Broadcast(event);
    // Read before the object is destroyed; after the tick below this reference is dangling.
    EXPECT_EQ(hearing.heard, 1);
    world.Destroy(object);
    // Destroy only marks the object. The tick ends the frame and actually frees the component.
    world.Tick(1.0f / 64);
    Messenger<>::Broadcast(event);  // must not touch the freed component
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "B"}));
    // Two listeners were added and one is left, so the dead one was dropped without a
    // RemoveListener call, and teardown still finds nothing.
    EXPECT_EQ(MessengerInternal::ListenerCount(event), 1u);
    Messenger<>::RemoveListener(event, Listener<void()>(b, &Probe::Hit));
}

TEST_F(MessengerTest, FreeFunctionsCompareByFunction) {
    // Static because member functions of a local struct cannot use the test's ordinary variables.
    // It is reset on the next line since it would keep its value if the test were repeated in one
    // process.
    static int hits = 0;
    hits = 0;
    struct F {
        // One adds 1 and Two adds 10, so the total tells which of them ran: 10 means only Two, 11
        // would mean both.
        static void One() { ++hits; }
        static void Two() { hits += 10; }
    };
    Messenger<>::AddListener(Event(), Listener<void()>(&F::One));
    Messenger<>::AddListener(Event(), Listener<void()>(&F::Two));
    Messenger<>::RemoveListener(Event(), Listener<void()>(&F::One));
    Messenger<>::Broadcast(Event());
    EXPECT_EQ(hits, 10);
    Messenger<>::RemoveListener(Event(), Listener<void()>(&F::Two));
}

}  // namespace
}  // namespace wb::test
