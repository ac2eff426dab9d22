#pragma once

#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "game/jobs/framework/pf_tool_base.h"
#include "game/jobs/surface/paint/surface_tool_motion.h"

namespace wb {

class InputHandlerMoveOnCollider;
class MyPaintFromCode;

// The cleaning sponge: follows the finger over the piece and erases the dirt
// layer where the finger's ray meets it, with the mop sound (and its suds)
// while it scrubs the piece; sliding off the piece silences it.
class PfToolCleaner final : public PfToolBase {
    WB_COMPONENT(PfToolCleaner)

    void Fields(FieldVisitor& v) override {
        PfToolBase::Fields(v);
        v("_particle", _particle);
        _motion.Fields(v);
    }

    Sequence MoveToInitialPosition() override;

    ParticleSystem* Particle() const { return _particle.get(); }
    MyPaintFromCode* Painter() const { return _painter.get(); }
    InputHandlerMoveOnCollider* InputHandlerOnCollider() const { return _inputHandlerOnCollider.get(); }
    const vec3& LocalOffset() const { return _motion.localOffset; }
    void SetLocalOffset(const vec3& offset) { _motion.localOffset = offset; }
    const vec3& SimulatedOffset() const { return _motion.simulatedOffset; }
    void SetSimulatedOffset(const vec3& offset) { _motion.simulatedOffset = offset; }
    const vec3& SimulatedKeyOffset() const { return _motion.simulatedKeyOffset; }
    void SetSimulatedKeyOffset(const vec3& offset) { _motion.simulatedKeyOffset = offset; }
    float SimulatedDampening() const { return _motion.simulatedDampening; }
    void SetSimulatedDampening(float dampening) { _motion.simulatedDampening = dampening; }

protected:
    void _MyAwake() override;

private:
    void _PlayParticleSystem();
    void _StopParticleSystem();
    void _OnUpdatePosition(InputHandlerMoveOnCollider& handler);
    void _OnCollisionHit(const vec3& hitPoint, const vec3& normal);
    void _OnCollisionExit();
    void _OnMouseButtonDown();
    void _OnMouseDrag() {}
    void _OnMouseButtonUp();

    Ref<ParticleSystem> _particle;
    Ref<MyPaintFromCode> _painter;
    Ref<InputHandlerMoveOnCollider> _inputHandlerOnCollider;
    SurfaceToolMotion _motion;
};

}  // namespace wb
