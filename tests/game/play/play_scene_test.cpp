// The play scene as shipped, played by the real controller and screens: the
// loading view, the start of the level, its outcome and the screens it fills.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/camera/free_look_camera.h"
#include "game/flow/controller_camera.h"
#include "game/flow/virtual_cam_free_look_handler.h"
#include "game/ui/effect_particle_burst.h"
#include "game/ui/pf_ui_level_progress.h"
#include "game/ui/pf_ui_setting.h"
#include "tests/game/play/play_fixture.h"

namespace wb::test {
namespace {

// These modes are checked in turn to prove that one screen shows and the others do not.
// UIMode::None is left out: it is what the switcher reports when no mode is recorded, and no
// screen is expected for it.
constexpr UIMode kScreens[] = {
    UIMode::Main,           UIMode::Playing,         UIMode::CountDown,  UIMode::PlayResultSuccess,
    UIMode::PlayResultFail, UIMode::PlayResultBonus, UIMode::MessageBox, UIMode::CollectGiftResult};

// Follows one opening in time order: the state before any frame, the first frame, the installed
// level and the running level. The steps build on each other, so a new check has to go into the
// phase it belongs to.
TEST_F(PlayTest, OpensOnTheMainScreenThenInstallsAndStartsTheLevelBehindTheLoadingView) {
    ASSERT_TRUE(OpenPlay());
    EXPECT_TRUE(errors.empty()) << errors.front();
    ControllerGame* controller = Controller();
    ControllerUI* ui = UI();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(controller->MyCamera(), controller->gameObject().GetComponent<ControllerCamera>());

    // The main screen shows, yet no mode is recorded.
    EXPECT_EQ(ui->GetCurrentUIMode(), UIMode::None);
    for (UIMode mode : kScreens) EXPECT_EQ(Shows(mode), mode == UIMode::Main) << static_cast<int>(mode);
    // Asking for None must be a no-op rather than a way to close everything: the recorded mode
    // stays None and the main screen stays up.
    ui->SetUIMode(UIMode::None);
    EXPECT_EQ(ui->GetCurrentUIMode(), UIMode::None);
    for (UIMode mode : kScreens) EXPECT_EQ(Shows(mode), mode == UIMode::Main) << static_cast<int>(mode);
    ASSERT_NE(controller->uiSetting(), nullptr);
    ASSERT_NE(controller->uiLevelProgress(), nullptr);
    EXPECT_FALSE(controller->uiSetting()->gameObject().activeSelf());
    EXPECT_FALSE(controller->uiLevelProgress()->gameObject().activeSelf());

    // First frame: the camera jumps to the loading view.
    env.Tick();
    // Both later time checks count from this frame, in which the camera is placed, not from the
    // moment the scene was opened.
    const double firstFrame = env.Now();
    const VirtualCamFreeLookHandler& view = *controller->camTask();
    const FreeLookCamera& camera = *controller->MyCamera()->VirtualCamera();
    EXPECT_FLOAT_EQ(camera.rig().xAxis, view.XAxisValue());
    EXPECT_FLOAT_EQ(camera.rig().yAxis, view.YAxisValue());
    EXPECT_EQ(camera.rig().top, view.TopRig());
    EXPECT_EQ(camera.rig().middle, view.MiddleRig());
    EXPECT_EQ(camera.rig().bottom, view.BottomRig());
    const vec3 lookAt = controller->MyCamera()->LookAtObjectForVirtualCamera()->position();
    EXPECT_NEAR(glm::distance(lookAt, view.LookAtObjectPosition()), 0.0f, 1e-5f);
    EXPECT_EQ(controller->objMap()->childCount(), 0u);

    // 0.3 s later the current level is under the map node, not yet started.
    GameState::SetGameState(GameState::State::PassLevel);
    // PassLevel was planted just before this wait, so the Prepare state read below must have been
    // written while the level was installed and cannot be a leftover.
    ASSERT_TRUE(RunUntil([&] { return Level() != nullptr; }));
    // The level is noticed only at whole steps, so the measured time may differ from the delay by
    // one step.
    EXPECT_NEAR(env.Now(), firstFrame + ControllerGame::kDelayBeforePrepare, JobWorld::kStep);
    EXPECT_EQ(LevelName(), "Level1");
    EXPECT_EQ(Level()->gameObject().parent(), controller->objMap());
    EXPECT_EQ(Level()->gameController<ControllerGame>(), controller);
    EXPECT_EQ(GameState::gameState(), GameState::State::Prepare);
    const auto started = EventsOf(AnalyticsEventKind::GameStarted);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].level, "1");
    EXPECT_TRUE(Shows(UIMode::Main));

