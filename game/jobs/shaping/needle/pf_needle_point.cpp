/*
 * Shows which point is due by animating its material colour. Showing writes the start colour and
 * hands the rest to an endless tween; stopping kills that tween and puts the resting colour back.
 */
#include "game/jobs/shaping/needle/pf_needle_point.h"

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/tween/tween_system.h"

namespace wb {

void PfNeedlePoint::ShowHighlightEffect() {
    MeshRenderer* renderer = _renderer.get();
    if (!renderer || !renderer->material()) return;
    _highlighted = true;
    renderer->material()->color = _colorHighlightFrom;
    TweenSystem* tweens = world().GetService<TweenSystem>();
    if (!tweens) return;
    const Ref<MeshRenderer> target(renderer);
    // The tween may outlast the renderer, so both callbacks test the Ref and the material each
    // time.
    tweens
        ->DoColor(
            target,
            [target] { return target && target->material() ? target->material()->color : Color::White(); },
            [target](Color c) {
                if (target && target->material()) target->material()->color = c;
            },
            _colorHighlightTo, 0.5f)
        .SetLoops(-1, LoopType::Yoyo);
}

void PfNeedlePoint::StopHighlightEffect() {
    _highlighted = false;
    MeshRenderer* renderer = _renderer.get();
    if (!renderer) return;
    if (TweenSystem* tweens = world().GetService<TweenSystem>()) tweens->Kill(*renderer, false);
    // Written after the kill, so the tween cannot paint over the resting colour.
    if (Material* material = renderer->material()) material->color = _colorOriginal;
}

}  // namespace wb
