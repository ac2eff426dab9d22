/*
 * Computes a float for any time from sorted keys, and edits those keys. Whole lists pass through
 * Normalize and single keys through Insert, which keep times finite and strictly increasing; the
 * binary searches and the divisions by a time difference depend on that. Evaluate first brings a
 * time outside the keys back into their span according to the wrap mode, then EvaluateInside finds
 * the segment and blends its two keys.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {

bool Usable(const Keyframe& k) {
    return std::isfinite(k.time) && std::isfinite(k.value);
}

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// x wrapped into [0, period); period > 0.
double WrapInto(double x, double period) {
    // Taking the floor also handles negative x: with period 2, -0.5 gives -0.5 + 2 = 1.5. Rounding
    // can still leave r just outside the range, hence the two corrections.
    double r = x - std::floor(x / period) * period;
    if (r < 0) r += period;
    if (r >= period) r -= period;
    return r;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    Normalize();
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0, 0}});
    // The slope is the same whichever end comes first in time, so t0 may be later than t1;
    // Normalize sorts the keys.
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0, 0}});
    return AnimationCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return EaseInOut(t0, value, t1, value);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    _keys = std::move(keys);
    Normalize();
}

void AnimationCurve::Normalize() {
    // This must come before the sort, because a NaN time compares false with everything and would
    // break the ordering that sorting requires.
    std::erase_if(_keys, [](const Keyframe& k) { return !Usable(k); });
    if (std::is_sorted(_keys.begin(), _keys.end(), EarlierThan) &&
        std::adjacent_find(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) {
            return a.time == b.time;
        }) == _keys.end())
        return;
    // Of several keys at one time, the first listed wins.
    std::stable_sort(_keys.begin(), _keys.end(), EarlierThan);
    auto last = std::unique(_keys.begin(), _keys.end(),
                            [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; });
    _keys.erase(last, _keys.end());
}

int AnimationCurve::Insert(const Keyframe& key) {
    if (!Usable(key)) return -1;
    // The search yields the first key that is not earlier, so a key at the same time can only be
    // this one.
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key, EarlierThan);
    if (at != _keys.end() && at->time == key.time) return -1;
    at = _keys.insert(at, key);
    return static_cast<int>(at - _keys.begin());
}

void AnimationCurve::Smooth(std::size_t index) {
    const std::size_t n = _keys.size();
    float slope = 0;
    if (n >= 2) {
        // At an end, the key stands in for its missing neighbour, giving a one-sided slope.
        // Between (0, 0) and (4, 2) the middle key gets 2 / 4 = 0.5, whatever its own value.
        const std::size_t lo = index == 0 ? 0 : index - 1;
        const std::size_t hi = index + 1 == n ? index : index + 1;
        slope = (_keys[hi].value - _keys[lo].value) / (_keys[hi].time - _keys[lo].time);
        // An overflowing slope would be read as a step by EvaluateInside, so it becomes flat
        // instead.
        if (!std::isfinite(slope)) slope = 0;
    }
    _keys[index].inTangent = slope;
    _keys[index].outTangent = slope;
}

int AnimationCurve::AddKey(float time, float value) {
    const int index = Insert(Keyframe{time, value, 0, 0});
    if (index < 0) return -1;
    const auto i = static_cast<std::size_t>(index);
    Smooth(i);
    if (i > 0) Smooth(i - 1);
    if (i + 1 < _keys.size()) Smooth(i + 1);
    return index;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    return Insert(key);
}

int AnimationCurve::MoveKey(std::size_t index, const Keyframe& key) {
    if (index >= _keys.size() || !Usable(key)) return -1;
    // Clashes are ruled out before the erase, so the Insert below cannot fail and lose the key.
    // The key's own time is exempt, which allows changing only its value.
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        if (i != index && _keys[i].time == key.time) return -1;
    }
    _keys.erase(_keys.begin() + static_cast<std::ptrdiff_t>(index));
    return Insert(key);
}

void AnimationCurve::RemoveKey(std::size_t index) {
    if (index < _keys.size()) _keys.erase(_keys.begin() + static_cast<std::ptrdiff_t>(index));
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (_keys.size() == 1) return _keys.front().value;
    const float first = _keys.front().time;
    const float last = _keys.back().time;
    // NaN fails both range comparisons and would otherwise reach the wrapping code.
    if (std::isnan(time)) return _keys.front().value;
    if (time >= first && time <= last) return EvaluateInside(time);

    const WrapMode mode = time < first ? _preWrapMode : _postWrapMode;
    // An infinite time has no place within a repeating span, so it takes the end value in every
    // mode.
    if (std::isinf(time) || (mode != WrapMode::Loop && mode != WrapMode::PingPong))
        return time < first ? _keys.front().value : _keys.back().value;  // Clamp, and unknown modes

    const double span = static_cast<double>(last) - first;
    double offset = static_cast<double>(time) - first;
    if (mode == WrapMode::Loop) {
        offset = WrapInto(offset, span);
    } else {
        // A full cycle is there and back. With first 0 and span 2, time 3 gives offset 3, folded
        // to 4 - 3 = 1; time -1 wraps to 3 and also lands on 1.
        offset = WrapInto(offset, 2 * span);
        if (offset > span) offset = 2 * span - offset;
    }
    const float wrapped = static_cast<float>(first + offset);
    // Converting back to float can round past an end key, so the time is clamped before the
    // lookup.
    return EvaluateInside(std::clamp(wrapped, first, last));
}

float AnimationCurve::EvaluateInside(float time) const {
    // The time is never before the first key here, so next is never the first key and next - 1 is
    // valid. Exactly at the last key there is no later one, and its value is returned.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    if (next == _keys.end()) return _keys.back().value;
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are slopes per unit time; the segment's parameter runs 0..1 over dt.
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    // These are the cubic Hermite weights. With flat tangents from 0 to 10, s = 0.25 gives 0.15625
    // * 10 = 1.5625, and s = 0.5 gives 5.
    return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * k1.value +
           (s3 - s2) * m1;
}

}  // namespace wb
