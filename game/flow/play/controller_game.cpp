/*
 * Takes one level from loading to its result and then back to the lobby. The first frame's
 * sequence installs the level and starts it; a second sequence waits for the camera, then
 * prepares, shows and starts the map. The level's outcome arrives through ProcessSuccess or
 * ProcessFail, which fill and open a result screen, and the buttons lead on from there. Three
 * flags guard this path: _gameStarted allows one start, _resultProcessed one result and _leaving
 * one change of scene.
 */
#include "game/flow/play/controller_game.h"

#include "engine/core/world.h"
#include "game/archive/level_manager.h"
#include "game/audio/audio_manager.h"
#include "game/flow/controller_camera.h"
#include "game/flow/level_map.h"
#include "game/flow/stage_base.h"
#include "game/flow/virtual_cam_free_look_handler.h"
#include "game/frame/game_state.h"
#include "game/frame/managers.h"
#include "game/frame/scene_management.h"
#include "game/services/analytics_wrapper.h"
#include "game/ui/effect_particle_burst.h"
#include "game/ui/pf_ui_level_progress.h"
#include "game/ui/pf_ui_setting.h"
#include "game/ui/pool_access.h"
#include "game/ui/screens/controller_ui.h"

namespace wb {

void ControllerGame::Fields(FieldVisitor& v) {
    v("_objMap", _objMap);
    v("_uiSetting", _uiSetting);
    v("_uiLevelProgress", _uiLevelProgress);
    v("_camTask", _camTask);
}

// ---- creation and first frame -----------------------------------------------------

void ControllerGame::OnCreate() {
    _myCamera = Ref<ControllerCamera>(gameObject().GetComponent<ControllerCamera>());
    PfUISetting* setting = _uiSetting.get();
    // Each early return leaves the later references unset. Without the settings panel, the
    // progress panel or the map object, _ui stays empty and the methods below skip their screen
    // work.
    if (!_myCamera || !setting) return;

    // The callback holds a handle instead of a bare this, so it does nothing once the controller
    // is gone.
    const Ref<ControllerGame> self(this);
    setting->OnSettingExit = [self] {
        if (self) self->OnButtonSettingExit();
    };
    setting->gameObject().SetActive(false);

    PfUILevelProgress* progress = _uiLevelProgress.get();
    if (!progress) return;
    progress->gameObject().SetActive(false);

    if (!_objMap) return;

    _ui = Ref<ControllerUI>(gameObject().GetComponent<ControllerUI>());
    if (ControllerUI* ui = _ui.get()) ui->SetController(this);
}

void ControllerGame::OnStart() {
    StartSequence(_CoroutineFirstFrame());
}

Sequence ControllerGame::_CoroutineFirstFrame() {
    if (VirtualCamFreeLookHandler* view = _camTask.get()) view->BeginMoveCamera(true);
    co_await WaitSeconds{kDelayBeforePrepare};
    if (!PrepareGame()) {
        _ShowNoLevel();
        co_return;
    }
    StartGame();
}

bool ControllerGame::PrepareGame() {
    LevelManager* levels = _Levels();
    // A missing level manager and a level that fails to load end the same way, in a null map.
    LevelMap* installed = levels ? levels->LoadCurrentLevelAndInstall(_objMap.get()) : nullptr;
    if (!installed) {
        // Lets OnButtonPlay tell a failed load from one that has not happened yet; in both cases
        // _level is empty.
        _prepareFailed = true;
        return false;
    }
    _prepareFailed = false;
    _level = Ref<LevelMap>(installed);
    // The start sequence compares against this frame to know whether the level has had a frame to
    // itself.
    _levelInstalledFrame = world().time().frameCount;
    installed->SetController(this);
    GameState::SetGameState(GameState::State::Prepare);
    return true;
}

void ControllerGame::_ShowNoLevel() {
    // The start sequence needs a level: the player stays on the main screen
    // and is told why nothing starts.
    if (ControllerUI* ui = _ui.get()) ui->SetUIMode(UIMode::Main, false, 0, Ease::OutBack);
    ShowMessageBox(kTextNoLevelTitle, kTextNoLevelMessage);
}

// ---- the start sequence -------------------------------------------------------------

bool ControllerGame::StartGame() {
    // One start per visit: a level readied twice would run its stages twice.
    if (!_level || _gameStarted || _leaving) return false;
    // Set before the sequence runs, so pressing Play during the camera move cannot start a second
    // one.
    _gameStarted = true;
    StartSequence(_CoroutineStartGame());
    return true;
}

Sequence ControllerGame::_CoroutineStartGame() {
    // A button can reset _level during the waits below, so the sequence holds its own handle and
    // asks it again afterwards.
    const Ref<LevelMap> level = _level;
    const std::optional<LevelIndices> start = _CurrentLevelIndices();
    if (AnalyticsWrapper* analytics = AnalyticsWrapper::Instance(); analytics && start)
        analytics->AddLogEventLevelStart(start->virtualIndex + 1, 0);

    const Ref<VirtualCamFreeLookHandler> view = _camTask;
    if (VirtualCamFreeLookHandler* v = view.get()) {
        const float duration = v->Duration();
        v->BeginMoveCamera(false);
        if (duration > 0) co_await WaitSeconds{duration};
    }
    // Jobs hide their tools in their first frame; a level started in the
    // frame it was installed in would lose the tool it is about to show.
    if (world().time().frameCount <= _levelInstalledFrame) co_await NextFrame{};

    LevelMap* map = level.get();
    // Checked after the last wait: a level given up meanwhile must not be started, nor the state
    // set to Playing while the lobby opens.
    if (!map || _leaving) co_return;
    map->PrepareLevel();
    map->ShowLevel();
    ControllerUI* ui = _ui.get();
    if (UIPlaying* hud = ui ? ui->uiPlaying() : nullptr) {
        // The HUD gets its level and number before the mode change brings it up, and the level
        // starts only after that.
        hud->SetLevellInformation(map);
        if (const std::optional<LevelIndices> now = _CurrentLevelIndices())
            hud->SetLevelNumber(now->virtualIndex + 1);
    }
    if (ui) ui->SetUIMode(UIMode::Playing, false, 0, Ease::OutBack);
    map->StartLevel();
    if (PfUILevelProgress* progress = _uiLevelProgress.get()) progress->gameObject().SetActive(false);
    GameState::SetGameState(GameState::State::Playing);
}

// ---- buttons ------------------------------------------------------------------------------

void ControllerGame::OnButtonPlay() {
    // No level and no failure means the first frame's sequence is still waiting, so there is
    // nothing to report yet.
    if (!_level && _prepareFailed) {
        _ShowNoLevel();
        return;
    }
    if (ControllerUI* ui = _ui.get()) ui->SetUIMode(UIMode::Playing, false, 0, Ease::OutBack);
    // Before the level is installed the first frame starts it; after that,
    // a second start is refused.
    StartGame();
}

void ControllerGame::OnButtonRetry() {
    if (_leaving) return;
    // Set before the lobby opens. Unlike the other ways out, a retry neither clears the level
    // state nor moves to another level.
    GameState::CustomerUsePrevious = true;
    _LeaveToLobby();
}

void ControllerGame::OnButtonSkip() {
    _GoNextLevel();
}

void ControllerGame::OnButtonNextLevel() {
    _GoNextLevel();
}

void ControllerGame::OnButtonMainMenu() {
    // Checked here and not just in _LeaveToLobby, because the lines below would already have
    // cleared the state and the level.
    if (_leaving) return;
    GameState::ClearForLevel();
    _CleanupLevel();
    GameState::CustomerUsePrevious = false;
    _LeaveToLobby();
}

void ControllerGame::_GoNextLevel() {
    // Once the lobby is on its way, a second request would skip a level more.
    if (_leaving) return;
    GameState::ClearForLevel();
    // This step is what sets skip and next apart from the main menu, which leaves the level index
    // alone.
    if (LevelManager* levels = _Levels()) levels->MoveToNextVirtualLevel();
    _CleanupLevel();
    GameState::CustomerUsePrevious = false;
    _LeaveToLobby();
}

void ControllerGame::OnButtonSettingFromPlay() {
    PfUISetting* setting = _uiSetting.get();
    if (setting && !setting->gameObject().activeSelf()) setting->gameObject().SetActive(true);
}

void ControllerGame::OnButtonSettingExit() {
    if (PfUISetting* setting = _uiSetting.get()) setting->gameObject().SetActive(false);
}

void ControllerGame::ShowMessageBox(const std::string& title, const std::string& message) {
    ControllerUI* ui = _ui.get();
    if (!ui) return;
    // Pushed rather than set, unlike the other mode changes here. Without a ControllerUI the
    // message is dropped.
    ui->PushUIMode(UIMode::MessageBox);
    if (UIMessageBox* box = ui->uiMessageBox()) box->SetTexts(title, message);
}

void ControllerGame::_CleanupLevel() {
    LevelMap* map = _level.get();
    // The member is emptied first, so a second call finds no level and StartGame refuses from here
    // on.
    _level.reset();
    if (!map) return;
    // Runs before the destruction is requested, while the map's object still exists.
    map->Cleanup();
    world().Destroy(map->gameObject());
}

bool ControllerGame::_LeaveToLobby() {
    if (_leaving) return false;
    // No method here sets this back, so a controller that has begun to leave accepts no further
    // start, retry or level change.
    _leaving = true;
    SceneManagement::OpenScene(SceneManagement::SceneType::Lobby, world());
    return true;
}

// ---- the level's outcome ---------------------------------------------------------------

bool ControllerGame::_IsResultTaken() const {
    // The flag covers results taken by this controller; the mode test below also covers a result
    // screen that is already open for another reason.
    if (_resultProcessed) return true;
    const ControllerUI* ui = _ui.get();
    return ui && IsResultMode(ui->GetCurrentUIMode());
}

void ControllerGame::ProcessSuccess(LevelMap& level) {
    if (_IsResultTaken()) return;
    // Set before any other work, so a second outcome reported while this one is handled is
    // ignored.
    _resultProcessed = true;

    // Read before the clear moves the level's progress on.
    const std::optional<LevelIndices> played = _CurrentLevelIndices();
    LevelManager* levels = _Levels();
    // Also asked before the clear, since the answer must concern the level just played: it picks
    // the result screen.
    const bool bonus = levels && levels->IsPlayingBonusLevel();
    if (levels) levels->NotifyCurrentLevelCleared();

    ControllerUI* ui = _ui.get();
    if (bonus) {
        // A bonus level ends on its own screen, which pays the level's coins.
        if (UIPlayResultBonus* screen = ui ? ui->uiPlayResultBonus() : nullptr)
            screen->SetCollectedCoinCount(GameState::CollectedCoins);
        if (ui) ui->SetUIMode(UIMode::PlayResultBonus, false, 0, Ease::OutBack);
    } else {
        if (UIPlayResultSuccess* screen = ui ? ui->uiPlayResultSuccess() : nullptr) {
            // Indices count from 0 and shown numbers from 1, so index 4 reads as level 5. Without
            // a level manager the number falls back to 1.
            screen->SetLevelNumber(played ? played->virtualIndex + 1 : 1);
            screen->SetCompleteAccuracyFrom(0);
            screen->SetCompleteAccuracyTo(level.GetCompleteAccuracy());
        }
        // Comes after the values are set, so the screen opens with this level's number and
        // accuracy.
        if (ui) ui->SetUIMode(UIMode::PlayResultSuccess, false, 0, Ease::OutBack);
    }

    if (AnalyticsWrapper* analytics = AnalyticsWrapper::Instance(); analytics && played)
        analytics->AddLogEventLevelComplete(played->realIndex + 1, 0);
}

void ControllerGame::ProcessFail(StageBase& stage) {
    if (_IsResultTaken()) return;
    _resultProcessed = true;

    if (AudioManager* audio = GameAudio()) {
        audio->PlaySfxLevelFail();
        audio->HapticsFail();
    }
    const std::optional<LevelIndices> played = _CurrentLevelIndices();
    GameState::SetGameState(GameState::State::GameOver);

    ControllerUI* ui = _ui.get();
    if (UIPlayResultFail* screen = ui ? ui->uiPlayResultFail() : nullptr) {
        screen->SetLevelNumber(played ? played->virtualIndex + 1 : 1);
        screen->SetCollectedCoin(GameState::CollectedCoins);
    }
    if (ui) ui->SetUIMode(UIMode::PlayResultFail, false, 0, Ease::OutBack);

    // The skull is optional: without a pool, or when the pool gives none, the fail screen still
    // stands and the event below is still logged.
    if (ObjectPoolManager* pool = GameObjectPool()) {
        if (PfEffectLevelFailSkull* skull = pool->PopupEffectLevelFailSkull(&gameObject())) {
            // Placed above the controller's own position before the effect is shown, so that it
            // does not begin elsewhere.
            skull->transform().SetPosition(transform().position() + vec3(0, kFailEffectHeight, 0));
            skull->ShowEffect();
        }
    }

    if (AnalyticsWrapper* analytics = AnalyticsWrapper::Instance(); analytics && played)
        analytics->AddLogEventLevelFail(played->virtualIndex + 1, static_cast<float>(played->realIndex + 1));
}

// ---- level service ---------------------------------------------------------------------

LevelManager* ControllerGame::_Levels() {
    // Looked up on each call rather than stored, so callers have to handle null every time.
    Managers* host = Managers::Instance();
    return host ? host->Level() : nullptr;
}

std::optional<ControllerGame::LevelIndices> ControllerGame::_CurrentLevelIndices() const {
    const LevelManager* levels = _Levels();
    // Callers then skip their analytics events and use their fallback level number.
    if (!levels) return std::nullopt;
    // The virtual index is the manager's running position; the real one is looked up from the
    // playing level's place in the order, so the two can differ.
    return LevelIndices{
        levels->GetCurrentVirtualLevelIndex(),
        levels->GetRealLevelIndexForIndexInOrder(levels->GetCurrentPlayingLevelIndexInOrder())};
}

}  // namespace wb
