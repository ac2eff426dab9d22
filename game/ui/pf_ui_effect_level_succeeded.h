#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/render/particle_system.h"
#include "game/frame/object_pool.h"

namespace wb {

// The celebration over a won level: confetti over the top of the screen,
// shown in front of the camera at a point of the view, for its duration and
// two and a half seconds more, then back to the pool.
class PfUIEffectLevelSucceeded final : public Component, public IObjectPool {
    WB_COMPONENT(PfUIEffectLevelSucceeded)

    void Fields(FieldVisitor& v) override {
        v("_particle", _particle);
        v("_duration", _duration, FieldRange::Duration());
        v("_viewportPosition", _viewportPosition);
        v("_distanceFromCamera", _distanceFromCamera);
    }

    void ShowEffect();
    void ObjectPopuped() override;
    void ObjectReturned() override;
    bool IsObjectUsing() override { return false; }

    float duration() const { return _duration; }

private:
    Sequence _CoroutineRelease();

    Ref<ParticleSystem> _particle;
    float _duration = 4;
    vec2 _viewportPosition{0.5f, 0.78f};
    float _distanceFromCamera = 3;
};

}  // namespace wb
