/*
 * Makes a place blink and switches its drop collider. ShowTargetColor starts one endless colour
 * tween per renderer, keyed to that renderer, and HideTargetColor and OnDestroy stop it by the
 * same key. The renderers are collected anew on each call, so a renderer that leaves the sub-tree
 * while blinking is not found again to be stopped.
 */
#include "game/jobs/assembly/install/pf_installing_object_target_position.h"

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/renderable_mesh.h"
#include "engine/tween/tween_system.h"

namespace wb {

void PfInstallingObjectTargetPosition::OnCreate() {
    if (Collider* collider = gameObject().GetComponent<Collider>()) _collider = Ref<Collider>(collider);
}

void PfInstallingObjectTargetPosition::_CollectRenderers(Transform& t,
                                                         std::vector<MeshRenderer*>& out) const {
    // Returning before the recursion cuts off the excluded transform together with everything
    // below it.
    if (&t == _excludeFromApplyMaterialRoot.get()) return;
    for (std::size_t i = 0; i < t.childCount(); ++i) _CollectRenderers(t.child(i), out);
    if (MeshRenderer* renderer = t.gameObject().GetComponent<MeshRenderer>()) out.push_back(renderer);
}

std::vector<MeshRenderer*> PfInstallingObjectTargetPosition::BlinkingRenderers() const {
    std::vector<MeshRenderer*> out;
    _CollectRenderers(transform(), out);
    return out;
}

void PfInstallingObjectTargetPosition::ShowTargetColor() {
    if (_ignoreMaterialEffect) return;
    _blinking = true;
    TweenSystem* tweens = world().GetService<TweenSystem>();
    for (MeshRenderer* renderer : BlinkingRenderers()) {
        const Ref<MeshRenderer> owner(renderer);
        Material* material = renderer->material();
        if (!material) continue;
        // Without a tween service the place shows the steady target colour instead of blinking.
        if (!tweens) {
            material->color = _targetColor;
            continue;
        }
        // A second call while blinking would otherwise stack another tween on the same material.
        tweens->Kill(*renderer);
        // Must come before the tween starts, because its getter reads the starting colour from the
        // material. With the default _blinkDuration of 0.5, one way takes 0.5 s and there and back
        // 1 s.
        material->color = _hideColor;
        // The material instance lives as long as its renderer.
        tweens
            ->DoColor(
                owner, [owner] { return owner && owner->material() ? owner->material()->color : Color(); },
                [owner](Color c) {
                    if (owner && owner->material()) owner->material()->color = c;
                },
                _targetColor, _blinkDuration)
            .SetLoops(-1, LoopType::Yoyo);
    }
}

void PfInstallingObjectTargetPosition::HideTargetColor() {
    if (_ignoreMaterialEffect) return;
    _blinking = false;
    TweenSystem* tweens = world().GetService<TweenSystem>();
    for (MeshRenderer* renderer : BlinkingRenderers()) {
        // The tween is stopped first, since a running one would overwrite the hidden colour on its
        // next step.
        if (tweens) tweens->Kill(*renderer);
        if (Material* material = renderer->material()) material->color = _hideColor;
    }
}

void PfInstallingObjectTargetPosition::EnableInstalling(bool bEnable) {
    if (Collider* collider = _collider.get()) collider->SetEnabled(bEnable);
}

void PfInstallingObjectTargetPosition::OnDestroy() {
    if (_ignoreMaterialEffect) return;
    // The instances go with their renderers; only the blinking must stop.
    if (TweenSystem* tweens = world().GetService<TweenSystem>())
        for (MeshRenderer* renderer : BlinkingRenderers()) tweens->Kill(*renderer);
}

}  // namespace wb
