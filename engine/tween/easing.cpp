/*
 * Turns linear tween progress into eased progress and looks up the name of an ease. Evaluate
 * answers both ends itself, so EvaluateInside sees only values strictly between 0 and 1, and its
 * curves need not hit the ends exactly. Except for the sine, the InOut cases are built from an In
 * curve by the InOut template. Names come from a compile-time table indexed by the enum's value.
 */
#include "engine/tween/easing.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace wb {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// k is d squared, so each of the four parabolas reaches 1 where it meets the next. The second is
// centred on 1.5 / d with its low point at 0.75: at t = 2 / d the shifted t is 0.5 / d, which
// gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}

// Amplitude 1, so the phase shift is a quarter period.
float InElastic(float t, float period) {
    // u runs from -1 to 0, so the swing grows from 2^-10 to full size and the shifted sine arrives
    // at 1.
    const float u = t - 1;
    return -std::exp2(10 * u) * std::sin((u - period / 4) * kTwoPi / period);
}

// Equals 1 - InElastic(1 - t, period), written out.
float OutElastic(float t, float period) {
    return std::exp2(-10 * t) * std::sin((t - period / 4) * kTwoPi / period) + 1;
}

// Negative until t = s / (s + 1). With kBackOvershoot that is about 0.63, and the dip goes roughly
// 0.1 below the start.
float InBack(float t, float s) {
    return t * t * ((s + 1) * t - s);
}

float OutBack(float t, float s) {
    const float u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

// Runs an In function on the first half and its mirror on the second.
template <class In>
float InOut(float t, In in) {
    // The halves meet at 0.5 as long as in(1) is 1. With x * x, t = 0.25 gives 0.25 / 2 = 0.125
    // and t = 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float EvaluateInside(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return (1 - std::cos(kPi * t)) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return InOut(t, [](float x) { return x * x; });
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic:
            return InOut(t, [](float x) { return x * x * x; });
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart:
            return InOut(t, [](float x) { return x * x * x * x; });
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1;
            return u * u * u * u * u + 1;
        }
        case Ease::InOutQuint:
            return InOut(t, [](float x) { return x * x * x * x * x; });
        case Ease::InExpo:
            // Tends to 2^-10, about 0.001, as t nears 0; the exact 0 comes from Evaluate.
            return std::exp2(10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return InOut(t, [](float x) { return std::exp2(10 * (x - 1)); });
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: {
            const float u = t - 1;
            return std::sqrt(1 - u * u);
        }
        case Ease::InOutCirc:
            return InOut(t, [](float x) { return 1 - std::sqrt(1 - x * x); });
        case Ease::InElastic:
            return InElastic(t, kElasticPeriod);
        case Ease::OutElastic:
            return OutElastic(t, kElasticPeriod);
        case Ease::InOutElastic:
            // The classic InOut runs the In curve over twice the time with its own period.
            return InOut(t, [](float x) { return InElastic(x, kElasticInOutPeriod); });
        case Ease::InBack:
            return InBack(t, kBackOvershoot);
        case Ease::OutBack:
            return OutBack(t, kBackOvershoot);
        case Ease::InOutBack:
            // InOut halves the dip of the In curve, so the larger overshoot keeps it near 0.1.
            return InOut(t, [](float x) { return InBack(x, kBackOvershoot * 1.525f); });
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, InBounce);
    }
    return t;  // an out-of-range value read from data eases linearly
}

struct NameEntry {
    std::string_view name;
    std::int64_t value;
};
// Entries must stay in enum order, because EaseName uses the ease itself as the index.
constexpr auto kNames = EnumEntries<NameEntry>(Ease{});

}  // namespace

float Evaluate(Ease ease, float t) {
    // Both ends are settled before the ease is looked at, so even an out-of-range ease starts at 0
    // and lands on 1.
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    return EvaluateInside(ease, t);
}

std::string_view EaseName(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i].name : std::string_view{};
}

}  // namespace wb
