/*
 * Turns the surface handler's callbacks into paint, sound and particles. A hit paints and keeps
 * both effects running, while leaving the piece and lifting the finger each end the stroke and
 * stop both, so either may come first. The painter must be found before the handler is wired,
 * because the callbacks paint through it.
 */
#include "game/jobs/surface/clean/pf_tool_cleaner.h"

#include "engine/core/world.h"
#include "game/audio/audio_manager.h"
#include "game/jobs/framework/input_handler_move_on_collider.h"
#include "game/jobs/surface/paint/my_paint_from_code.h"

namespace wb {

void PfToolCleaner::_MyAwake() {
    MyPaintFromCode* painter = gameObject().GetComponent<MyPaintFromCode>();
    if (!painter) return;
    _painter = Ref<MyPaintFromCode>(painter);
    if (!_WireSurfaceHandler()) return;
    _StopParticleSystem();
}

void PfToolCleaner::_PlayParticleSystem() {
    // Hits can follow one another quickly, so a system that is already emitting is not told to
    // play again.
    if (ParticleSystem* particle = _particle.get(); particle && !particle->isEmitting()) particle->Play();
}

void PfToolCleaner::_StopParticleSystem() {
    if (ParticleSystem* particle = _particle.get()) particle->Stop();
}

void PfToolCleaner::_OnCollisionHit(InputHandlerMoveOnCollider&, const vec3& hitPoint, const vec3& normal) {
    if (MyPaintFromCode* painter = _painter.get()) painter->PaintOnCollider(hitPoint, normal);
    // The one mop loop restarts after a slide off the piece and otherwise plays on.
    if (AudioManager* audio = GameAudio()) audio->PlayLoopSfxMop(transform().position());
    // Suds only while the sponge is on the piece.
    _PlayParticleSystem();
}

void PfToolCleaner::_OnCollisionExit() {
    if (MyPaintFromCode* painter = _painter.get()) painter->EndStroke();
    if (AudioManager* audio = GameAudio()) audio->StopLoopSfxMop();
    _StopParticleSystem();
}

void PfToolCleaner::_OnMouseButtonDown() {
    // Only the sound starts on the press; the particles wait for the first hit.
    if (AudioManager* audio = GameAudio()) audio->PlayLoopSfxMop(transform().position());
}

void PfToolCleaner::_OnMouseButtonUp() {
    // The finger can lift while still on the piece, so the stroke is ended here as well as on
    // exit.
    if (MyPaintFromCode* painter = _painter.get()) painter->EndStroke();
    if (AudioManager* audio = GameAudio()) audio->StopLoopSfxMop();
    _StopParticleSystem();
}

}  // namespace wb
