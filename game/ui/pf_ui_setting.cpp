#include "game/ui/pf_ui_setting.h"

#include "engine/core/world.h"
#include "game/archive/archive_manager.h"
#include "game/audio/audio_manager.h"
#include "game/frame/managers.h"

namespace wb {
namespace {

ArchiveManager* GameArchive() {
    Managers* host = Managers::Instance();
    return host ? host->Archive() : nullptr;
}

void PlayClick() {
    if (AudioManager* audio = GameAudio()) audio->PlaySfxButtonClick();
}

}  // namespace

void PfUISetting::DeclareUiHandlers(UiHandlerVisitor& v) {
    v("_OnToggleSFX", [this](float value) { _OnToggleSFX(value); });
    v("_OnToggleVibration", [this](float value) { _OnToggleVibration(value); });
    v("_OnButtonExit", [this] { _OnButtonExit(); });
}

void PfUISetting::OnEnable() {
    _oldState = GameState::gameState();
    GameState::SetGameState(GameState::State::Pause);
    StartSequence(_CoroutineShowOptions());
}

Sequence PfUISetting::_CoroutineShowOptions() {
    // The frame that opened the panel still runs; the game stops after it.
    co_await EndOfFrame{};
    if (ArchiveManager* archive = GameArchive()) {
        const ArchiveOption& option = archive->Option();
        if (Slider* sfx = _sliderSFX.get()) sfx->SetValueWithoutNotify(option.Sfx() ? 1.0f : 0.0f);
        if (Slider* vibration = _sliderVibration.get())
            vibration->SetValueWithoutNotify(option.Vibration() ? 1.0f : 0.0f);
    }
    world().SetTimeScale(0);
}

void PfUISetting::OnDisable() {
    // However the panel goes (exit, a scene change, a caller hiding it), the
    // game must run again, or every scaled wait after it never ends.
    world().SetTimeScale(1);
    GameState::SetGameState(_oldState);
}

void PfUISetting::_OnToggleSFX(float value) {
    if (ArchiveManager* archive = GameArchive()) {
        archive->Option().SetSfx(value > 0);
        archive->SaveArchiveOption();
    }
    PlayClick();
}

void PfUISetting::_OnToggleVibration(float value) {
    if (ArchiveManager* archive = GameArchive()) {
        archive->Option().SetVibration(value > 0);
        archive->SaveArchiveOption();
    }
    PlayClick();
}

void PfUISetting::_OnButtonExit() {
    PlayClick();
    world().SetTimeScale(1);
    if (OnSettingExit) OnSettingExit();
}

}  // namespace wb
