/*
 * Splits the work between two pairs of callbacks: press and release switch the sound, particles
 * and spinning disc, while hit and exit handle only the paint stroke. Sliding off the piece
 * therefore leaves the effects running until the finger lifts.
 */
#include "game/jobs/surface/clean/pf_tool_grinder.h"

#include "engine/core/world.h"
#include "game/audio/audio_manager.h"
#include "game/jobs/framework/input_handler_move_on_collider.h"
#include "game/jobs/framework/obstacle_rotation_by_offset.h"
#include "game/jobs/surface/paint/my_paint_from_code.h"

namespace wb {

void PfToolGrinder::Fields(FieldVisitor& v) {
    PfToolBase::Fields(v);
    v("_particle", _particle);
    v("_rotatorSaw", _rotatorSaw);
    _motion.Fields(v);
}

void PfToolGrinder::_MyAwake() {
    // Both the particles and the rotator are required: if either is unset the surface handler is
    // never wired here, so the tool does not paint either.
    if (!_particle || !_rotatorSaw) return;
    MyPaintFromCode* painter = gameObject().GetComponent<MyPaintFromCode>();
    if (!painter) return;
    _painter = Ref<MyPaintFromCode>(painter);
    if (!_WireSurfaceHandler()) return;
    // Keeps the particles still until the first press.
    _StopParticleSystem();
}

void PfToolGrinder::_PlayParticleSystem() {
    // Needs no emitting check, as it is called once per press and not on each hit.
    if (ParticleSystem* particle = _particle.get()) particle->Play();
}

void PfToolGrinder::_StopParticleSystem() {
    if (ParticleSystem* particle = _particle.get()) particle->Stop();
}

void PfToolGrinder::_StartToolPieceRotation() {
    if (ObstacleRotationByOffset* rotator = _rotatorSaw.get()) rotator->StartRotation();
}

void PfToolGrinder::_StopToolPieceRotation() {
    if (ObstacleRotationByOffset* rotator = _rotatorSaw.get()) rotator->StopRotation();
}

void PfToolGrinder::_OnCollisionExit() {
    // The finger is still down at this point, so only the stroke ends; a later hit paints again.
    if (MyPaintFromCode* painter = _painter.get()) painter->EndStroke();
}

void PfToolGrinder::_OnCollisionHit(InputHandlerMoveOnCollider&, const vec3& hitPoint, const vec3& normal) {
    if (MyPaintFromCode* painter = _painter.get()) painter->PaintOnCollider(hitPoint, normal);
}

void PfToolGrinder::_OnMouseButtonDown() {
    if (AudioManager* audio = GameAudio()) audio->PlayLoopSfxGrinder(transform().position());
    _PlayParticleSystem();
    _StartToolPieceRotation();
}

void PfToolGrinder::_OnMouseButtonUp() {
    // A release over the piece may come without an exit, so the stroke is closed here too.
    if (MyPaintFromCode* painter = _painter.get()) painter->EndStroke();
    if (AudioManager* audio = GameAudio()) audio->StopLoopSfxGrinder();
    _StopParticleSystem();
    _StopToolPieceRotation();
}

}  // namespace wb
