#pragma once

#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "game/jobs/surface/pf_tool_on_surface.h"

namespace wb {

class MyPaintFromCode;
class ObstacleRotationByOffset;

// The power grinder: follows the finger over the piece and grinds the old
// finish off where the finger's ray meets it; while the finger is down its
// disc spins, it throws sparks and the grinder sound plays.
class PfToolGrinder final : public PfToolOnSurface {
    WB_COMPONENT(PfToolGrinder)

    void Fields(FieldVisitor& v) override;

    ParticleSystem* Particle() const { return _particle.get(); }
    ObstacleRotationByOffset* RotatorSaw() const { return _rotatorSaw.get(); }
    MyPaintFromCode* Painter() const { return _painter.get(); }

protected:
    void _MyAwake() override;

private:
    void _PlayParticleSystem();
    void _StopParticleSystem();
    void _StartToolPieceRotation();
    void _StopToolPieceRotation();
    void _OnCollisionHit(InputHandlerMoveOnCollider& handler, const vec3& hitPoint,
                         const vec3& normal) override;
    void _OnCollisionExit() override;
    void _OnMouseButtonDown() override;
    void _OnMouseButtonUp() override;

    Ref<ParticleSystem> _particle;
    Ref<ObstacleRotationByOffset> _rotatorSaw;
    Ref<MyPaintFromCode> _painter;
};

}  // namespace wb
