// Play scenes with parts left out: the controller skips what is missing and
// the level still runs when it can.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/camera/free_look_camera.h"
#include "game/flow/controller_camera.h"
#include "tests/game/play/play_fixture.h"

namespace wb::test {
namespace {

using json = nlohmann::json;

// One way to cut down the play scene and what must still work afterwards. The two flags are
// independent: a level can run with no usable screens, and the screens can work with no level.
struct VariantCase {
    const char* name;
    std::function<void(json&)> edit;
    bool levelPlays;
    // When false, the switcher's mode must still be None after the level has been played, because
    // it refuses to switch without its full set of screens.
    bool screensWork;
};

class PlaySceneVariantTest : public PlayTest, public ::testing::WithParamInterface<VariantCase> {};

// Runs the same script on each cut-down scene: open, let time pass, win the level if there is one,
// then press the buttons. The expectations branch on the case's flags, while reaching the lobby is
// required of all cases.
TEST_P(PlaySceneVariantTest, SkipsWhatIsMissingAndStillLeavesForTheLobby) {
    const VariantCase& c = GetParam();
    // The edit has to come before OpenPlay, because objects that are already built no longer
    // follow changes to the scene's JSON.
    EditPlayScene(c.edit);
    ASSERT_TRUE(OpenPlay());
    ControllerGame* controller = Controller();
    ASSERT_NE(controller, nullptr);
    RunFor(2);

    if (c.levelPlays) {
        ASSERT_NE(Level(), nullptr);
        EXPECT_TRUE(controller->gameStarted());
        EXPECT_EQ(GameState::gameState(), GameState::State::Playing);
        ASSERT_TRUE(PlayLevel(true));
        EXPECT_TRUE(controller->resultProcessed());
        // PlayLevel has already led to a processed result, so this is a second report. The clear
        // count of 1 and the single finish event below show that it was ignored.
        controller->ProcessSuccess(*Level());
        EXPECT_EQ(Levels()->GetLastClearedRealLevelIndex(), 0);
        EXPECT_EQ(SavedStatus().levelClearCountAfterLastBonusLevel, 1) << "recorded once";
        const auto finished = EventsOf(AnalyticsEventKind::GameFinished);
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished[0].level, "1");
    } else {
        EXPECT_EQ(Level(), nullptr);
        EXPECT_FALSE(controller->gameStarted());
    }
    if (c.screensWork) {
        // With working screens the last mode tells the outcome: the success screen after a won
        // level, or the message box when no level could be installed.
        EXPECT_EQ(UI()->GetCurrentUIMode(), c.levelPlays ? UIMode::PlayResultSuccess : UIMode::MessageBox);
    } else if (ControllerUI* ui = UI()) {
        EXPECT_EQ(ui->GetCurrentUIMode(), UIMode::None);
    }