    // After the blend to the loading view the playing screen shows and the level runs.
    ASSERT_TRUE(RunUntilPlaying());
    // Two waits follow each other here, the delay and the camera blend, and each can end on a step
    // boundary after its nominal time. That is why two steps are allowed instead of one.
    EXPECT_NEAR(env.Now(), firstFrame + ControllerGame::kDelayBeforePrepare + view.Duration(),
                2 * JobWorld::kStep);
    EXPECT_TRUE(Shows(UIMode::Playing));
    EXPECT_FALSE(Shows(UIMode::Main));
    EXPECT_EQ(ui->uiPlaying()->levelNumber(), 1);
    EXPECT_FALSE(controller->uiLevelProgress()->gameObject().activeSelf());
    EXPECT_TRUE(controller->gameStarted());
    EXPECT_FALSE(controller->StartGame()) << "one start per visit";
    // The job may begin later than the playing screen appears, so it is waited for separately. The
    // event count after it shows that the refused second StartGame reported no second start.
    ASSERT_TRUE(
        RunUntil([&] { return Level()->gameObject().GetComponentInChildren<RecordingJob>()->JobStarted(); }));
    EXPECT_EQ(EventsOf(AnalyticsEventKind::GameStarted).size(), 1u);
}

TEST_F(PlayTest, WinningTheFirstLevelFillsTheSuccessScreenAndRecordsTheClearOnce) {
    // The first level gets two jobs so that its accuracy has to be combined from two different
    // values; with a single job a wrong combination would go unnoticed.
    WriteLevels({{"j", "j"}, {"j"}, {"j"}});
    ASSERT_TRUE(OpenPlay());
    ASSERT_TRUE(RunUntilPlaying());
    ASSERT_TRUE(PlayLevel(true, {1.0f, 0.25f}));
    ControllerGame& controller = *Controller();
    ControllerUI& ui = *UI();

    EXPECT_EQ(ui.GetCurrentUIMode(), UIMode::PlayResultSuccess);
    EXPECT_TRUE(Shows(UIMode::PlayResultSuccess));
    const UIPlayResultSuccess& screen = *ui.uiPlayResultSuccess();
    EXPECT_EQ(screen.levelNumber(), 1);
    EXPECT_FLOAT_EQ(screen.CompleteAccuracyFrom(), 0);
    // The mean of the two jobs: (1.0 + 0.25) / 2 = 0.625. Taking the last job alone would give
    // 0.25, and a plain sum 1.25.
    EXPECT_FLOAT_EQ(Level()->GetCompleteAccuracy(), 0.625f);
    EXPECT_FLOAT_EQ(screen.CompleteAccuracyTo(), Level()->GetCompleteAccuracy());
    const auto finished = EventsOf(AnalyticsEventKind::GameFinished);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_TRUE(finished[0].success);
    EXPECT_EQ(finished[0].level, "1");
    // A success reports a score of 0 whatever the accuracy was; a failure reports the level's
    // number there instead.
    EXPECT_EQ(finished[0].score, 0);
    // Indices count from zero while names and shown numbers count from one, so clearing level "1"
    // records index 0.
    EXPECT_EQ(Levels()->GetLastClearedRealLevelIndex(), 0);
    EXPECT_EQ(SavedStatus().levelClearCountAfterLastBonusLevel, 1);
    EXPECT_EQ(SavedStatus().lastClearedRealLevelIndex, 0);

    // Later reports change nothing, also with a message box over the result.
    StageBase& stage = *Level()->Stages()[0];
    // PlayLevel has already brought the result in, so these two calls arrive after the outcome is
    // settled. A late failure must not replace the success, and a late success must not count the
    // clear again.
    controller.ProcessSuccess(*Level());
    controller.ProcessFail(stage);
    controller.ShowMessageBox("Title", "Message");
    EXPECT_EQ(ui.GetCurrentUIMode(), UIMode::MessageBox);
    EXPECT_EQ(ui.uiMessageBox()->title(), "Title");
    EXPECT_EQ(ui.uiMessageBox()->message(), "Message");
    // Now the current mode is MessageBox instead of PlayResultSuccess. A guard that only compared
    // the current mode would let these reports through and raise the clear count to 2.
    controller.ProcessSuccess(*Level());
    controller.ProcessFail(stage);
    EXPECT_EQ(SavedStatus().levelClearCountAfterLastBonusLevel, 1);
    EXPECT_EQ(EventsOf(AnalyticsEventKind::GameFinished).size(), 1u);
    EXPECT_FALSE(Shows(UIMode::PlayResultFail));
    EXPECT_EQ(GameState::gameState(), GameState::State::PassLevel);
}

