#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wb {

struct EnumEntry;

// What a curve does before its first key and after its last.
enum class WrapMode : std::uint8_t {
    Clamp,     // hold the end key's value
    Loop,      // repeat the keyed span
    PingPong,  // repeat it forwards, then backwards
};

// Template names for the field reader; see EnumEntries in engine/tween/easing.h.
template <class Entry = EnumEntry>
constexpr auto EnumEntries(WrapMode) {
    return std::array<Entry, 3>{{{"Clamp", 0}, {"Loop", 1}, {"PingPong", 2}}};
}

// One key: tangents are slopes (value per unit of time) on either side.
// A tangent that is not finite makes its segment a step that holds the left key's value.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("value", value);
        v("inTangent", inTangent);
        v("outTangent", outTangent);
    }

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// A float over time, made of cubic Hermite segments between keys. Keys are
// always sorted by time with no two at the same time and none at a time or
// value that is not finite (such keys are dropped).
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1); one key when t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Smooth start and stop (flat tangents) from (t0, v0) to (t1, v1); one key when t0 == t1.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The value held flat from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);

    // The curve's value at time; 0 without keys, the key's value with one.
    float Evaluate(float time) const;

    // Adds a key with smooth tangents and re-smooths its two neighbours: each
    // of these keys takes, as both tangents, the slope of the line through its
    // neighbours, or to its one neighbour at an end, or 0 for a lone key.
    // Keys added only this way give the same curve in any order: (0, 0) and
    // (1, 1) give a straight line, (0, 0) and (1, 0) a flat one.
    // Returns the key's index, or -1 (nothing added) when a key already sits
    // at that time or a number is not finite.
    int AddKey(float time, float value);
    // Adds a key as given, leaving the others alone; -1 as above.
    int AddKey(const Keyframe& key);
    // Replaces key index by key (which may move it); returns its new index, or
    // -1 when the index is out of range, the numbers are not finite or another
    // key sits at the new time (then nothing changes).
    int MoveKey(std::size_t index, const Keyframe& key);
    // Removes key index; an index out of range changes nothing.
    void RemoveKey(std::size_t index);
    void ClearKeys() { _keys.clear(); }
    void SetKeys(std::vector<Keyframe> keys);

    const std::vector<Keyframe>& keys() const { return _keys; }
    std::size_t length() const { return _keys.size(); }
    bool empty() const { return _keys.empty(); }
    const Keyframe& operator[](std::size_t index) const { return _keys[index]; }

    WrapMode preWrapMode() const { return _preWrapMode; }
    WrapMode postWrapMode() const { return _postWrapMode; }
    void SetPreWrapMode(WrapMode mode) { _preWrapMode = mode; }
    void SetPostWrapMode(WrapMode mode) { _postWrapMode = mode; }
    void SetWrapModes(WrapMode before, WrapMode after) {
        _preWrapMode = before;
        _postWrapMode = after;
    }

    // Settings by name for templates and copies. Visited keys are put back in
    // order afterwards, so a template may list them in any order.
    template <class V>
    void Fields(V& v) {
        v("keys", _keys);
        v("preWrapMode", _preWrapMode);
        v("postWrapMode", _postWrapMode);
        Normalize();
    }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    void Normalize();
    int Insert(const Keyframe& key);
    void Smooth(std::size_t index);
    float EvaluateInside(float time) const;

    std::vector<Keyframe> _keys;
    WrapMode _preWrapMode = WrapMode::Clamp;
    WrapMode _postWrapMode = WrapMode::Clamp;
};

}  // namespace wb
