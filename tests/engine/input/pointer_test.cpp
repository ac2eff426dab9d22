/*
 * Queues presses, moves and releases on a Pointer, advances it frame by frame and checks the edge
 * code and position that result. The fixture advances through World::Tick, while the last test
 * calls AdvanceFrame directly on a Pointer with no world. Events must be pushed before the frame
 * that should show them, and a frame takes in at most one change between held and not held,
 * leaving later ones queued.
 */
#include "engine/input/pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace wb {
namespace {

constexpr float kStep = 1.0f / 64.0f;

// One frame's state, as a short code: P pressed, H held, R released.
std::string Edges(const Pointer& p) {
    std::string s;
    if (p.pressedThisFrame()) s += 'P';
    if (p.held()) s += 'H';
    if (p.releasedThisFrame()) s += 'R';
    return s.empty() ? "-" : s;
}

// The world must be declared before the reference, because members initialise in declaration order
// and the pointer is created inside that world.
class PointerTest : public ::testing::Test {
protected:
    std::string Frame() {
        world.Tick(kStep);
        return Edges(pointer);
    }
    World world;
    Pointer& pointer = world.AddService<Pointer>();
};

TEST_F(PointerTest, PressHoldRelease) {
    pointer.PushPress({10, 20});
    EXPECT_EQ(Frame(), "PH");
    EXPECT_EQ(pointer.position(), vec2(10, 20));
    EXPECT_EQ(Frame(), "H");
    pointer.PushMove({30, 40});
    EXPECT_EQ(Frame(), "H");
    EXPECT_EQ(pointer.position(), vec2(30, 40));
    pointer.PushRelease({50, 60});
    EXPECT_EQ(Frame(), "R");
    EXPECT_EQ(pointer.position(), vec2(50, 60));
    EXPECT_EQ(Frame(), "-");
}

// The press and the move share the first frame, but the release has to wait for the next one. The
// position therefore stops at (2, 2) first and reaches (3, 3) only with the R.
TEST_F(PointerTest, PressAndReleaseInOneFrameGiveTwoFrames) {
    pointer.PushPress({1, 1});
    pointer.PushMove({2, 2});
    pointer.PushRelease({3, 3});
    EXPECT_EQ(Frame(), "PH");
    EXPECT_EQ(pointer.position(), vec2(2, 2));
    EXPECT_EQ(Frame(), "R");
    EXPECT_EQ(pointer.position(), vec2(3, 3));
    EXPECT_EQ(Frame(), "-");
}

TEST_F(PointerTest, TwoTapsInOneFrameTakeFourFrames) {
    pointer.PushPress({1, 1});
    pointer.PushRelease({1, 1});
    pointer.PushPress({5, 5});
    pointer.PushRelease({6, 6});
    std::vector<std::string> frames;
    for (int i = 0; i < 5; ++i) frames.push_back(Frame());
    EXPECT_EQ(frames, (std::vector<std::string>{"PH", "R", "PH", "R", "-"}));
    EXPECT_EQ(pointer.position(), vec2(6, 6));
}

TEST_F(PointerTest, RepeatedEdgesCountAsMoves) {
    pointer.PushRelease({4, 4});  // not held: only a move
    EXPECT_EQ(Frame(), "-");
    EXPECT_EQ(pointer.position(), vec2(4, 4));
    pointer.PushPress({5, 5});
    pointer.PushPress({6, 6});  // already held: a move in the same frame
    EXPECT_EQ(Frame(), "PH");
    EXPECT_EQ(pointer.position(), vec2(6, 6));
}

TEST_F(PointerTest, HoverMovesWithoutPress) {
    pointer.PushMove({-30, 5000});  // off screen is allowed
    EXPECT_EQ(Frame(), "-");
    EXPECT_EQ(pointer.position(), vec2(-30, 5000));
}

// The press is already consumed and a move is still queued when Reset runs. A pointer still held
// would give H and a normal let-go would give R, so "-" shows that neither happened.
TEST_F(PointerTest, ResetLetsGoWithoutRelease) {
    pointer.PushPress({1, 1});
    Frame();
    pointer.PushMove({2, 2});
    pointer.Reset();
    EXPECT_EQ(Frame(), "-");
    EXPECT_EQ(pointer.pendingEvents(), 0u);
}

TEST_F(PointerTest, ScreenSizeIsClamped) {
    EXPECT_EQ(pointer.screenSize(), Pointer::kDefaultScreenSize);
    pointer.SetScreenSize({1440, 2960});
    EXPECT_EQ(pointer.screenWidth(), 1440);
    EXPECT_EQ(pointer.screenHeight(), 2960);
    // Each axis is raised to at least 1 on its own, so 0 and -5 both become 1.
    pointer.SetScreenSize({0, -5});
    EXPECT_EQ(pointer.screenSize(), vec2(1, 1));
}

TEST(PointerWithoutWorld, AdvanceFrameComputesEdges) {
    Pointer p;
    p.PushPress({1, 2});
    p.AdvanceFrame();
    EXPECT_EQ(Edges(p), "PH");
    p.PushRelease({1, 2});
    p.AdvanceFrame();
    EXPECT_EQ(Edges(p), "R");
}

}  // namespace
}  // namespace wb
