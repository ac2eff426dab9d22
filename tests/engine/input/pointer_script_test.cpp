/*
 * Replays scripted pointer gestures and compares what a reader of Pointer sees on successive
 * frames. The Play helper ticks a World that owns the Pointer and stores an edge code and position
 * after each tick. The last test feeds a bare Pointer by hand, so the pushed events stay queued
 * and can be counted.
 */
#include "engine/input/pointer_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/pointer.h"

namespace wb {
namespace {

struct FrameState {
    std::string edges;
    vec2 position;
};

// Runs the script through Pointer::Play and records every frame.
std::vector<FrameState> Play(PointerScript script, int frames) {
    World world;
    Pointer& pointer = world.AddService<Pointer>();
    pointer.Play(std::move(script));
    std::vector<FrameState> out;
    for (int i = 0; i < frames; ++i) {
        world.Tick(1.0f / 64.0f);
        std::string e;
        if (pointer.pressedThisFrame()) e += 'P';
        if (pointer.held()) e += 'H';
        if (pointer.releasedThisFrame()) e += 'R';
        out.push_back({e.empty() ? "-" : e, pointer.position()});
    }
    return out;
}

TEST(PointerScriptTest, DragMovesInEqualStepsAndLandsOnTarget) {
    // One press frame, four drag frames and one release frame make six; the seventh shows that the
    // pointer then goes idle.
    const auto frames = Play(PointerScript().PressAt({0, 0}).DragTo({100, 50}, 4).Release(), 7);
    ASSERT_EQ(frames.size(), 7u);
    EXPECT_EQ(frames[0].edges, "PH");
    // Step i of 4 lies i/4 of the way along, so the first is (100/4, 50/4) = (25, 12.5) and the
    // last is the target itself.
    const vec2 expected[] = {{25, 12.5f}, {50, 25}, {75, 37.5f}, {100, 50}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(frames[1 + i].edges, "H");
        EXPECT_FLOAT_EQ(frames[1 + i].position.x, expected[i].x);
        EXPECT_FLOAT_EQ(frames[1 + i].position.y, expected[i].y);
    }
    EXPECT_EQ(frames[5].edges, "R");
    EXPECT_EQ(frames[5].position, vec2(100, 50));
    EXPECT_EQ(frames[6].edges, "-");
}

TEST(PointerScriptTest, TapHoldsForTheGivenFrames) {
    struct Case {
        int hold;
        std::vector<std::string> edges;
    };
    // The press frame counts towards the hold: 1 gives PH and then R, 3 gives PH and two more H
    // frames before R.
    const Case cases[] = {
        {1, {"PH", "R", "-"}},
        {3, {"PH", "H", "H", "R", "-"}},
    };
    for (const Case& c : cases) {
        const auto frames = Play(PointerScript().Tap({7, 8}, c.hold), static_cast<int>(c.edges.size()));
        std::vector<std::string> got;
        for (const auto& f : frames) got.push_back(f.edges);
        EXPECT_EQ(got, c.edges) << "hold " << c.hold;
    }
}

TEST(PointerScriptTest, FeedReportsDone) {
    Pointer pointer;
    PointerScript script = PointerScript().PressAt({1, 1}).Hold(1).Release();
    EXPECT_EQ(script.frameCount(), 3u);
    int fed = 0;
    while (script.Feed(pointer)) ++fed;
    EXPECT_EQ(fed, 3);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(pointer.pendingEvents(), 2u);  // the hold frame pushes nothing
}

}  // namespace
}  // namespace wb
