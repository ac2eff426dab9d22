/*
 * Keeps one of four chisels at the working position, with the others deactivated. Waking fills
 * _chiselList and wires two callbacks: reports from the chisels' handlers reach _OnCutting, which
 * runs the particles and grinder loop before telling the outside listener, and the tool's own
 * handler passes its enabled state on to the other handlers. SetChilselType either places a chisel
 * at once or starts a sequence that slides two chisels and sets the new one's handler after the
 * wait. _currentChisel and _switching are the state these paths share, and switches are refused
 * while _chiselList is empty.
 */
#include "game/jobs/shaping/woodturning/pf_tool_woodturning_chisel.h"

#include <array>

#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_system.h"
#include "game/audio/audio_manager.h"
#include "game/jobs/shaping/woodturning/input_handler_move_cutter.h"
#include "game/jobs/shaping/woodturning/pf_woodturning_chisel.h"
#include "game/ui/effect_particles.h"
#include "game/ui/pool_access.h"

namespace wb {

void PfToolWoodturningChisel::Fields(FieldVisitor& v) {
    PfToolBase::Fields(v);
    v("_chisel1", _chisel1);
    v("_chisel2", _chisel2);
    v("_chisel3", _chisel3);
    v("_chisel4", _chisel4);
    v("_particle", _particle);
    v("_hiddenPosition", _hiddenPosition);
}

void PfToolWoodturningChisel::_MyAwake() {
    // With one reference missing, nothing is wired and _chiselList stays empty, which
    // SetChilselType takes as not ready.
    if (!_chisel1 || !_chisel2 || !_chisel3 || !_chisel4 || !_particle) return;
    _chiselList = {_chisel1, _chisel2, _chisel3, _chisel4};
    for (const Ref<PfWoodturningChisel>& chisel : _chiselList) _RegisterEventHandler(*chisel);
    // The first chisel's starting place becomes the working position, so it must be read before
    // the loop below parks that chisel.
    _mainPosition = _chisel1->transform().position();
    for (const Ref<PfWoodturningChisel>& chisel : _chiselList)
        chisel->transform().SetPosition(_hiddenPosition);
    if (InputHandlerBase* own = _inputHandler.get()) {
        const Ref<PfToolWoodturningChisel> self(this);
        own->OnInputEnabled = [self](bool bEnable) {
            if (self) self->_ApplyUsableToHandlers(bEnable);
        };
    }
}

void PfToolWoodturningChisel::_RegisterEventHandler(PfWoodturningChisel& chisel) {
    auto* handler = chisel.gameObject().GetComponent<InputHandlerMoveCutter>();
    if (!handler) return;
    const Ref<PfToolWoodturningChisel> self(this);
    handler->OnCutting = [self](PfWoodturningChisel* cut) {
        if (self) self->_OnCutting(cut);
    };
}

InputHandlerMoveCutter* PfToolWoodturningChisel::HandlerOf(ChiselType type) const {
    PfWoodturningChisel* chisel = _ChiselTypeToObject(type);
    return chisel ? chisel->gameObject().GetComponent<InputHandlerMoveCutter>() : nullptr;
}

void PfToolWoodturningChisel::_ApplyUsableToHandlers(bool bUsable) {
    // A call that arrives while the loop is still switching handlers returns at once, so the
    // callbacks cannot recurse.
    if (_applyingUsable) return;
    _applyingUsable = true;
    for (const Ref<PfWoodturningChisel>& chisel : _chiselList) {
        if (!chisel) continue;
        auto* handler = chisel->gameObject().GetComponent<InputHandlerMoveCutter>();
        // The tool's own handler is skipped because its enabled callback is what leads here.
        if (handler && handler != _inputHandler.get()) handler->SetEnabled(bUsable);
    }
    _applyingUsable = false;
    if (!bUsable) _StopCuttingEffects();
}

void PfToolWoodturningChisel::_StopCuttingEffects() {
    StopParticles(_particle.get());
    if (AudioManager* audio = GameAudio()) audio->StopLoopSfxGrinder();
}

// A null chisel means that cutting has stopped: the effects end and the outside listener is not
// told.
void PfToolWoodturningChisel::_OnCutting(PfWoodturningChisel* chisel) {
    if (!chisel) {
        _StopCuttingEffects();
        return;
    }
    if (ParticleSystem* particle = _particle.get()) {
        particle->transform().SetPosition(chisel->GetWoodturningEffectPosition());
        // Cuts are reported repeatedly, so particles already playing are moved but not restarted.
        if (!particle->isPlaying()) PlayParticles(particle);
    }
    if (AudioManager* audio = GameAudio()) audio->PlayLoopSfxGrinder(transform().position());
    // Calling a copy lets the listener replace or clear OnCutting while it runs.
    if (auto listener = OnCutting) listener(this, chisel);
}

PfWoodturningChisel* PfToolWoodturningChisel::_ChiselTypeToObject(ChiselType chisel) const {
    const int slot = ChiselSlot(chisel);
    if (slot < 0) return nullptr;
    // The order must match ChiselSlot: Chisel3 has value 3, gives slot 2 and so finds _chisel3.
    const std::array<PfWoodturningChisel*, 4> chisels{_chisel1.get(), _chisel2.get(), _chisel3.get(),
                                                      _chisel4.get()};
    return chisels[static_cast<std::size_t>(slot)];
}

bool PfToolWoodturningChisel::SetChilselType(ChiselType chiselType, bool bAnimate) {
    if (_chiselList.empty()) return false;
    if (bAnimate) {
        // Two tweens on one chisel could park it hidden: one switch at a time.
        if (_switching || chiselType == _currentChisel) return false;
        StartSequence(_CoroutineSetChilselType(chiselType, true, kSwitchDuration));
        return true;
    }
    // Without animation the former chisel is not moved, only deactivated by
    // _UpdateUICurrentChisel. Asking for the current type again is accepted and puts it back at
    // _mainPosition; None deactivates all four.
    _currentChisel = chiselType;
    if (PfWoodturningChisel* chisel = _ChiselTypeToObject(chiselType)) {
        chisel->transform().SetPosition(_mainPosition);
        if (auto* handler = chisel->gameObject().GetComponent<InputHandlerMoveCutter>())
            handler->SetEnabled(GetToolUsable());
    }
    StopParticles(_particle.get());
    _UpdateUICurrentChisel();
    return true;
}

// Returns the seconds the caller has to wait: 0 when the chisel was placed directly or is null,
// otherwise the tween's duration.
float PfToolWoodturningChisel::_MoveChiselTo(PfWoodturningChisel* chisel, const vec3& moveTo, bool bAnimate,
                                             float duration) {
    if (!chisel) return 0;
    Transform& t = chisel->transform();
    TweenSystem* tweens = world().GetService<TweenSystem>();
    if (!bAnimate || !tweens || duration <= 0) {
        t.SetPosition(moveTo);
        return 0;
    }
    // An earlier tween on this chisel would compete with the new one for its position.
    tweens->Kill(chisel->gameObject());
    tweens->DoMove(t, moveTo, duration);
    return duration;
}

Sequence PfToolWoodturningChisel::_CoroutineSetChilselType(ChiselType chiselType, bool bAnimate,
                                                           float duration) {
    if (chiselType == _currentChisel) co_return;
    const Ref<PfToolWoodturningChisel> self(this);
    // Set only after the early return above, so a switch that does nothing cannot leave the flag
    // on and block later ones.
    _switching = true;
    PfWoodturningChisel* old = _ChiselTypeToObject(_currentChisel);
    PfWoodturningChisel* next = _ChiselTypeToObject(chiselType);
    const Ref<PfWoodturningChisel> newChisel(next);
    _currentChisel = chiselType;
    vec3 place = _mainPosition;
    float wait = 0;
    if (old) {
        // Read before the slide starts: the new chisel takes the old one's place.
        place = old->transform().position();
        // The old chisel stops following the finger at once.
        if (auto* handler = old->gameObject().GetComponent<InputHandlerMoveCutter>())
            handler->SetEnabled(false);
        wait = _MoveChiselTo(old, _hiddenPosition, bAnimate, duration);
    }
    if (next) {
        next->gameObject().SetActive(true);
        // Both slides run side by side, so the waits are not added: two slides of 0.3 seconds need
        // one wait of 0.3. With no new chisel, the old one's wait stands.
        wait = _MoveChiselTo(next, place, bAnimate, duration);
    }
    if (wait > 0) co_await WaitSeconds{wait};
    // The tool may be gone after the wait, so this test comes before any member is touched.
    if (!self) co_return;
    _switching = false;
    if (PfWoodturningChisel* chisel = newChisel.get())
        if (auto* handler = chisel->gameObject().GetComponent<InputHandlerMoveCutter>())
            handler->SetEnabled(GetToolUsable());
    StopParticles(_particle.get());
    // The old chisel is deactivated only now, which keeps it visible while it slides away.
    _UpdateUICurrentChisel();
}

void PfToolWoodturningChisel::_UpdateUICurrentChisel() {
    PfWoodturningChisel* current = _ChiselTypeToObject(_currentChisel);
    for (const Ref<PfWoodturningChisel>& chisel : _chiselList)
        if (chisel && chisel.get() != current) chisel->gameObject().SetActive(false);
    if (current) current->gameObject().SetActive(true);
}

// Finishes at once and moves nothing; chisels are placed by SetChilselType.
Sequence PfToolWoodturningChisel::MoveToInitialPosition() {
    co_return;
}

void PfToolWoodturningChisel::Cleanup() {
    PfToolBase::Cleanup();
    // Keeps a loop started by the last cut from sounding on after cleanup.
    if (AudioManager* audio = GameAudio()) audio->StopLoopSfxGrinder();
}

}  // namespace wb