TEST_F(PlayTest, AFailedJobShowsTheFailScreenWithTheSkullTheSoundAndTheEvent) {
    ASSERT_TRUE(OpenPlay());
    ASSERT_TRUE(RunUntilPlaying());
    // A nonzero amount is planted so that the zero expected after the failure proves a reset;
    // starting from 0 the check would pass without one.
    GameState::CollectedCoins = 55;
    ASSERT_TRUE(PlayLevel(false));
    ControllerGame& controller = *Controller();
    ControllerUI& ui = *UI();

    EXPECT_EQ(ui.GetCurrentUIMode(), UIMode::PlayResultFail);
    EXPECT_TRUE(Shows(UIMode::PlayResultFail));
    EXPECT_FALSE(Shows(UIMode::Playing));
    EXPECT_EQ(ui.uiPlayResultFail()->levelNumber(), 1);
    EXPECT_EQ(ui.uiPlayResultFail()->CollectedCoin(), 0);
    EXPECT_EQ(GameState::CollectedCoins, 0);
    EXPECT_EQ(GameState::gameState(), GameState::State::GameOver);

    const auto finished = EventsOf(AnalyticsEventKind::GameFinished);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_FALSE(finished[0].success);
    EXPECT_EQ(finished[0].level, "1");
    // The failed level's number, here 1, travels in the score field.
    EXPECT_EQ(finished[0].score, 1);
    // The value -1 means that no level has been cleared yet, since index 0 already stands for the
    // first level.
    EXPECT_EQ(Levels()->GetLastClearedRealLevelIndex(), -1);

    const auto& plays = sound.audio.playLog();
    // The log is searched instead of compared as a whole, because other sounds may have been
    // played while the level ran.
    EXPECT_TRUE(
        std::any_of(plays.begin(), plays.end(), [](const auto& p) { return p.clip == "Sounds/LevelFail"; }));
    ASSERT_NE(sound.hapticsRecord, nullptr);
    const auto& pulses = sound.hapticsRecord->entries();
    EXPECT_TRUE(std::any_of(pulses.begin(), pulses.end(),
                            [](const auto& e) { return e.type == HapticType::Failure && !e.vibrate; }));

    // Searching from the controller's own object also proves that the effect was placed below it
    // in the hierarchy, not just somewhere in the scene.
    const auto* skull = controller.gameObject().GetComponentInChildren<PfEffectLevelFailSkull>();
    ASSERT_NE(skull, nullptr);
    EXPECT_TRUE(skull->gameObject().activeInHierarchy());
    const vec3 above = controller.transform().position() + vec3(0, ControllerGame::kFailEffectHeight, 0);
    EXPECT_NEAR(glm::distance(skull->transform().position(), above), 0.0f, 1e-5f);

    // The first result wins.
    controller.ProcessSuccess(*Level());
    EXPECT_EQ(ui.GetCurrentUIMode(), UIMode::PlayResultFail);
    EXPECT_EQ(Levels()->GetLastClearedRealLevelIndex(), -1);
    EXPECT_EQ(EventsOf(AnalyticsEventKind::GameFinished).size(), 1u);
}

