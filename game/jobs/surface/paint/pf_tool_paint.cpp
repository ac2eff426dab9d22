/*
 * Drives the spray can: handler events become brush stamps, a looping sound and particles, and one
 * stored colour tints brush, can and spray together. _MyAwake needs a painter before it wires the
 * handler, so without one no input reaches the tool. A stroke ends both when the finger lifts and
 * when it leaves the piece, which keeps the next hit from being joined to the old one.
 */
#include "game/jobs/surface/paint/pf_tool_paint.h"

#include "engine/core/world.h"
#include "engine/paint/paint_sphere.h"
#include "engine/tween/tween_system.h"
#include "game/audio/audio_manager.h"
#include "game/jobs/framework/input_handler_move_on_collider.h"
#include "game/jobs/surface/paint/my_paint_from_code.h"

namespace wb {

void PfToolPaint::Fields(FieldVisitor& v) {
    PfToolBase::Fields(v);
    v("_particleSpray", _particleSpray);
    v("_sprayColor", _sprayColor);
    v("_rendererSprayCan", _rendererSprayCan);
    _motion.Fields(v);
}

void PfToolPaint::_MyAwake() {
    MyPaintFromCode* painter = gameObject().GetComponent<MyPaintFromCode>();
    if (!painter) return;
    _painter = Ref<MyPaintFromCode>(painter);
    if (!_WireSurfaceHandler()) return;
    MeshRenderer* can = _rendererSprayCan.get();
    if (can) {
        const auto& own = can->materials();
        // Only the first material takes the tint; further slots keep their own colour.
        if (!own.empty()) _materialCan = own.front();
    }
    // Applies the template's colour, or one set before awake, now that the painter and the can's
    // material are known.
    _UpdateUIColor();
    if (ParticleSystem* spray = _particleSpray.get()) spray->Stop(true);
}

void PfToolPaint::SetColor(const Color& color, bool showEffect) {
    _sprayColor = color;
    _UpdateUIColor();
    if (showEffect) _ShowPuhchScaleEffect();
}

// Each part is optional: a template without a can or spray still paints.
void PfToolPaint::_UpdateUIColor() {
    if (ParticleSystem* spray = _particleSpray.get()) spray->startColor = _sprayColor;
    if (MyPaintFromCode* painter = _painter.get())
        if (wb::PaintSphere* sphere = painter->PaintSphere()) sphere->SetColor(_sprayColor);
    if (_materialCan) _materialCan->color = _sprayColor;
}

void PfToolPaint::_ShowPuhchScaleEffect() {
    TweenSystem* tweens = world().GetService<TweenSystem>();
    if (!tweens) return;
    // A punch still running would be remembered inflated: end it first.
    if (_punchTween.active()) {
        _punchTween.Kill();
        transform().SetLocalScale(_punchBaseScale);
    }
    _punchBaseScale = transform().localScale();
    const Ref<PfToolPaint> self(this);
    const vec3 base = _punchBaseScale;
    // The callback carries its own copy of the base scale and puts it back exactly, so repeated
    // punches cannot add up to a drift. It tests self because the tool may be gone when the tween
    // ends.
    _punchTween = tweens->DoPunchScale(transform(), vec3(0.3f), 0.2f, 10, 0.1f).OnComplete([self, base] {
        if (self) self->transform().SetLocalScale(base);
    });
    ++_punchCount;
}

// Breaks the stroke only: sound and spray go on while the finger is held down off the piece, and
// stop in _OnMouseButtonUp.
void PfToolPaint::_OnCollisionExit() {
    if (MyPaintFromCode* painter = _painter.get()) painter->EndStroke();
}

void PfToolPaint::_OnCollisionHit(InputHandlerMoveOnCollider&, const vec3& hitPoint, const vec3& normal) {
    if (MyPaintFromCode* painter = _painter.get()) painter->PaintOnCollider(hitPoint, normal);
}

void PfToolPaint::_OnMouseButtonDown() {
    if (AudioManager* audio = GameAudio()) audio->PlayLoopSfxPaintSpray(transform().position());
    if (ParticleSystem* spray = _particleSpray.get()) spray->Play();
}

void PfToolPaint::_OnMouseButtonUp() {
    if (MyPaintFromCode* painter = _painter.get()) painter->EndStroke();
    if (AudioManager* audio = GameAudio()) audio->StopLoopSfxPaintSpray();
    if (ParticleSystem* spray = _particleSpray.get()) spray->Stop();
}

}  // namespace wb
