#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"

namespace wb {

// What a track moves on its object.
enum class AnimatedProperty : std::uint8_t {
    PositionX, PositionY, PositionZ,  // local position
    RotationX, RotationY, RotationZ,  // local Euler angles, degrees
    ScaleX, ScaleY, ScaleZ,           // local scale
};

constexpr auto EnumEntries(AnimatedProperty) {
    return std::array{EnumEntry{"PositionX", 0}, EnumEntry{"PositionY", 1}, EnumEntry{"PositionZ", 2},
                      EnumEntry{"RotationX", 3}, EnumEntry{"RotationY", 4}, EnumEntry{"RotationZ", 5},
                      EnumEntry{"ScaleX", 6},    EnumEntry{"ScaleY", 7},    EnumEntry{"ScaleZ", 8}};
}

// One animated value: the object (a path from the animator's object, "" for
// itself), the property and its curve over the clip's time.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionY;
    AnimationCurve curve;
    void Fields(FieldVisitor& v) {
        v("path", path);
        v("property", property);
        v("curve", curve);
    }
};

// A named pose over time: walk, idle, grab.
struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<AnimationTrack> tracks;
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("length", length);
        v("loop", loop);
        v("tracks", tracks);
    }
};

// Blends from one clip to another as a parameter goes from 0 to 1 ("isWalking"
// blends idle into walk). An empty clip name stands for the rest pose.
struct AnimatorBlend {
    std::string parameter;
    std::string whenLow;
    std::string whenHigh;
    float fadeSeconds = 0.2f;  // how long the weight takes to follow the parameter
    void Fields(FieldVisitor& v) {
        v("parameter", parameter);
        v("whenLow", whenLow);
        v("whenHigh", whenHigh);
        v("fadeSeconds", fadeSeconds, FieldRange::Duration());
    }
};

// Plays clips on an object and its children, driven by float parameters.
// Blends apply in order, each on top of the ones before.
class Animator final : public Component {
    WB_COMPONENT(Animator)

    void Fields(FieldVisitor& v) override {
        v("clips", _clips);
        v("blends", _blends);
        v("speed", _speed);
    }

    void SetFloat(const std::string& name, float value) { _parameters[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
    bool GetBool(const std::string& name) const { return GetFloat(name) > 0.5f; }
    // The current weight of a blend's high clip (0 to 1).
    float BlendWeight(std::size_t blend) const { return blend < _weights.size() ? _weights[blend] : 0.0f; }

    std::vector<AnimationClip>& clips() { return _clips; }
    std::vector<AnimatorBlend>& blends() { return _blends; }
    // Samples every clip at time t and applies the blends at their current
    // weights; used every frame, public for tools and tests.
    void Evaluate();

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    struct Binding {
        Ref<Transform> target;
        AnimatedProperty property;
        float rest;
    };
    const AnimationClip* FindClip(const std::string& name) const;
    Binding* Bind(const std::string& path, AnimatedProperty property);
    static float Read(const Transform& t, AnimatedProperty p);
    static void Write(Transform& t, AnimatedProperty p, float value);

    std::vector<AnimationClip> _clips;
    std::vector<AnimatorBlend> _blends;
    float _speed = 1;
    std::map<std::string, float> _parameters;
    std::vector<float> _weights;
    std::vector<Binding> _bindings;
    float _time = 0;
};

}  // namespace wb
