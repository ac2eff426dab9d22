#pragma once

#include "game/ui/effect_particle_burst.h"

namespace wb {

// The burst that closes a progress widget: shown in the scene just in front
// of the camera, under the widget's screen point. It reads its duration
// from its particles at each showing.
class PfEffectProgressComplete final : public EffectParticleBurst {
    WB_COMPONENT(PfEffectProgressComplete)

    void Fields(FieldVisitor& v) override {
        v("_particle", _particle);
        v("_distanceFromCamera", _distanceFromCamera);
    }

    // Places the effect at the world point under the screen point,
    // `_distanceFromCamera` in front of the main camera; nothing without one.
    void SetPositionInScreen(vec2 posInScreen);
    float distanceFromCamera() const { return _distanceFromCamera; }

protected:
    PrefabKind _Kind() const override { return PrefabKind::PfEffectProgressComplete; }
    void _ReturnToPool() override;
    bool _ReadsDurationAtShow() const override { return true; }

private:
    float _distanceFromCamera = 2;
};

}  // namespace wb
