#pragma once

#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderable_mesh.h"
#include "engine/tween/tween.h"
#include "game/jobs/surface/pf_tool_on_surface.h"

namespace wb {

class MyPaintFromCode;

// The spray can: it follows the finger over the work piece and paints where
// the finger's ray meets it, in the colour chosen on the swatch bar, which
// also tints the can and its spray.
class PfToolPaint final : public PfToolOnSurface {
    WB_COMPONENT(PfToolPaint)

    void Fields(FieldVisitor& v) override;

    // Tints the can, the spray and the brush; a punch of the can's scale with
    // showEffect.
    void SetColor(const Color& color, bool showEffect);

    const Color& SprayColor() const { return _sprayColor; }
    ParticleSystem* ParticleSpray() const { return _particleSpray.get(); }
    MeshRenderer* RendererSprayCan() const { return _rendererSprayCan.get(); }
    Material* MaterialCan() const { return _materialCan.get(); }
    MyPaintFromCode* Painter() const { return _painter.get(); }
    // Punches started so far, and whether one is running.
    std::int32_t PunchCount() const { return _punchCount; }
    bool IsPunching() const { return _punchTween.active(); }

protected:
    void _MyAwake() override;

private:
    void _UpdateUIColor();
    void _ShowPuhchScaleEffect();
    void _OnCollisionHit(InputHandlerMoveOnCollider& handler, const vec3& hitPoint,
                         const vec3& normal) override;
    void _OnCollisionExit() override;
    void _OnMouseButtonDown() override;
    void _OnMouseButtonUp() override;

    Ref<ParticleSystem> _particleSpray;
    Color _sprayColor = Color::White();
    Ref<MeshRenderer> _rendererSprayCan;
    std::shared_ptr<Material> _materialCan;
    Ref<MyPaintFromCode> _painter;
    Tween _punchTween;
    vec3 _punchBaseScale{1.0f};
    std::int32_t _punchCount = 0;
};

}  // namespace wb