TEST_F(PlayTest, WithoutLevelTemplatesTheMainScreenTellsSoAndNothingStarts) {
    // The templates have to go before the scene opens. The PassLevel state set next is a marker:
    // had a level been installed, it would have become Prepare.
    RemoveLevels();
    GameState::SetGameState(GameState::State::PassLevel);
    ASSERT_TRUE(OpenPlay());
    // Two seconds outlast the 0.3 s delay before a level is installed, so finding no level
    // afterwards is a real result and not a look taken too early.
    RunFor(2);
    ControllerGame& controller = *Controller();
    ControllerUI& ui = *UI();

    EXPECT_EQ(ui.GetCurrentUIMode(), UIMode::MessageBox);
    // The message box is pushed over the main screen instead of replacing it, so both are visible
    // while only the box is the current mode.
    EXPECT_TRUE(Shows(UIMode::Main));
    EXPECT_TRUE(Shows(UIMode::MessageBox));
    EXPECT_FALSE(Shows(UIMode::Playing));
    EXPECT_EQ(ui.uiMessageBox()->title(), "No level");
    EXPECT_EQ(ui.uiMessageBox()->message(), "No level could be loaded.");
    EXPECT_EQ(Level(), nullptr);
    EXPECT_EQ(controller.objMap()->childCount(), 0u);
    EXPECT_FALSE(controller.gameStarted());
    EXPECT_TRUE(events->events().empty());
    EXPECT_EQ(GameState::gameState(), GameState::State::PassLevel) << "the game state is left alone";

    // OK takes the box away; the play button brings it back instead of an
    // empty playing screen.
    ui.uiMessageBox()->_OnButtonOK();
    // Main is reported here, not None as right after a normal opening: the main screen was
    // recorded beneath the box, so taking the box off has a mode to return to.
    EXPECT_EQ(ui.GetCurrentUIMode(), UIMode::Main);
    EXPECT_FALSE(Shows(UIMode::MessageBox));
    controller.OnButtonPlay();
    EXPECT_EQ(ui.GetCurrentUIMode(), UIMode::MessageBox);
    EXPECT_FALSE(Shows(UIMode::Playing));
    EXPECT_FALSE(controller.StartGame());
    // Time passes once more because a start might be delayed; checking right after the refused
    // call would miss one that happens a few frames later.
    RunFor(1);
    EXPECT_FALSE(controller.gameStarted());
    EXPECT_TRUE(events->events().empty());
    EXPECT_EQ(SceneName(), "play");
}

TEST_F(PlayTest, TheSettingsPanelOpensFromPlayAndItsExitHidesItAgain) {
    ASSERT_TRUE(OpenPlay());
    ASSERT_TRUE(RunUntilPlaying());
    ControllerGame& controller = *Controller();
    PfUISetting& panel = *controller.uiSetting();

    // The second call arrives while the game is already paused. If it stored Pause as the state to
    // go back to, the exit below would leave the game paused instead of Playing.
    controller.OnButtonSettingFromPlay();
    controller.OnButtonSettingFromPlay();
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(GameState::gameState(), GameState::State::Pause);
    // The stopped time scale is read after a frame has run. After the exit it is read with no
    // frame in between, so the exit itself has to restore it.
    env.Tick();
    EXPECT_FLOAT_EQ(env.world.time().timeScale, 0);

    panel._OnButtonExit();
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_EQ(GameState::gameState(), GameState::State::Playing);
    EXPECT_FLOAT_EQ(env.world.time().timeScale, 1);
}

}  // namespace
}  // namespace wb::test
