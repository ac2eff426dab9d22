#pragma once

#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "game/jobs/framework/pf_tool_base.h"
#include "game/jobs/surface/paint/surface_tool_motion.h"

namespace wb {

class InputHandlerMoveOnCollider;
class MyPaintFromCode;
class ObstacleRotationByOffset;

// The power grinder: follows the finger over the piece and grinds the old
// finish off where the finger's ray meets it; while the finger is down its
// disc spins, it throws sparks and the grinder sound plays.
class PfToolGrinder final : public PfToolBase {
    WB_COMPONENT(PfToolGrinder)

    void Fields(FieldVisitor& v) override;

    Sequence MoveToInitialPosition() override;

    ParticleSystem* Particle() const { return _particle.get(); }
    ObstacleRotationByOffset* RotatorSaw() const { return _rotatorSaw.get(); }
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
    void _StartToolPieceRotation();
    void _StopToolPieceRotation();
    void _OnUpdatePosition(InputHandlerMoveOnCollider& handler);
    void _OnCollisionHit(const vec3& hitPoint, const vec3& normal);
    void _OnMouseButtonDown();
    void _OnMouseDrag() {}
    void _OnMouseButtonUp();

    Ref<ParticleSystem> _particle;
    Ref<ObstacleRotationByOffset> _rotatorSaw;
    Ref<MyPaintFromCode> _painter;
    Ref<InputHandlerMoveOnCollider> _inputHandlerOnCollider;
    SurfaceToolMotion _motion;
};

}  // namespace wb
