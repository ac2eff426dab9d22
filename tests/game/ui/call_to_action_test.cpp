/*
 * Plays the tutorial's hint hand in a UI world and checks its gestures: tap, drag, drag there and
 * back, and tracing a path. HandFixture takes a hand from the pool; a test starts a gesture,
 * ticks, and reads what the finish callback recorded. The tests also follow
 * GameState::PauseCallToActionTimeCounting, a flag shared by all hands that has to stay set while
 * one of them still animates. A hand that is done calls back first and is destroyed shortly after,
 * so its object is watched through a Ref.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/path/path_component.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "tests/game/ui/ui_world.h"

namespace wb::test {
namespace {

// A hint hand from the pool, with its finish callback counted.
struct HandFixture : UiWorld {
    PfUITutorialCallToAction* hand = pool->PopupUITutorialCallToAction(nullptr);
    // Turns false once the object is destroyed, which the plain hand pointer cannot show.
    Ref<GameObject> object = hand ? Ref<GameObject>(&hand->gameObject()) : Ref<GameObject>();
    int finished = 0;
    // Minus one means the callback has not come yet.
    double finishedAt = -1;
    vec2 finishedPoint{-1, -1};

    HandFixture() {
        if (!hand) return;
        // Time and position are stored at the moment of the call, because the hand may be gone by
        // the time a test looks at them.
        hand->OnCallToActionFinished = [this] {
            ++finished;
            finishedAt = now();
            finishedPoint = handPoint();
        };
    }

    vec2 handPoint() const { return vec2(hand->gameObject().FindChild("MoveRoot")->transform().position()); }
    float handScale() const {
        return hand->gameObject().FindChild("MoveRoot/Hand")->transform().localScale().x;
    }
    bool handShown() const { return hand->gameObject().FindChild("MoveRoot")->activeSelf(); }
};

TEST(CallToActionTest, TheShippedHandComesFromThePoolHiddenAndIsMadeAnewEachTime) {
    HandFixture f;
    ASSERT_NE(f.hand, nullptr);
    EXPECT_FALSE(f.handShown());
    EXPECT_FALSE(f.hand->gameObject().FindChild("MoveRoot/TouchEffect")->activeSelf());
    EXPECT_FALSE(f.hand->isPending());
    EXPECT_EQ(f.hand->iterationCount(), 2);
    auto* second = f.pool->PopupUITutorialCallToAction(nullptr);
    EXPECT_NE(second, f.hand);
    // Once returned and ticked, the hand is not kept for reuse: the pool count stays 0, while the
    // first hand, still out, lives on.
    f.pool->ReturnUITutorialCallToAction(Ref<PfUITutorialCallToAction>(second));
    f.Tick();
    EXPECT_EQ(f.pool->PooledCount(PrefabKind::PfUITutorialCallToAction), 0u);
    EXPECT_TRUE(f.object);
}

TEST(CallToActionTest, ATapHoldsTheIdleTimerForOnePointOneSecondsThenFinishesAndGoes) {
    HandFixture f;
    ASSERT_NE(f.hand, nullptr);
    const double start = f.now();
    f.hand->Touch({700, 1500}, 3.0f, 1, false);
    EXPECT_TRUE(f.hand->isPending());
    EXPECT_TRUE(GameState::PauseCallToActionTimeCounting);
    EXPECT_TRUE(f.handShown());
    EXPECT_EQ(f.handPoint(), vec2(700, 1500));

    f.Tick(UiWorld::Frames(0.3 + 0.25));  // in the press
    EXPECT_FLOAT_EQ(f.handScale(), PfUITutorialCallToAction::kPressedScale);
    EXPECT_TRUE(GameState::PauseCallToActionTimeCounting);

    f.TickUntil([&] { return f.finished > 0; });
    ASSERT_EQ(f.finished, 1);
    // The 1.1 s do not depend on the 3.0f given to Touch(): the ignored-gesture test below passes
    // 0.5f and expects the same time. The three steps of tolerance cover the rounding to whole
    // frames.
    EXPECT_NEAR(f.finishedAt - start, 1.1, 3 * UiWorld::kStep);
    EXPECT_FALSE(GameState::PauseCallToActionTimeCounting);
    // The callback comes while the object still exists; one more frame removes it.
    f.Tick();
    EXPECT_FALSE(f.object) << "given back, the hand is destroyed";
}

TEST(CallToActionTest, ADragOverEightHundredUnitsMovesForOneSecondAfterTheWaitAndThePress) {
    HandFixture f;
    ASSERT_NE(f.hand, nullptr);
    const vec2 from(300, 900), to(1100, 900);
    const double start = f.now();
    // The timeline is 0.2 s of waiting, 1 s of press and release, 1 s for the 800 units, then 0.5
    // s until the callback, 2.7 s in total.
    f.hand->TouchAndMove(from, to, 1, false);

    // 0.2 s of waiting and 1 s of press and release: the hand stays put.
    f.Tick(UiWorld::Frames(1.2) - 1);
    EXPECT_EQ(f.handPoint(), from);
    EXPECT_FLOAT_EQ(f.handScale(), PfUITutorialCallToAction::kPressedScale) << "the press ends pressed";
    // Halfway through the move.
    f.Tick(UiWorld::Frames(0.5) + 1);
    // 1.7 s in, half of the move: 300 + 400 = 700. The tolerance is the distance covered in two
    // frames.
    EXPECT_NEAR(f.handPoint().x, 700, 2 * 800 * UiWorld::kStep);
    EXPECT_EQ(f.handPoint().y, 900);
    f.TickUntil([&] { return f.handPoint() == to; });
    EXPECT_NEAR(f.now() - start, 2.2, 3 * UiWorld::kStep);
    // Reaching the end point is not the end of the gesture, so the idle timer is still held.
    EXPECT_TRUE(GameState::PauseCallToActionTimeCounting);
    // 0.2 s at the end, the release, then the pause after the iteration.
    f.TickUntil([&] { return f.finished > 0; });
    EXPECT_NEAR(f.finishedAt - start, 2.7, 4 * UiWorld::kStep);
    EXPECT_FALSE(GameState::PauseCallToActionTimeCounting);
}

TEST(CallToActionTest, ADragThereAndBackEndsWhereItStarted) {
    HandFixture f;
    ASSERT_NE(f.hand, nullptr);
    f.hand->TouchAndMoveBack({200, 400}, {600, 400}, 2, false);
    float farthest = 0;
    f.TickUntil([&] {
        // Checked before the position is read, so the hand is no longer asked once it has
        // finished.
        if (f.finished > 0) return true;
        farthest = std::max(farthest, f.handPoint().x);
        return false;
    });
    EXPECT_EQ(f.finished, 1);
    // An exact match, so some frame has to show the hand right on the far point instead of turning
    // back just before it.
    EXPECT_FLOAT_EQ(farthest, 600);
    EXPECT_EQ(f.finishedPoint, vec2(200, 400));
}

struct TouchCase {
    std::string name;
    bool destroyOnTouch;
    bool ends;
};

class TouchAwayTest : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchAwayTest, ATouchDuringTheGestureEndsItOnlyWhenAskedTo) {
    HandFixture f;
    ASSERT_NE(f.hand, nullptr);
    // Three repeats keep the drag from ending by itself in the few frames ticked here, so only the
    // touch can finish it.
    f.hand->TouchAndMove({300, 900}, {1100, 900}, 3, GetParam().destroyOnTouch);
    f.Tick(20);
    // Well away from the hand at (300, 900): a touch anywhere on the screen counts.
    f.Tap({100, 100});
    f.Tick();
    EXPECT_EQ(f.finished, GetParam().ends ? 1 : 0);
    EXPECT_EQ(GameState::PauseCallToActionTimeCounting, !GetParam().ends);
    f.Tick(2);
    EXPECT_EQ(static_cast<bool>(f.object), !GetParam().ends);
    EXPECT_EQ(f.finished, GetParam().ends ? 1 : 0) << "the callback comes once";
}

INSTANTIATE_TEST_SUITE_P(Hint, TouchAwayTest,
                         ::testing::Values(TouchCase{"DestroyOnTouch", true, true},
                                           TouchCase{"KeepOnTouch", false, false}),
                         [](const auto& info) { return info.param.name; });

TEST(CallToActionTest, AGestureAskedForWhileAnotherRunsIsIgnored) {
    HandFixture f;
    ASSERT_NE(f.hand, nullptr);
    const double start = f.now();
    f.hand->Touch({500, 500}, 0.5f, 1, false);
    f.hand->TouchAndMove({100, 100}, {900, 900}, 4, true);
    // The refused call asked for 4 repeats and an end on touch. Seeing 1 and false shows that none
    // of its arguments were stored.
    EXPECT_EQ(f.hand->iterationCount(), 1);
    EXPECT_FALSE(f.hand->destroyOnTouch());
    EXPECT_EQ(f.handPoint(), vec2(500, 500));
    f.TickUntil([&] { return f.finished > 0; });
    EXPECT_NEAR(f.finishedAt - start, 1.1, 4 * UiWorld::kStep);
}

TEST(CallToActionTest, TheIdleTimerIsFreedWhenAHandIsCleanedUpAndHeldWhileAnotherStillRuns) {
    HandFixture f;
    ASSERT_NE(f.hand, nullptr);
    auto* other = f.pool->PopupUITutorialCallToAction(nullptr);
    ASSERT_NE(other, nullptr);
    // Three repeats against one, so this hand is still animating when the other ends.
    f.hand->Touch({500, 500}, 0.5f, 3, false);
    other->Touch({900, 500}, 0.5f, 1, false);
    EXPECT_TRUE(GameState::PauseCallToActionTimeCounting);

    // The other hand's tap ends first (and the hand goes); the first one still animates.
    Ref<PfUITutorialCallToAction> otherRef(other);
    f.TickUntil([&] { return !otherRef; });
    // The flag is shared, so a hand that ends may clear it only when no other gesture is running.
    EXPECT_TRUE(GameState::PauseCallToActionTimeCounting);

    // Cleaned up mid-gesture (its scene goes): the timer runs again.
    f.world.Destroy(f.hand->gameObject());
    f.Tick();
    EXPECT_FALSE(f.object);
    EXPECT_FALSE(GameState::PauseCallToActionTimeCounting);
    // Being destroyed is not finishing: the flag is freed, but the callback is not called.
    EXPECT_EQ(f.finished, 0);
}

TEST(CallToActionTest, APopupWhileAGestureRunsDoesNotFreeTheTimerOfTheRunningOne) {
    HandFixture f;
    ASSERT_NE(f.hand, nullptr);
    f.hand->Touch({500, 500}, 0.5f, 2, false);
    auto* next = f.pool->PopupUITutorialCallToAction(nullptr);  // its clean-up runs on the hand-out
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(GameState::PauseCallToActionTimeCounting);
    // This hand never started a gesture, so giving it back must not free the flag that the first
    // hand holds.
    f.pool->ReturnUITutorialCallToAction(Ref<PfUITutorialCallToAction>(next));
    EXPECT_TRUE(GameState::PauseCallToActionTimeCounting);
}

TEST(CallToActionTest, APathIsTracedOnceFromItsStartToItsEndOnScreen) {
    HandFixture f;
    ASSERT_NE(f.hand, nullptr);
    GameObject& track = f.world.CreateObject("Track");
    auto& path = track.AddComponent<PathComponent>();
    path.SetControlPoints({vec3(-2, -1, 0), vec3(0, 0, 0), vec3(2, 1, 0)});
    const vec2 start(f.camera->WorldToScreenPoint(path.PointAt(0)));
    const vec2 end(f.camera->WorldToScreenPoint(path.PointAt(1)));

    const double begin = f.now();
    f.hand->TouchAndMoveAlongPath(&path, false);
    // Still the default count of 2, although the path is traced a single time.
    EXPECT_EQ(f.hand->iterationCount(), 2) << "the path runs once, whatever the count";
    EXPECT_NEAR(glm::distance(f.handPoint(), start), 0, 0.5f);
    // The trace takes one second per unit of path length. The control points span about 4.5 units,
    // so the wait is roughly 5.6 s with the press and the closing pause.
    f.TickUntil([&] { return f.finished > 0; });
    EXPECT_NEAR(glm::distance(f.finishedPoint, end), 0, 0.5f);
    // Press and release, one second per unit of path length, then 0.1 s.
    EXPECT_NEAR(f.finishedAt - begin, 1.0 + path.length() + 0.1, 4 * UiWorld::kStep);
}

TEST(CallToActionTest, WithoutAPathTheHintEndsAtOnce) {
    HandFixture f;
    ASSERT_NE(f.hand, nullptr);
    f.hand->TouchAndMoveAlongPath(nullptr, true);
    // No tick has run yet, so the callback comes from inside the call itself. The object goes in
    // the next frame.
    EXPECT_EQ(f.finished, 1);
    EXPECT_FALSE(GameState::PauseCallToActionTimeCounting);
    f.Tick();
    EXPECT_FALSE(f.object);
}

}  // namespace
}  // namespace wb::test
