#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace wb {

struct EnumEntry;

// The standard (Penner) easing functions, in their usual order.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The default for tweens that name no easing.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Tuning shared by the families that overshoot.
inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kElasticPeriod = 0.3f;        // In and Out
inline constexpr float kElasticInOutPeriod = 0.45f;  // 0.3 x 1.5, as in the classic InOut

// Eased progress for a linear progress t. t is clamped to [0, 1]; every ease
// gives exactly 0 at 0 and exactly 1 at 1, so a tween lands on its target.
// Back and Elastic leave [0, 1] in between. A NaN t counts as 0.
float Evaluate(Ease ease, float t);

// The name of an ease as written in templates ("OutQuad"); "" for a value out of range.
std::string_view EaseName(Ease ease);

// Template names of the enum for the field reader. Entry is a template
// parameter so this header needs no part of the object system; it is only
// instantiated where engine/core/fields.h is already included.
template <class Entry = EnumEntry>
constexpr auto EnumEntries(Ease) {
    return std::array<Entry, kEaseCount>{{
        {"Linear", 0},       {"InSine", 1},     {"OutSine", 2},     {"InOutSine", 3},   {"InQuad", 4},
        {"OutQuad", 5},      {"InOutQuad", 6},  {"InCubic", 7},     {"OutCubic", 8},    {"InOutCubic", 9},
        {"InQuart", 10},     {"OutQuart", 11},  {"InOutQuart", 12}, {"InQuint", 13},    {"OutQuint", 14},
        {"InOutQuint", 15},  {"InExpo", 16},    {"OutExpo", 17},    {"InOutExpo", 18},  {"InCirc", 19},
        {"OutCirc", 20},     {"InOutCirc", 21}, {"InElastic", 22},  {"OutElastic", 23}, {"InOutElastic", 24},
        {"InBack", 25},      {"OutBack", 26},   {"InOutBack", 27},  {"InBounce", 28},   {"OutBounce", 29},
        {"InOutBounce", 30},
    }};
}

}  // namespace wb
