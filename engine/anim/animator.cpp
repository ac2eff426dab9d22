/*
 * Drives transform values from clips, weighted by named parameters. OnStart records each animated
 * value once with its rest value and sizes the weights. Every late update then advances one shared
 * clock, moves the weights towards their parameters and calls Evaluate, which mixes in a scratch
 * array before writing to the transforms. Tracks and blends are picked up at start, so a newly
 * animated value or an extra blend added later has no binding or weight until OnStart runs again.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace wb {

float Animator::GetFloat(const std::string& name) const {
    auto it = _parameters.find(name);
    return it == _parameters.end() ? 0.0f : it->second;
}

const AnimationClip* Animator::FindClip(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (const auto& c : _clips)
        if (c.name == name) return &c;
    return nullptr;
}

float Animator::Read(const Transform& t, AnimatedProperty p) {
    // The enumerators come in threes, X, Y, Z for position, rotation and scale, so their order
    // matters: RotationY is 4, giving group 1 and axis 1. Write uses the same split.
    const int axis = static_cast<int>(p) % 3;
    switch (static_cast<int>(p) / 3) {
        case 0: return t.localPosition()[axis];
        case 1: return t.localEulerAngles()[axis];
        default: return t.localScale()[axis];
    }
}

void Animator::Write(Transform& t, AnimatedProperty p, float value) {
    const int axis = static_cast<int>(p) % 3;
    switch (static_cast<int>(p) / 3) {
        case 0: {
            // The whole vector is read and set back, so the axes without a track keep their
            // current values.
            vec3 v = t.localPosition();
            v[axis] = value;
            t.SetLocalPosition(v);
            break;
        }
        case 1: {
            vec3 v = t.localEulerAngles();
            v[axis] = value;
            t.SetLocalEulerAngles(v);
            break;
        }
        default: {
            vec3 v = t.localScale();
            v[axis] = value;
            t.SetLocalScale(v);
            break;
        }
    }
}

Animator::Binding* Animator::Bind(const std::string& path, AnimatedProperty property) {
    GameObject* target = path.empty() ? &gameObject() : gameObject().FindChild(path);
    if (!target) return nullptr;
    // Tracks from several clips that move the same property of the same object share one binding,
    // and so one rest value.
    for (auto& b : _bindings)
        if (b.target.get() == &target->transform() && b.property == property) return &b;
    _bindings.push_back({Ref<Transform>(target->transform()), property, Read(target->transform(), property)});
    return &_bindings.back();
}

void Animator::OnStart() {
    // The rest pose is what the objects hold before any clip plays.
    _bindings.clear();
    _bindings.reserve(64);
    for (const auto& clip : _clips)
        for (const auto& track : clip.tracks) Bind(track.path, track.property);
    // Weights start at their goals, so nothing fades in on the first frame.
    _weights.assign(_blends.size(), 0.0f);
    for (std::size_t i = 0; i < _blends.size(); ++i)
        _weights[i] = std::clamp(GetFloat(_blends[i].parameter), 0.0f, 1.0f);
}

void Animator::OnLateUpdate() {
    const float dt = world().time().deltaTime;
    // All clips share this clock, so a clip that fades in joins at the current time rather than at
    // its beginning.
    _time += dt * _speed;
    for (std::size_t i = 0; i < _blends.size() && i < _weights.size(); ++i) {
        const float goal = std::clamp(GetFloat(_blends[i].parameter), 0.0f, 1.0f);
        const float fade = _blends[i].fadeSeconds;
        // A full change from 0 to 1 takes fadeSeconds: with dt 0.05 and fade 0.2 the weight moves
        // 0.25 a frame, arriving in four. Without a fade, a step of 1 covers any gap at once.
        const float step = fade <= 0 ? 1.0f : dt / fade;
        _weights[i] += std::clamp(goal - _weights[i], -step, step);
    }
    Evaluate();
}

void Animator::Evaluate() {
    // Every bound value starts from rest; each blend then mixes its two clips
    // over whatever the blends before it left.
    std::vector<float> values(_bindings.size());
    for (std::size_t i = 0; i < _bindings.size(); ++i) values[i] = _bindings[i].rest;
    // Gives the clip's value for one binding from its first matching track, or the fallback when
    // the clip is missing or does not animate that value.
    auto sample = [&](const AnimationClip* clip, std::size_t binding, float fallback) {
        if (!clip) return fallback;
        const Binding& b = _bindings[binding];
        for (const auto& track : clip->tracks) {
            if (track.property != b.property) continue;
            GameObject* target = track.path.empty() ? &gameObject() : gameObject().FindChild(track.path);
            if (!target || &target->transform() != b.target.get()) continue;
            float t = _time;
            // At time 5 a clip of length 2 is sampled at 1 when it loops and at 2 when it does
            // not.
            if (clip->length > 0) t = clip->loop ? std::fmod(_time, clip->length) : std::min(_time, clip->length);
            return track.curve.Evaluate(t);
        }
        return fallback;
    };
    for (std::size_t blend = 0; blend < _blends.size() && blend < _weights.size(); ++blend) {
        const AnimationClip* low = FindClip(_blends[blend].whenLow);
        const AnimationClip* high = FindClip(_blends[blend].whenHigh);
        if (!low && !high) continue;
        const float w = _weights[blend];
        for (std::size_t i = 0; i < _bindings.size(); ++i) {
            // A side without a value keeps what earlier blends left: with 2 so far, a high clip at
            // 6 and weight 0.25, the result is 3.
            const float a = sample(low, i, values[i]);
            const float b = sample(high, i, values[i]);
            values[i] = a + (b - a) * w;
        }
    }
    // Every bound value is written, even one that no blend touched, so changes made to it
    // elsewhere are overwritten on each call.
    for (std::size_t i = 0; i < _bindings.size(); ++i)
        if (Transform* t = _bindings[i].target.get()) Write(*t, _bindings[i].property, values[i]);
}

}  // namespace wb
