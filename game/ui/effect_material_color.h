#pragma once

#include <memory>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/material.h"

namespace wb {

// Fades the materials of the renderer on its object from one colour to
// another over a duration, eased by a curve when it has keys.
class EffectMaterialColor final : public Component {
    WB_COMPONENT(EffectMaterialColor)

    void Fields(FieldVisitor& v) override {
        v("_colorFrom", _colorFrom);
        v("_colorTo", _colorTo);
        v("_curveEase", _curveEase);
        v("_duration", _duration, FieldRange::Duration());
    }

    float duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }

    void StartEffect();
    void StopEffect() { _started = false; }
    // Every material gets the colour at once.
    void SetColor(const Color& color);

    bool started() const { return _started; }
    const std::vector<std::shared_ptr<Material>>& materials() const { return _materials; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override { _materials.clear(); }

private:
    Color _colorFrom = Color::White();
    Color _colorTo = Color::White();
    AnimationCurve _curveEase;
    float _duration = 1;
    std::vector<std::shared_ptr<Material>> _materials;
    float _timeElapsed = 0;
    bool _started = false;
};

}  // namespace wb
