#pragma once

#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderable_mesh.h"
#include "engine/tween/tween.h"
#include "game/jobs/framework/pf_tool_base.h"
#include "game/jobs/surface/paint/surface_tool_motion.h"

namespace wb {

class InputHandlerMoveOnCollider;
class MyPaintFromCode;

// The spray can: it follows the finger over the work piece and paints where
// the finger's ray meets it, in the colour chosen on the swatch bar, which
// also tints the can and its spray.
class PfToolPaint final : public PfToolBase {
    WB_COMPONENT(PfToolPaint)

    void Fields(FieldVisitor& v) override;

    Sequence MoveToInitialPosition() override;
    // Tints the can, the spray and the brush; a punch of the can's scale with
    // showEffect.
    void SetColor(const Color& color, bool showEffect);

    const Color& SprayColor() const { return _sprayColor; }
    ParticleSystem* ParticleSpray() const { return _particleSpray.get(); }
    MeshRenderer* RendererSprayCan() const { return _rendererSprayCan.get(); }
    Material* MaterialCan() const { return _materialCan.get(); }
    MyPaintFromCode* Painter() const { return _painter.get(); }
    InputHandlerMoveOnCollider* InputHandlerOnCollider() const { return _inputHandlerOnCollider.get(); }
    // Punches started so far, and whether one is running.
    std::int32_t PunchCount() const { return _punchCount; }
    bool IsPunching() const { return _punchTween.active(); }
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
    void _UpdateUIColor();
    void _ShowPuhchScaleEffect();
    void _OnUpdatePosition(InputHandlerMoveOnCollider& handler);
    void _OnCollisionHit(const vec3& hitPoint, const vec3& normal);
    void _OnMouseButtonDown();
    void _OnMouseDrag() {}
    void _OnMouseButtonUp();

    Ref<ParticleSystem> _particleSpray;
    Color _sprayColor = Color::White();
    Ref<MeshRenderer> _rendererSprayCan;
    std::shared_ptr<Material> _materialCan;
    SurfaceToolMotion _motion;
    Ref<InputHandlerMoveOnCollider> _inputHandlerOnCollider;
    Ref<MyPaintFromCode> _painter;
    Tween _punchTween;
    vec3 _punchBaseScale{1.0f};
    std::int32_t _punchCount = 0;
};

}  // namespace wb
