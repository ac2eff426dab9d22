#pragma once

#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "game/jobs/surface/pf_tool_on_surface.h"

namespace wb {

class MyPaintFromCode;

// The cleaning sponge: follows the finger over the piece and erases the dirt
// layer where the finger's ray meets it, with the mop sound (and its suds)
// while it scrubs the piece; sliding off the piece silences it.
class PfToolCleaner final : public PfToolOnSurface {
    WB_COMPONENT(PfToolCleaner)

    void Fields(FieldVisitor& v) override {
        PfToolBase::Fields(v);
        v("_particle", _particle);
        _motion.Fields(v);
    }

    ParticleSystem* Particle() const { return _particle.get(); }
    MyPaintFromCode* Painter() const { return _painter.get(); }

protected:
    void _MyAwake() override;

private:
    void _PlayParticleSystem();
    void _StopParticleSystem();
    void _OnCollisionHit(InputHandlerMoveOnCollider& handler, const vec3& hitPoint,
                         const vec3& normal) override;
    void _OnCollisionExit() override;
    void _OnMouseButtonDown() override;
    void _OnMouseButtonUp() override;

    Ref<ParticleSystem> _particle;
    Ref<MyPaintFromCode> _painter;
};

}  // namespace wb
