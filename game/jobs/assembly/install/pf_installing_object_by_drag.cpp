/*
 * Moves and animates one loose part: a tweened glide to a point, then a scale wobble, with
 * switches for its collider, indicator and physics. OnCreate needs both a collider and a rigid
 * body and otherwise keeps a reference to neither, which leaves the collider switch without
 * effect. The glide's completion callback starts the wobble, and both calls return their duration
 * at once so that a caller can wait for them. Without a tween service the part jumps to its goal
 * and does not wobble.
 */
#include "game/jobs/assembly/install/pf_installing_object_by_drag.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/frame/define.h"

namespace wb {
namespace {

constexpr float kWobbleTime = 0.3f;
constexpr float kWobbleStrength = 0.8f;
constexpr int kWobbleVibrato = 10;

// A direction for the k-th swing of the wobble, turning up to 90 degrees
// from one swing to the next and flipping sides.
vec3 SwingDirection(int k) {
    // For k = 1 the angle is 37 degrees and the vector is negated; for k = 2 it is 74 degrees and
    // kept. The cosine and sine of one angle cannot both be zero, so normalize gets no zero
    // vector.
    const float turn = glm::radians(37.0f * static_cast<float>(k));
    const vec3 d(std::cos(turn), std::sin(turn * 0.7f), std::sin(turn));
    return (k % 2 == 0 ? 1.0f : -1.0f) * glm::normalize(d);
}

}  // namespace

void PfInstallingObjectByDrag::OnCreate() {
    Collider* collider = gameObject().GetComponent<Collider>();
    if (!collider) return;
    Rigidbody* rigid = gameObject().GetComponent<Rigidbody>();
    if (!rigid) return;
    _collider = Ref<Collider>(collider);
    _rigid = Ref<Rigidbody>(rigid);
    // Physics must not move the part while drags and tweens place it; DropIntoBox lifts this.
    rigid->SetKinematic(true);
    _posOriginal = transform().position();
    _originalScale = transform().localScale();
    ShowIndicator(false);
}

float PfInstallingObjectByDrag::MoveTo(const vec3& posInWorld) {
    TweenSystem* tweens = world().GetService<TweenSystem>();
    if (!tweens) {
        transform().SetPosition(posInWorld);
        return Define::TimeMoveDragObjectInstall;
    }
    // Ends an earlier glide, so that two tweens do not write the position at once.
    tweens->Kill(transform());
    const Ref<PfInstallingObjectByDrag> self(this);
    tweens->DoMove(transform(), posInWorld, Define::TimeMoveDragObjectInstall)
        .SetEase(Ease::OutSine)
        .OnComplete([self] {
            if (self) self->BeginEffectScaleUpDown();
        });
    return Define::TimeMoveDragObjectInstall;
}

float PfInstallingObjectByDrag::BeginEffectScaleUpDown() {
    Transform& t = transform();
    t.SetLocalScale(_originalScale);
    TweenSystem* tweens = world().GetService<TweenSystem>();
    if (!tweens) return kWobbleTime;
    const Ref<PfInstallingObjectByDrag> self(this);
    const vec3 original = _originalScale;
    tweens
        ->Start(
            Ref<Object>(&t), kWobbleTime,
            [self, original](float p) {
                if (!self) return;
                // At p = 0.25, swings is 2.5, so k is 2 and within is sin(pi / 2) = 1; the offset
                // then has length 0.8 * 0.75 = 0.6.
                const float swings = p * static_cast<float>(kWobbleVibrato);
                const int k = static_cast<int>(swings);
                const float within = std::sin(glm::pi<float>() * (swings - static_cast<float>(k)));
                const vec3 offset = kWobbleStrength * (1.0f - p) * within * SwingDirection(k);
                // Never flat or inside out.
                self->transform().SetLocalScale(glm::max(original * (vec3(1.0f) + offset), 0.05f * original));
            })
        .SetEase(Ease::Linear)
        .OnComplete([self, original] {
            if (self) self->transform().SetLocalScale(original);
        });
    return kWobbleTime;
}

void PfInstallingObjectByDrag::EnableInstalling(bool bEnable) {
    if (Collider* collider = _collider.get()) collider->SetEnabled(bEnable);
}

void PfInstallingObjectByDrag::ShowIndicator(bool bShow) {
    _show = bShow;
    _fadeoutRemained = 0;
    if (GameObject* indicator = _indicator.get()) indicator->SetActive(bShow);
}

bool PfInstallingObjectByDrag::IsIndicatorShown() const {
    const GameObject* indicator = _indicator.get();
    return indicator && indicator->activeSelf();
}

void PfInstallingObjectByDrag::DropIntoBox(Transform* box) {
    transform().SetParent(box, true);
    if (Rigidbody* rigid = _rigid.get()) rigid->SetKinematic(false);
}

}  // namespace wb
