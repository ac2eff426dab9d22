#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace wb {

enum class RotateMode : std::uint8_t {
    Shortest,  // the shortest way between the two orientations
    Euler,     // Euler angles interpolated as numbers, so 0 to 720 turns twice
};

// Runs every tween in the tween stage of the frame. The Do* functions start a
// tween and return its handle; start values are read when the delay ends.
class TweenSystem final : public WorldService {
public:
    void OnTweenStage(World& world) override;

    // A general tween: apply receives the eased progress every frame.
    Tween Start(Ref<Object> target, float duration, std::function<void(float)> apply,
                std::function<void()> onStart = nullptr);

    Tween DoMove(Transform& t, vec3 to, float duration);
    Tween DoLocalMove(Transform& t, vec3 to, float duration);
    Tween DoRotate(Transform& t, quat to, float duration, RotateMode mode = RotateMode::Shortest);
    Tween DoLocalRotate(Transform& t, quat to, float duration, RotateMode mode = RotateMode::Shortest);
    Tween DoRotate(Transform& t, vec3 eulerTo, float duration, RotateMode mode = RotateMode::Shortest);
    Tween DoLocalRotate(Transform& t, vec3 eulerTo, float duration, RotateMode mode = RotateMode::Shortest);
    Tween DoScale(Transform& t, vec3 to, float duration);
    // Springs away by punch and back to the start, vibrato times a second,
    // each swing `elasticity` (0 to 1) of the last.
    Tween DoPunchPosition(Transform& t, vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    Tween DoPunchScale(Transform& t, vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    Tween DoPunchRotation(Transform& t, vec3 punchEuler, float duration, int vibrato = 10, float elasticity = 1);
    // Random offsets of up to strength that fade out, then back to the start.
    Tween DoShakePosition(Transform& t, vec3 strength, float duration, int vibrato = 10, unsigned seed = 1);
    // Values reached through accessors (colours of images and materials, alphas, anything).
    Tween DoColor(Ref<Object> target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                  float duration);
    Tween DoFade(Ref<Object> target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                 float duration);
    Tween DoFloat(Ref<Object> target, std::function<float()> get, std::function<void(float)> set, float to,
                  float duration);
    Tween DoFloat(Ref<Object> target, float from, float to, float duration, std::function<void(float)> set);

    // Ends every tween on target (the transform of an object counts as its own).
    int Kill(const Object& target, bool complete = false);
    void KillAll();
    std::size_t activeCount() const { return _tweens.size(); }

private:
    void Step(TweenState& t, float dt);
    Tween RotateTween(Transform& t, vec3 eulerTo, float duration, RotateMode mode, bool local);
    std::vector<std::shared_ptr<TweenState>> _tweens;
    std::vector<std::shared_ptr<TweenState>> _added;
};

}  // namespace wb
