#pragma once

#include "engine/ui/rect_transform.h"
#include "game/ui/effect_particle_burst.h"
#include "game/ui/ui_placement.h"

namespace wb {

// A unit-task burst placed by screen point, kept a tenth of the screen away
// from its edges. Its particles show in front of the camera under that point.
class PfUIEffectUnitTaskComplete final : public EffectParticleBurst {
    WB_COMPONENT(PfUIEffectUnitTaskComplete)

    void Fields(FieldVisitor& v) override {
        EffectParticleBurst::Fields(v);
        v("_position", _position);
        v("_xGapRatio", _xGapRatio);
        v("_yGapRatio", _yGapRatio);
        v("_distanceFromCamera", _distanceFromCamera);
    }

    // Clamps the point into the inset screen rectangle and moves the effect there.
    void SetPosition(vec2 posInScreen);
    void ObjectPopuped() override;
    void ObjectReturned() override;
    bool IsObjectUsing() override { return false; }

    float minXPosition() const { return _minXPosition; }
    float maxXPosition() const { return _maxXPosition; }
    float minYPosition() const { return _minYPosition; }
    float maxYPosition() const { return _maxYPosition; }

protected:
    void OnCreate() override;
    PrefabKind _Kind() const override { return PrefabKind::PfUIEffectUnitTaskComplete; }
    void _ReturnToPool() override;
    // The particles follow the rectangle even when it was never moved.
    void _BeforeShow() override { _PlaceParticles(); }

private:
    void _PlaceParticles();

    Ref<RectTransform> _position;
    float _minXPosition = 0;
    float _maxXPosition = 0;
    float _minYPosition = 0;
    float _maxYPosition = 0;
    float _xGapRatio = 0.1f;
    float _yGapRatio = 0.1f;
    float _distanceFromCamera = 2;
    TemplatePlacement _placement;
};

}  // namespace wb
