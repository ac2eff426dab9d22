/*
 * Runs Sequence coroutines on a Host component and checks in which frame each kind of wait
 * resumes. StartSequence runs the body up to its first wait at once; from then on World::Tick
 * moves it forward, so the tests count ticks to time a resume. A capturing lambda keeps its
 * captures in the lambda object and not in the coroutine frame, so such lambdas are held in locals
 * that outlive the ticks.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/support/fixed_step.h"

namespace wb::test {
namespace {

// Adds no behaviour; it is there to own the sequences.
struct Host final : Component {
    WB_COMPONENT(Host)
};

class SequenceTest : public ::testing::Test {
protected:
    World world;
    // Initialised in declaration order: the object needs the world, and the host below needs the
    // object.
    GameObject& object = world.CreateObject("host");
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> log;

    // Ticks until the predicate holds, returning the number of frames (or -1).
    template <class P>
    int FramesUntil(P done, int limit = 1000) {
        // Ticks before it checks, so 1 means the first frame after the call, even if the predicate
        // held already. The limit keeps a wait that never ends from hanging the test.
        for (int frame = 1; frame <= limit; ++frame) {
            world.Tick(kStep);
            if (done()) return frame;
        }
        return -1;
    }
};

TEST_F(SequenceTest, FirstStepRunsInsideTheStartCall) {
    // Captures nothing and takes the log as a parameter, since parameters are kept in the
    // coroutine frame across waits.
    auto seq = [](std::vector<std::string>& out) -> Sequence {
        out.push_back("first");
        co_await NextFrame{};
        out.push_back("second");
    };
    host.StartSequence(seq(log));
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    world.Tick(kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

// Frames after the start call at which a wait ends.
struct WaitCase {
    const char* name;
    float seconds;
    // Counts from 1 for the first tick after the start.
    int frame;
};

TEST_F(SequenceTest, ScaledWaitsResumeOnTheFirstFrameWhoseTimeReachesThem) {
    // At 64 steps a second, 0.3 s is 19.2 steps, so that wait ends on frame 20, and 1 s ends on
    // frame 64 exactly. A wait of zero still costs one frame.
    for (const WaitCase& c : {WaitCase{"zero", 0.0f, 1}, WaitCase{"one step", kStep, 1},
                              WaitCase{"0.3 s", 0.3f, 20}, WaitCase{"1 s", 1.0f, 64}}) {
        bool done = false;
        auto seq = [](float s, bool& flag) -> Sequence {
            co_await WaitSeconds{s};
            flag = true;
        };
        // The coroutine holds a reference to done, which lives for one pass of the loop, so the
        // sequence has to finish before the pass ends.
        host.StartSequence(seq(c.seconds, done));
        EXPECT_FALSE(done) << c.name;
        EXPECT_EQ(FramesUntil([&] { return done; }), c.frame) << c.name;
    }
}

TEST_F(SequenceTest, NestedSequenceResumesItsParentInTheFrameItEnds) {
    std::int64_t childEnd = -1, parentGoesOn = -1;
    auto child = [&]() -> Sequence {
        co_await WaitSeconds{0.1f};
        childEnd = world.time().frameCount;
    };
    auto parent = [&]() -> Sequence {
        co_await child();
        parentGoesOn = world.time().frameCount;
    };
    host.StartSequence(parent());
    FramesUntil([&] { return parentGoesOn >= 0; });
    // Rules out the case where neither side ran, as -1 equal to -1 would satisfy the next check.
    EXPECT_GT(childEnd, 0);
    EXPECT_EQ(parentGoesOn, childEnd);
}

TEST_F(SequenceTest, ChildThatNeverWaitsEndsWithinTheParentStep) {
    auto child = [&]() -> Sequence {
        log.push_back("child");
        co_return;
    };
    auto parent = [&]() -> Sequence {
        co_await child();
        log.push_back("parent");
    };
    // With no wait on the way, child and parent both run to their end inside this call, so no tick
    // is needed.
    host.StartSequence(parent());
    EXPECT_EQ(log, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(SequenceTest, SequencesStopWhenTheirOwnerIsDeactivatedOrDestroyed) {
    int ticks = 0;
    auto counter = [](int& n) -> Sequence {
        for (;;) {
            co_await NextFrame{};
            // Placed after the wait, so it counts resumed frames and the start itself adds
            // nothing.
            ++n;
        }
    };
    host.StartSequence(counter(ticks));
    world.Tick(kStep);
    EXPECT_EQ(ticks, 1);
    object.SetActive(false);
    world.Tick(kStep);
    EXPECT_EQ(ticks, 1);
    object.SetActive(true);
    world.Tick(kStep);
    EXPECT_EQ(ticks, 1) << "reactivation does not restart a stopped sequence";

    // The first sequence is gone for good, so a new one is started. It takes the count from 1 to 2
    // in the frame where the object is still alive, and the tick after that adds nothing.
    host.StartSequence(counter(ticks));
    world.Destroy(object);
    world.Tick(kStep);  // still alive this frame
    world.Tick(kStep);
    EXPECT_EQ(ticks, 2);
    // A stopped sequence must also leave the world's list, not merely stop counting.
    EXPECT_EQ(world.sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, ChildSequencesStopWithTheirParent) {
    GameObject& child = world.CreateObject("child", &object);
    Host& childHost = child.AddComponent<Host>();
    int ticks = 0;
    auto counter = [](int& n) -> Sequence {
        for (;;) {
            co_await NextFrame{};
            ++n;
        }
    };
    childHost.StartSequence(counter(ticks));
    // Only the parent is switched off, yet the child's sequence stops before its first resume,
    // which leaves the count at 0.
    object.SetActive(false);
    world.Tick(kStep);
    EXPECT_EQ(ticks, 0);
}

TEST_F(SequenceTest, TimeScaleZeroFreezesScaledWaitsButNotRealTimeOnes) {
    bool scaled = false, real = false;
    auto waitScaled = [](bool& f) -> Sequence {
        co_await WaitSeconds{0.25f};
        f = true;
    };
    auto waitReal = [](bool& f) -> Sequence {
        co_await WaitRealSeconds{0.25f};
        f = true;
    };
    host.StartSequence(waitScaled(scaled));
    host.StartSequence(waitReal(real));
    world.SetTimeScale(0);
    // 32 frames are 0.5 s of real time at 64 steps a second, twice the real wait, while scaled
    // time stands still.
    for (int i = 0; i < 32; ++i) world.Tick(kStep);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    world.SetTimeScale(1);
    // The frozen frames count for nothing, so the whole wait is still due: 0.25 * 64 = 16 frames.
    EXPECT_EQ(FramesUntil([&] { return scaled; }), 16);
}

TEST_F(SequenceTest, StoppingASequenceFromInsideItselfEndsItAtItsNextWait) {
    // Filled only when StartSequence returns, which is after the first step has run. The body must
    // therefore pass a wait before it uses the handle.
    SequenceHandle handle;
    auto self = [&]() -> Sequence {
        log.push_back("a");
        co_await NextFrame{};
        host.StopSequence(handle);
        // Still logged, because stopping does not cut the current step short.
        log.push_back("b");
        co_await NextFrame{};
        log.push_back("never");
    };
    handle = host.StartSequence(self());
    world.Tick(kStep);
    // Would log "never" if the stop had not taken hold at the second wait.
    world.Tick(kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(handle.running());
}

TEST_F(SequenceTest, WaitUntilChecksOncePerFrameFromTheNextFrame) {
    int checks = 0;
    bool open = false, done = false;
    auto seq = [&]() -> Sequence {
        co_await WaitUntil{[&] {
            ++checks;
            return open;
        }};
        done = true;
    };
    host.StartSequence(seq());
    // The start call only reaches the wait and does not ask the predicate. The two ticks below
    // then give one check each.
    EXPECT_EQ(checks, 0);
    world.Tick(kStep);
    world.Tick(kStep);
    EXPECT_EQ(checks, 2);
    open = true;
    world.Tick(kStep);
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, EndOfFrameResumesAfterTheLatePass) {
    std::int64_t at = -1;
    auto seq = [&]() -> Sequence {
        co_await EndOfFrame{};
        at = world.time().frameCount;
    };
    // Brings the frame count to 1, so the expected 2 means that the wait ends within the very next
    // tick and not one later.
    world.Tick(kStep);
    host.StartSequence(seq());
    world.Tick(kStep);
    EXPECT_EQ(at, 2);
}

}  // namespace
}  // namespace wb::test