    // These handlers are called whatever the case has removed, so each has to cope with a missing
    // panel, screen or level. OnButtonNextLevel comes last because it is the one expected to lead
    // to the lobby.
    controller->OnButtonSettingFromPlay();
    controller->ShowMessageBox("Title", "Message");
    controller->OnButtonPlay();
    controller->OnButtonNextLevel();
    ASSERT_TRUE(RunUntilScene("lobby"));
}

// Returns a reference into the scene's JSON, so erasing a key from the result changes the scene
// itself and not a copy.
json& ControllerGameSettings(json& scene) {
    return PlaySceneSettings(scene, "Controller", "ControllerGame");
}

INSTANTIATE_TEST_SUITE_P(
    Variants, PlaySceneVariantTest,
    ::testing::Values(VariantCase{"NoLoadingView",
                                  [](json& s) { ControllerGameSettings(s).erase("_camTask"); }, true, true},
                      VariantCase{"NoSettingsPanel",
                                  [](json& s) {
                                      // Both the controller's reference and the panel object are
                                      // removed here. The loading view case drops just the
                                      // reference and leaves its object in the scene.
                                      ControllerGameSettings(s).erase("_uiSetting");
                                      json& screens = PlaySceneRoot(s, "Canvas")["children"];
                                      for (auto it = screens.begin(); it != screens.end(); ++it)
                                          if (it->value("name", "") == "PfUISetting") {
                                              // Erasing invalidates the iterator, so the loop must
                                              // be left at once; going on to the increment would
                                              // use a dead iterator.
                                              screens.erase(it);
                                              break;
                                          }
                                  },
                                  true, false},
                      VariantCase{"NoLevelProgressStrip",
                                  [](json& s) { ControllerGameSettings(s).erase("_uiLevelProgress"); }, true,
                                  false},
                      VariantCase{"NoScreens",
                                  [](json& s) {
                                      // An empty object drops the switcher's settings in one go,
                                      // and the screens themselves are taken out of the canvas
                                      // below.
                                      PlaySceneSettings(s, "Controller", "ControllerUI") = json::object();
                                      json& canvas = PlaySceneRoot(s, "Canvas")["children"];
                                      // The loop header has no increment because each branch
                                      // yields the next iterator: erase returns the element after
                                      // the removed one. The test matches names that start with
                                      // "UI", so "UIMain" goes and "PfUISetting" stays.
                                      for (auto it = canvas.begin(); it != canvas.end();)
                                          it = it->value("name", "").rfind("UI", 0) == 0 ? canvas.erase(it)
                                                                                         : it + 1;
                                  },
                                  true, false},
                      VariantCase{"NoManagerHost",
                                  [](json& s) {
                                      auto& objects = s["objects"];
                                      for (auto it = objects.begin(); it != objects.end(); ++it)
                                          if (it->value("template", "") == "Prefabs/Frame/Managers") {
                                              // Without this host no level can be installed, yet
                                              // the screens are untouched, so this case expects
                                              // the message box and no running level.
                                              objects.erase(it);
                                              break;
                                          }
                                  },
                                  false, true}),
    [](const ::testing::TestParamInfo<VariantCase>& info) { return std::string(info.param.name); });

// A level is started a frame after it was installed at the earliest, so its
// jobs have run their first frame (where they hide their tools) by then.
struct StartCase {
    const char* name;
    std::function<void(json&)> edit;
};

class PlayLevelStartTest : public PlayTest, public ::testing::WithParamInterface<StartCase> {};

// Records when the first job begins and compares it with the time the level appeared. Both cases
// remove the camera blend that would otherwise separate the two moments.
TEST_P(PlayLevelStartTest, TheLevelGetsAFrameOfItsOwnBeforeItsFirstJobBegins) {
    EditPlayScene(GetParam().edit);
    ASSERT_TRUE(OpenPlay());
    ASSERT_TRUE(RunUntil([&] { return Level() != nullptr; }));
    const double installed = env.Now();
    Journal journal;
    RecordingJob& job = *Level()->gameObject().GetComponentInChildren<RecordingJob>();
    // The journal is attached as soon as the level exists, before the job has begun; attached
    // later, it would miss the entry that is looked up below.
    job.journal = &journal;
    ASSERT_TRUE(RunUntilPlaying());
    ASSERT_TRUE(RunUntil([&] { return job.JobStarted(); }));
    // The comparison is strict: an equal time would mean that the job began in the very frame in
    // which the level was installed.
    EXPECT_GT(journal.TimeOf("job0:J"), installed);
    EXPECT_TRUE(Shows(UIMode::Playing));
}

INSTANTIATE_TEST_SUITE_P(
    LoadingViews, PlayLevelStartTest,
    ::testing::Values(StartCase{"NoLoadingView",
                                [](json& s) { ControllerGameSettings(s).erase("_camTask"); }},
                      StartCase{"InstantLoadingView",
                                [](json& s) {
                                    // The view stays in place and its blend takes no time, unlike
                                    // the other case, where the controller has no view at all. The
                                    // edit relies on the duration belonging to the first component
                                    // of CamTask.
                                    for (json& child : PlaySceneRoot(s, "Controller")["children"])
                                        if (child["name"] == "CamTask")
                                            child["components"][0]["settings"]["_movingDuration"] = 0;
                                }}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wb::test
