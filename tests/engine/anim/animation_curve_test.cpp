/*
 * Tests the animation curve, which joins keys with cubic Hermite segments and wraps times outside
 * its keys. Expected values are worked out by hand or from a closed formula, not taken from the
 * curve. The tests go from evaluation and wrapping through odd input to editing, and end with the
 * Fields visitors that read and write the settings. One rule runs through them all: keys stay
 * sorted by time, with one key per time, however they get in. Key literals give time, value, in
 * tangent and out tangent.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace wb {
namespace {

// Tolerance for results that involve rounding. Where a result is a stored value, such as a clamped
// end, the tests ask for equality.
constexpr float kEps = 1e-5f;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Keys (0, 0, out 2), (2, 1, in -1, out 0.5), (3, 3, in 0).
AnimationCurve ThreeKeys() {
    return AnimationCurve({{0, 0, 0, 2}, {2, 1, -1, 0.5f}, {3, 3, 0, 0}});
}

TEST(AnimationCurve, MatchesHandComputedHermiteValues) {
    struct Case {
        float time;
        float expected;
    };
    // h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2, h11 = s^3 - s^2,
    // with the tangents scaled by the segment's length: m0 = out * dt, m1 = in * dt.
    const Case cases[] = {
        {0, 0},
        {2, 1},
        {3, 3},
        // segment 1, dt 2, m0 = 4, m1 = -2; s = 0.5: 0.125 * 4 + 0.5 * 1 - 0.125 * -2
        {1, 1.25f},
        // s = 0.25: 0.140625 * 4 + 0.15625 * 1 - 0.046875 * -2
        {0.5f, 0.8125f},
        // segment 2, dt 1, m0 = 0.5, m1 = 0; s = 0.5: 0.5 * 1 + 0.125 * 0.5 + 0.5 * 3
        {2.5f, 2.0625f},
    };
    const AnimationCurve curve = ThreeKeys();
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.expected, kEps) << "t = " << c.time;

    // A speed curve with designer tangents: keys (0, 0, 0), (0.7, 0, -0.003258022), (1, 1, 3.735853).
    // At 0.85: dt 0.3, s 0.5: 0.125 * (-0.003258022 * 0.3) + 0.5 - 0.125 * (3.735853 * 0.3).
    const AnimationCurve speed(
        {{0, 0, 0, 0}, {0.7f, 0, -0.003258022f, -0.003258022f}, {1, 1, 3.735853f, 3.735853f}});
    EXPECT_NEAR(speed.Evaluate(0.85f), 0.35978333f, kEps);
}

TEST(AnimationCurve, WrapsBeforeTheFirstAndAfterTheLastKey) {
    // Loop takes the time since the first key modulo the span: 5.5 is 4.5 past key 1, leaves 0.5
    // and reads at 1.5, value 1. Time 5 lands on the start of a span, so it gives 0, not 4.
    // PingPong uses twice the span: -1.5 is -2.5 from the key, which becomes 1.5 and reads at 2.5,
    // value 3.
    struct Case {
        WrapMode before, after;
        float time;
        float expected;
    };
    // Keys from (1, 0) to (3, 4) on a straight line: value = 2 (t - 1) on [1, 3].
    const AnimationCurve line = AnimationCurve::Linear(1, 0, 3, 4);
    const Case cases[] = {
        {WrapMode::Clamp, WrapMode::Clamp, -5, 0},
        {WrapMode::Clamp, WrapMode::Clamp, 10, 4},
        // Loop: the time moves by whole spans of 2.
        {WrapMode::Loop, WrapMode::Loop, 4, 2},
        {WrapMode::Loop, WrapMode::Loop, 5.5f, 1},
        {WrapMode::Loop, WrapMode::Loop, 5, 0},
        {WrapMode::Loop, WrapMode::Loop, 0, 2},
        {WrapMode::Loop, WrapMode::Loop, -0.5f, 1},
        // PingPong: forwards, then backwards, period 4.
        {WrapMode::PingPong, WrapMode::PingPong, 3.5f, 3},
        {WrapMode::PingPong, WrapMode::PingPong, 4, 2},
        {WrapMode::PingPong, WrapMode::PingPong, 5.5f, 1},
        {WrapMode::PingPong, WrapMode::PingPong, 7, 4},
        {WrapMode::PingPong, WrapMode::PingPong, 0.5f, 1},
        {WrapMode::PingPong, WrapMode::PingPong, 0, 2},
        {WrapMode::PingPong, WrapMode::PingPong, -1.5f, 3},
        {WrapMode::PingPong, WrapMode::PingPong, -3, 0},
        // Each side follows its own mode.
        {WrapMode::Clamp, WrapMode::PingPong, 0, 0},
        {WrapMode::Clamp, WrapMode::PingPong, 3.5f, 3},
        {WrapMode::Loop, WrapMode::Clamp, 0, 2},
        {WrapMode::Loop, WrapMode::Clamp, 4, 4},
    };
    for (const Case& c : cases) {
        // A fresh copy per case, so the wrap modes of one case do not carry over to the next.
        AnimationCurve curve = line;
        curve.SetWrapModes(c.before, c.after);
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, kEps)
            << "modes " << int(c.before) << "/" << int(c.after) << " at t = " << c.time;
    }
}

TEST(AnimationCurve, LoopedFlatKeysRepeatSmoothStep) {
    // With both tangents 0 only the end values count, and from 0 to 1 the Hermite form reduces to
    // 3s^2 - 2s^3. At phase 0.25 that is 0.15625, in every cycle.
    AnimationCurve pattern({{0, 0, 0, 0}, {1, 1, 0, 0}});
    pattern.SetWrapModes(WrapMode::Loop, WrapMode::Loop);
    for (float phase : {0.1f, 0.25f, 0.6f, 0.9f}) {
        const float smooth = 3 * phase * phase - 2 * phase * phase * phase;
        for (float cycle : {-2.0f, 0.0f, 1.0f, 7.0f}) {
            EXPECT_NEAR(pattern.Evaluate(phase + cycle), smooth, 1e-4f) << phase << " + " << cycle;
        }
    }
}

// With one key the span is zero, so there is no length to wrap by. The result must not depend on
// the time or on the wrap modes.
TEST(AnimationCurve, NoKeysGiveZeroAndOneKeyGivesItsValue) {
    AnimationCurve none;
    none.SetWrapModes(WrapMode::Loop, WrapMode::PingPong);
    AnimationCurve one({{2, 7, 1, 1}});
    one.SetWrapModes(WrapMode::PingPong, WrapMode::Loop);
    for (float t : {-10.0f, 0.0f, 2.0f, 3.0f, 100.0f}) {
        EXPECT_EQ(none.Evaluate(t), 0.0f);
        EXPECT_EQ(one.Evaluate(t), 7.0f);
    }
}

TEST(AnimationCurve, OddTimesAndModesGiveAnEndValue) {
    AnimationCurve curve = ThreeKeys();
    curve.SetWrapModes(WrapMode::Loop, WrapMode::PingPong);
    // NaN and minus infinity give the first key's value, plus infinity the last key's, even though
    // the modes ask for wrapping, which has no answer for such times.
    EXPECT_EQ(curve.Evaluate(kNaN), 0.0f);
    EXPECT_EQ(curve.Evaluate(-kInf), 0.0f);
    EXPECT_EQ(curve.Evaluate(kInf), 3.0f);

    // A wrap mode number no enum value has, as a template may hold, clamps.
    curve.SetWrapModes(static_cast<WrapMode>(7), static_cast<WrapMode>(9));
    EXPECT_EQ(curve.Evaluate(-4), 0.0f);
    EXPECT_EQ(curve.Evaluate(8), 3.0f);
}

TEST(AnimationCurve, InfiniteTangentMakesAStep) {
    // An infinite tangent at either end of a segment holds the left key's value until the next
    // key's time. The first segment has it on the out side, the second on the in side. Put into
    // the Hermite sum, it would give infinity or NaN.
    const AnimationCurve steps({{0, 1, 0, kInf}, {1, 5, 0, 0}, {2, 9, kInf, 0}});
    EXPECT_EQ(steps.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(steps.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(steps.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(steps.Evaluate(1.5f), 5.0f);
    EXPECT_EQ(steps.Evaluate(2.0f), 9.0f);
}

TEST(AnimationCurve, KeysAreKeptSortedWithoutDuplicatesOrBadNumbers) {
    // Three of the six keys survive: the NaN time, the infinite value and the second key at time 1
    // are dropped.
    const AnimationCurve curve(
        {{3, 3, 0, 0}, {1, 1, 0, 0}, {kNaN, 5, 0, 0}, {2, 2, 0, 0}, {1, 9, 0, 0}, {4, kInf, 0, 0}});
    ASSERT_EQ(curve.length(), 3u);
    EXPECT_EQ(curve[0], (Keyframe{1, 1, 0, 0}));  // the first of the two keys at time 1
    EXPECT_EQ(curve[1].time, 2.0f);
    EXPECT_EQ(curve[2].time, 3.0f);
}

// AddKey with a time and a value returns the new key's index and works out the tangents itself.
// Two keys alone both get the slope between them, which makes a straight line.
TEST(AnimationCurve, AddKeySmoothsTheNewKeyAndItsNeighbours) {
    AnimationCurve line;
    EXPECT_EQ(line.AddKey(0, 0), 0);
    EXPECT_EQ(line.AddKey(1, 1), 1);
    for (float t : {0.0f, 0.3f, 0.5f, 0.8f, 1.0f}) EXPECT_NEAR(line.Evaluate(t), t, kEps);

    AnimationCurve flat;
    flat.AddKey(0, 0);
    flat.AddKey(1, 0);
    for (float t : {0.2f, 0.7f}) EXPECT_EQ(flat.Evaluate(t), 0.0f);

    // (0, 0), (0.5, 0.9), (1, 1): slopes 1.8 (one-sided), 1 (through the neighbours), 0.2.
    AnimationCurve back;
    back.AddKey(0, 0);
    back.AddKey(0.5f, 0.9f);
    // This key also changes its neighbour: the middle key had the one-sided slope 1.8 and now
    // takes 1, the slope from the first key to the last.
    EXPECT_EQ(back.AddKey(1, 1), 2);
    const float expected[3] = {1.8f, 1.0f, 0.2f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(back[i].inTangent, expected[i], kEps);
        EXPECT_EQ(back[i].inTangent, back[i].outTangent);
    }
    // A taken time or a NaN is refused with -1 and leaves the curve as it was.
    EXPECT_EQ(back.AddKey(0.5f, 3), -1);
    EXPECT_EQ(back.AddKey(kNaN, 3), -1);
    EXPECT_EQ(back.length(), 3u);
}

TEST(AnimationCurve, KeysAddedInAnyOrderGiveTheSameCurve) {
    std::array<std::array<float, 2>, 5> points{{{0, 0}, {0.3f, 2}, {1, -1}, {1.5f, 4}, {3, 0}}};
    AnimationCurve reference;
    for (const auto& p : points) reference.AddKey(p[0], p[1]);
    // next_permutation stops when it wraps round to sorted order, so starting there visits all 120
    // orders.
    std::sort(points.begin(), points.end());
    do {
        AnimationCurve curve;
        for (const auto& p : points) curve.AddKey(p[0], p[1]);
        // The comparison is exact and includes the tangents, so these may depend only on the final
        // neighbours and not on earlier ones.
        ASSERT_EQ(curve.keys(), reference.keys());
    } while (std::next_permutation(points.begin(), points.end()));
}

TEST(AnimationCurve, KeysCanBeMovedAndRemoved) {
    AnimationCurve curve = ThreeKeys();
    // MoveKey returns the key's index after sorting: moved from 0 to 2.5, it lands between the
    // keys at 2 and 3, at index 1.
    EXPECT_EQ(curve.MoveKey(0, {2.5f, 8, 0, 0}), 1);
    EXPECT_EQ(curve[1].value, 8.0f);
    EXPECT_EQ(curve.MoveKey(1, {3, 0, 0, 0}), -1);  // time taken by another key
    EXPECT_EQ(curve.MoveKey(5, {9, 0, 0, 0}), -1);
    EXPECT_EQ(curve.MoveKey(1, {2.5f, 6, 0, 0}), 1);  // same time, new value
    EXPECT_EQ(curve[1].value, 6.0f);
    // An index past the end is ignored.
    curve.RemoveKey(7);
    EXPECT_EQ(curve.length(), 3u);
    curve.RemoveKey(0);
    EXPECT_EQ(curve[0].time, 2.5f);
    // A key given whole keeps its own tangents; no smoothing takes place.
    EXPECT_EQ(curve.AddKey(Keyframe{0, 1, 5, -5}), 0);
    EXPECT_EQ(curve[0], (Keyframe{0, 1, 5, -5}));
}

TEST(AnimationCurve, FactoriesBuildTheirShapes) {
    // The ends are put in order, giving a line from (0, 0) to (2, 10) with slope 5, so 0.5 gives
    // 2.5.
    const AnimationCurve line = AnimationCurve::Linear(2, 10, 0, 0);  // given backwards
    EXPECT_NEAR(line.Evaluate(0.5f), 2.5f, kEps);
    EXPECT_NEAR(line.Evaluate(1.5f), 7.5f, kEps);

    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 4);
    // Time 0.5 of 2 is s = 0.25, so the value is 4 * (3s^2 - 2s^3) = 0.625.
    EXPECT_NEAR(ease.Evaluate(0.5f), 4 * (3 * 0.0625f - 2 * 0.015625f), kEps);
    EXPECT_NEAR(ease.Evaluate(1), 2, kEps);

    const AnimationCurve constant = AnimationCurve::Constant(0, 1, 3);
    EXPECT_EQ(constant.Evaluate(0.4f), 3.0f);

    // Both ends at the same time leave a single key, the first one given, so its value 5 holds
    // everywhere.
    EXPECT_EQ(AnimationCurve::Linear(1, 5, 1, 9).length(), 1u);
    EXPECT_EQ(AnimationCurve::EaseInOut(1, 5, 1, 9).Evaluate(4), 5.0f);
}

// Records the names a Fields member visits.
struct NameRecorder {
    std::vector<std::string> names;
    template <class T>
    void operator()(std::string_view name, T&) {
        names.emplace_back(name);
    }
};

// Templates refer to settings by these names, so changing a name or the order fails here.
TEST(AnimationCurve, FieldsVisitSettingsByName) {
    Keyframe key;
    NameRecorder keyNames;
    key.Fields(keyNames);
    EXPECT_EQ(keyNames.names, (std::vector<std::string>{"time", "value", "inTangent", "outTangent"}));

    AnimationCurve curve;
    NameRecorder curveNames;
    curve.Fields(curveNames);
    EXPECT_EQ(curveNames.names, (std::vector<std::string>{"keys", "preWrapMode", "postWrapMode"}));
}

// A visitor that writes keys out of order, as a template might list them.
struct KeyWriter {
    template <class T>
    void operator()(std::string_view name, T& field) {
        // Chooses by type, not by name. The choice has to be made at compile time, since the key
        // list could not be assigned to a wrap mode.
        if constexpr (std::is_same_v<T, std::vector<Keyframe>>) {
            field = {{1, 1, 0, 0}, {0, 0, 0, 0}, {0.5f, 2, 0, 0}, {0.5f, 3, 0, 0}};
        } else if constexpr (std::is_same_v<T, WrapMode>) {
            field = WrapMode::PingPong;
        }
    }
};

TEST(AnimationCurve, KeysWrittenThroughFieldsAreSorted) {
    AnimationCurve curve;
    KeyWriter writer;
    curve.Fields(writer);
    // Fields must tidy up after the visitor has written: four keys become three, and of the two at
    // 0.5 the first, with value 2, stays.
    ASSERT_EQ(curve.length(), 3u);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[1].value, 2.0f);
    EXPECT_EQ(curve[2].time, 1.0f);
    EXPECT_EQ(curve.preWrapMode(), WrapMode::PingPong);
    EXPECT_EQ(curve.postWrapMode(), WrapMode::PingPong);
}

}  // namespace
}  // namespace wb
