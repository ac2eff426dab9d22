#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/flow/level_outcome_listener.h"
#include "game/ui/screens/screen_controller.h"

namespace wb {

class ControllerCamera;
class ControllerUI;
class LevelManager;
class LevelMap;
class PfUILevelProgress;
class PfUISetting;
class StageBase;
class VirtualCamFreeLookHandler;

// Runs one level attempt per visit of the play scene: installs the current
// level under the map node, moves the camera to the loading view, prepares
// and starts the level and shows the playing screen. The level's outcome
// fills the success or fail screen; the result screens come back here to go
// on, retry or leave, and every way out opens the lobby again.
//
// Lives on the play scene's object named "Controller", beside ControllerUI
// and ControllerCamera.
class ControllerGame final : public Component, public ScreenController, public LevelOutcomeListener {
    WB_COMPONENT(ControllerGame)

    static constexpr float kDelayBeforePrepare = 0.3f;
    static constexpr float kFailEffectHeight = 2.0f;
    static constexpr const char* kTextNoLevelTitle = "No level";
    static constexpr const char* kTextNoLevelMessage = "No level could be loaded.";

    void Fields(FieldVisitor& v) override;

    // ---- screens ----
    // Switches to the playing screen and starts the level.
    void OnButtonPlay() override;
    // Back to the lobby with the same customer; the same level follows.
    void OnButtonRetry() override;
    // On to the next level without recording this one as cleared.
    void OnButtonSkip() override;
    void OnButtonNextLevel() override;
    // Back to the lobby with a new customer; the same level follows.
    void OnButtonMainMenu() override;
    // Shows the settings panel when it is hidden.
    void OnButtonSettingFromPlay() override;
    ControllerUI* UI() const override { return _ui.get(); }

    // ---- the level ----
    // Runs the start sequence; false when there is no installed level or the
    // level was already started this visit.
    bool StartGame();
    // Installs the current level under the map node; false when none could
    // be installed.
    bool PrepareGame();
    void ProcessSuccess(LevelMap& level) override;
    void ProcessFail(StageBase& stage) override;

    // Pushes the message box over the current screen with these texts.
    void ShowMessageBox(const std::string& title, const std::string& message);

    // ---- properties ----
    ControllerCamera* MyCamera() const { return _myCamera.get(); }
    LevelMap* level() const { return _level.get(); }
    GameObject* objMap() const { return _objMap.get(); }
    PfUISetting* uiSetting() const { return _uiSetting.get(); }
    PfUILevelProgress* uiLevelProgress() const { return _uiLevelProgress.get(); }
    VirtualCamFreeLookHandler* camTask() const { return _camTask.get(); }
    // True once the start sequence began this visit.
    bool gameStarted() const { return _gameStarted; }
    // True once a success or failure was taken in this visit.
    bool resultProcessed() const { return _resultProcessed; }
    // True once a way out opened the lobby.
    bool leaving() const { return _leaving; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    struct LevelIndices {
        std::int32_t virtualIndex;
        std::int32_t realIndex;
    };

    void OnButtonSettingExit();

    Sequence _CoroutineFirstFrame();
    Sequence _CoroutineStartGame();
    void _GoNextLevel();
    void _CleanupLevel();
    // Ignores reports once a result was taken or while a result screen shows.
    bool _IsResultTaken() const;
    // Marks the visit as left and opens the lobby; false when it was already left.
    bool _LeaveToLobby();
    void _ShowNoLevel();
    // The current virtual and real level index, read from the level service.
    std::optional<LevelIndices> _CurrentLevelIndices() const;
    static LevelManager* _Levels();

    Ref<GameObject> _objMap;
    Ref<PfUISetting> _uiSetting;
    Ref<PfUILevelProgress> _uiLevelProgress;
    Ref<VirtualCamFreeLookHandler> _camTask;

    Ref<LevelMap> _level;
    Ref<ControllerCamera> _myCamera;
    Ref<ControllerUI> _ui;

    // The frame the level was installed in; it gets one frame of its own
    // before it starts, as its jobs set up in their first frame.
    std::int64_t _levelInstalledFrame = -1;
    bool _gameStarted = false;
    bool _resultProcessed = false;
    bool _leaving = false;
    bool _prepareFailed = false;
};

}  // namespace wb
