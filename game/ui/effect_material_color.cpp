/*
 * Blends the colour of a renderer's materials over time. OnCreate gathers the materials and gives
 * them the first colour, StartEffect rewinds the clock, and OnUpdate writes the blend until
 * StopEffect.
 */
#include "game/ui/effect_material_color.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/renderable_mesh.h"

namespace wb {

void EffectMaterialColor::OnCreate() {
    _materials.clear();
    if (auto* renderer = gameObject().GetComponent<MeshRenderer>()) _materials = renderer->materials();
    SetColor(_colorFrom);
}

void EffectMaterialColor::StartEffect() {
    _timeElapsed = 0;
    _started = true;
}

void EffectMaterialColor::SetColor(const Color& color) {
    for (const auto& material : _materials)
        if (material) material->color = color;
}

void EffectMaterialColor::OnUpdate() {
    if (!_started) return;
    _timeElapsed += world().time().deltaTime;
    // After 0.5 of 2 seconds this is 0.25. A duration of zero or less jumps straight to the end.
    const float linear = _duration > 0 ? _timeElapsed / _duration : 1.0f;
    // The curve gets progress beyond 1 too, because reaching the end does not stop the effect.
    const float t = _curveEase.empty() ? std::clamp(linear, 0.0f, 1.0f) : _curveEase.Evaluate(linear);
    SetColor(Lerp(_colorFrom, _colorTo, t));
}

}  // namespace wb
