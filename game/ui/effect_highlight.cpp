/*
 * Drives a colour back and forth on either a mesh material or a line, with the tweening shared in
 * a base class. Initialize prepares the look, StartHighlightEffect hands the base a getter and a
 * setter for the colour, and StopHighlightEffect kills the tween and restores the start colour.
 * The tweens are tied to the effect component itself, which is how they are found again for
 * killing. Initialize should come before the first start, since it sets the material.
 */
#include "game/ui/effect_highlight.h"

#include <algorithm>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace wb {

// ---- base ---------------------------------------------------------------------

std::shared_ptr<Material> EffectHighlightBase::_MakeMaterial() const {
    // A copy, because the colour is changed on it and the configured material must keep its own.
    if (_highlightMaterial) return std::make_shared<Material>(*_highlightMaterial);
    auto material = std::make_shared<Material>(_highlightStartColor, "Highlight");
    material->unlit = true;
    material->transparent = true;
    return material;
}

void EffectHighlightBase::_StartPulse(std::function<Color()> get, std::function<void(Color)> set) {
    auto* tweens = world().GetService<TweenSystem>();
    if (!tweens) return;
    // Goes before the colour is set, or a pulse still running from an earlier start would go on
    // writing against the new one.
    tweens->Kill(*this);
    set(_highlightStartColor);
    // The period is one way: at 0.5 seconds the colour is back at its start after 1 second. The
    // endless loop ends through Kill.
    tweens
        ->DoColor(Ref<Object>(this), std::move(get), std::move(set), _highlightEndColor, _highlightingPeriod)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
}

void EffectHighlightBase::_KillPulse() {
    if (auto* tweens = world().GetService<TweenSystem>()) tweens->Kill(*this);
}

void EffectHighlightBase::Cleanup() {
    _KillPulse();
}

// ---- mesh -----------------------------------------------------------------------

void EffectHighlightMesh::_MyAwake() {
    // A renderer set through the fields wins over the one on this object.
    if (!_meshRenderer) _meshRenderer = gameObject().GetComponent<MeshRenderer>();
}

Material* EffectHighlightMesh::_Material() const {
    MeshRenderer* renderer = _meshRenderer.get();
    return renderer ? renderer->material() : nullptr;
}

void EffectHighlightMesh::Initialize() {
    MeshRenderer* renderer = _meshRenderer.get();
    if (!renderer) return;
    renderer->SetSharedMaterial(_MakeMaterial());
    if (Material* material = renderer->material()) material->color = _highlightStartColor;
}

void EffectHighlightMesh::StartHighlightEffect() {
    if (!_Material()) return;
    // The tween outlives this call, so the lambdas hold a Ref and look the material up anew at
    // each use. Once the renderer is gone, the getter gives white and the setter does nothing.
    Ref<MeshRenderer> renderer = _meshRenderer;
    _StartPulse(
        [renderer] {
            Material* m = renderer ? renderer->material() : nullptr;
            return m ? m->color : Color::White();
        },
        [renderer](Color c) {
            if (Material* m = renderer ? renderer->material() : nullptr) m->color = c;
        });
}

void EffectHighlightMesh::StopHighlightEffect() {
    // Killed first, so that no later tween step overwrites the restored colour.
    _KillPulse();
    if (Material* material = _Material()) material->color = _highlightStartColor;
}

// ---- path ------------------------------------------------------------------------

void EffectHighlightPath::_MyAwake() {
    _lineRenderer = gameObject().GetComponent<LineRenderer>();
}

void EffectHighlightPath::Initialize() {
    LineRenderer* line = _lineRenderer.get();
    const PathComponent* path = _path.get();
    if (!line) return;
    std::vector<vec3> points;
    if (path) {
        // At least two samples, since the step below divides by samples - 1. With 48, i runs from
        // 0 to 47 and the parameter from 0 to 1, both ends included.
        const int samples = std::max(2, _samples);
        points.reserve(static_cast<std::size_t>(samples));
        for (int i = 0; i < samples; ++i)
            points.push_back(path->PointAt(static_cast<float>(i) / static_cast<float>(samples - 1)));
    }
    line->SetUseWorldSpace(true);
    // Without a path the list is empty. The path is sampled here alone, so a path changed later
    // needs another Initialize.
    line->SetPositions(std::move(points));
    line->SetWidth(_lineWidth);
    // The line's own colour pulses; the material only lends its look.
    auto material = _MakeMaterial();
    // White, so that the material's colour does not tint the one set on the line.
    material->color = Color::White();
    line->SetMaterial(std::move(material));
    line->SetColor(_highlightStartColor);
    line->SetEnabled(false);
}

void EffectHighlightPath::StartHighlightEffect() {
    LineRenderer* line = _lineRenderer.get();
    if (!line) return;
    // Shown before the pulse starts, so without a tween service the line still appears, in a
    // steady colour.
    line->SetEnabled(true);
    Ref<LineRenderer> ref(line);
    _StartPulse([ref] { return ref ? ref->startColor() : Color::White(); },
                [ref](Color c) {
                    if (ref) ref->SetColor(c);
                });
}

void EffectHighlightPath::StopHighlightEffect() {
    _KillPulse();
    if (LineRenderer* line = _lineRenderer.get()) {
        line->SetColor(_highlightStartColor);
        line->SetEnabled(false);
    }
}

}  // namespace wb
