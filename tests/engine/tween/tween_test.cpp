/*
 * Ticks a fresh world in fixed steps and checks what its tweens have written at chosen moments. A
 * test starts tweens through the service, chains their settings before the first tick, advances
 * time with Frames and then reads the transform or the local that a callback wrote. Callbacks hold
 * test locals by reference, so no tick may follow once those locals are gone.
 */
#include <gtest/gtest.h>

#include "engine/tween/tween_system.h"

namespace wb {
namespace {

// A power of two, so frame times add up without rounding: 16 frames are exactly 0.25 s and 32
// exactly 0.5 s.
constexpr float kStep = 1.0f / 64;

class TweenTest : public ::testing::Test {
protected:
    // Declared first because the references below point into it; members are initialised in this
    // order.
    World world;
    TweenSystem& tweens = world.AddService<TweenSystem>();
    GameObject& object = world.CreateObject("o");
    Transform& t = object.transform();

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kStep);
    }
};

TEST_F(TweenTest, MoveReachesItsTargetAfterItsDurationAndCompletesOnce) {
    int completed = 0;
    tweens.DoMove(t, {4, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    // 0.25 s of 0.5 s, so a linear move from 0 to 4 stands at 2.
    Frames(16);
    EXPECT_NEAR(t.position().x, 2.0f, 1e-4f);
    Frames(16);
    EXPECT_FLOAT_EQ(t.position().x, 4.0f);
    // Frames past the end would show a second completion call or a tween that stays listed.
    Frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, DelayHoldsTheStartAndStartValuesAreReadWhenItEnds) {
    tweens.DoLocalMove(t, {1, 0, 0}, 0.25f).SetDelay(0.25f).SetEase(Ease::Linear);
    Frames(8);
    t.SetLocalPosition({-1, 0, 0});  // moved during the delay: the tween starts from here
    // Frame 16 is the last moment of the delay, so the moved position still stands.
    Frames(8);
    EXPECT_NEAR(t.localPosition().x, -1.0f, 1e-4f);
    // Half of the move from -1 to 1 gives 0; a start value read at creation would give 0.5.
    Frames(8);
    EXPECT_NEAR(t.localPosition().x, 0.0f, 1e-4f);
    Frames(8);
    EXPECT_FLOAT_EQ(t.localPosition().x, 1.0f);
}

TEST_F(TweenTest, RestartAndYoyoLoops) {
    struct Case {
        LoopType type;
        int loops;
        // Equal for both loop types at the half-way point, so it is the end value that tells them
        // apart.
        float midSecondCycle;
        float end;
    };
    for (const Case& c : {Case{LoopType::Restart, 2, 0.5f, 1.0f}, Case{LoopType::Yoyo, 2, 0.5f, 0.0f},
                          Case{LoopType::Yoyo, 3, 0.5f, 1.0f}}) {
        // Outside the 0..1 range, so a tween that wrote nothing cannot pass.
        float value = -1;
        int done = 0;
        tweens.DoFloat(nullptr, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++done; });
        Frames(48);  // 0.75 s: the middle of the second cycle
        EXPECT_NEAR(value, c.midSecondCycle, 1e-4f);
        // 148 frames in all, about 2.3 s, outlast the longest case of 1.5 s. The tween is thus
        // over before the locals its callbacks refer to leave scope.
        Frames(100);
        EXPECT_FLOAT_EQ(value, c.end);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    float value = 0;
    Tween tw = tweens.DoFloat(nullptr, 0.0f, 1.0f, 0.25f, [&](float v) { value = v; }).SetLoops(-1, LoopType::Yoyo);
    // 10 s, or 40 cycles of 0.25 s.
    Frames(640);
    EXPECT_TRUE(tw.active());
    tw.Kill();
    EXPECT_FALSE(tw.active());
    const float frozen = value;
    Frames(5);
    EXPECT_EQ(value, frozen);
}

TEST_F(TweenTest, KillByTargetEndsItsTweensAndCanCompleteThem) {
    GameObject& other = world.CreateObject("other");
    int completed = 0;
    tweens.DoMove(t, {1, 0, 0}, 1.0f);
    tweens.DoScale(t, {2, 2, 2}, 1.0f).OnComplete([&] { ++completed; });
    tweens.DoMove(other.transform(), {5, 0, 0}, 1.0f);
    Frames(2);
    // Counts the move and the scale on this object, not the tween on the other one.
    EXPECT_EQ(tweens.Kill(object, /*complete=*/true), 2);
    EXPECT_EQ(t.localScale(), vec3(2, 2, 2));
    EXPECT_EQ(completed, 1);
    // With the two earlier frames this passes 1 s, so the other object's tween must have run on
    // undisturbed.
    Frames(64);
    EXPECT_FLOAT_EQ(other.transform().position().x, 5.0f);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweenQuietly) {
    int completed = 0, applied = 0;
    Ref<Object> target(&object);
    tweens.Start(target, 1.0f, [&](float) { ++applied; }).OnComplete([&] { ++completed; });
    tweens.DoMove(t, {1, 1, 1}, 1.0f);
    Frames(2);
    world.Destroy(object);
    Frames(1);  // destroyed at the end of this frame
    // Read only after the destroying frame, in which the tween may still have been applied.
    const int before = applied;
    // Runs past the 1 s duration, when a surviving tween would have completed.
    Frames(80);
    EXPECT_EQ(applied, before);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, ScaledTimeByDefaultRealTimeOnRequest) {
    float scaled = 0, real = 0;
    tweens.DoFloat(nullptr, 0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    tweens.DoFloat(nullptr, 0.0f, 1.0f, 0.5f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetRealTime();
    world.SetTimeScale(0);
    Frames(32);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(real, 1.0f);
}

TEST_F(TweenTest, RotationsTakeTheShortestWayOrTheEulerWay) {
    t.SetLocalEulerAngles({0, 350, 0});
    tweens.DoLocalRotate(t, vec3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
    Frames(32);
    const float y = t.localEulerAngles().y;
    // The angle may come back just above 0 or just below 360; the smaller distance accepts both.
    EXPECT_LT(std::min(y, 360.0f - y), 1e-2f) << "half way across 0, not back through 180: " << y;

    GameObject& spinner = world.CreateObject("spinner");
    // Euler mode runs through the angles themselves, 0 to 270, so half way is 135. The shortest
    // way would turn back by 90 and stand at 315.
    tweens.DoLocalRotate(spinner.transform(), vec3(0, 270, 0), 1.0f, RotateMode::Euler).SetEase(Ease::Linear);
    Frames(32);
    EXPECT_NEAR(spinner.transform().localEulerAngles().y, 135.0f, 1e-2f);
}

TEST_F(TweenTest, PunchSwingsAndReturnsToTheStart) {
    t.SetLocalScale({1, 1, 1});
    tweens.DoPunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f, 4);
    float largest = 1;
    for (int i = 0; i < 32; ++i) {
        world.Tick(kStep);
        // Sampled on every tick because the peak lies somewhere inside the swing; the 32 ticks
        // fill the 0.5 s exactly.
        largest = std::max(largest, t.localScale().x);
    }
    EXPECT_GT(largest, 1.2f);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
}

}  // namespace
}  // namespace wb
