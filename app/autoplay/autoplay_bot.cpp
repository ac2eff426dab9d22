/*
 * Plays the game from outside, one Step per frame, by reading the scene and queueing pointer
 * events. A scene change resets the state kept per visit, a full-screen ad is dealt with before
 * the game itself, and then the lobby or the play scene's UI mode picks the handler. A level
 * record opens in BeginLevel, is filled once by the first result screen seen, and closes in
 * FinishLevel when the lobby comes back. The handlers share _nextTapAt, which holds back the next
 * tap, and the strategy pointer, which the ad and result handlers release before they tap.
 */
#include "app/autoplay/autoplay_bot.h"

#include "app/autoplay/job_strategies.h"
#include "app/autoplay/job_strategy.h"
#include "engine/ads/ad_presenter.h"
#include "engine/ads/ads.h"
#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/archive/archive_manager.h"
#include "game/archive/level_manager.h"
#include "game/flow/level_map.h"
#include "game/frame/game_state.h"
#include "game/frame/managers.h"
#include "game/jobs/framework/job_base.h"
#include "game/ui/screens/controller_ui.h"
#include "game/ui/screens/ui_play_result_bonus.h"
#include "game/ui/screens/ui_play_result_fail.h"
#include "game/ui/screens/ui_play_result_success.h"

namespace wb {
namespace {

constexpr double kTapPause = 0.25;        // seconds between two taps
constexpr int kVideoTries = 3;            // then the plain reward
constexpr double kVideoRetryPause = 1.0;  // a video that has not loaded may have by then

GameObject* FindActive(const GameObject* root, const char* name) {
    if (!root) return nullptr;
    GameObject* found = nullptr;
    const_cast<GameObject*>(root)->Walk(
        [&](GameObject& object) {
            // Keeps the first match; later objects cannot replace it, and a missing name ends as
            // nullptr.
            if (!found && object.name() == name) found = &object;
            return !found;
        },
        true);
    return found;
}

}  // namespace

AutoplayBot::AutoplayBot(World& world, Pointer& pointer, AutoplayOptions options)
    : _world(world), _pointer(pointer), _options(options) {}

AutoplayBot::~AutoplayBot() = default;

double AutoplayBot::Now() const {
    return _world.time().unscaledTime;
}

// Lifts the finger first, so no press stays held once Step has stopped acting. The text must not
// be empty, because gaveUp() tests for just that.
void AutoplayBot::GiveUp(std::string problem) {
    ReleaseFinger();
    _problem = std::move(problem);
}

bool AutoplayBot::Step() {
    if (gaveUp()) return true;
    if (static_cast<int>(_levels.size()) >= _options.levels) return true;

    const std::string scene = _world.sceneCount() ? _world.activeScene().name() : std::string();
    // _scene starts empty, so the first named scene counts as a change as well.
    if (scene != _scene) {
        // Whatever the finger held belongs to the scene that went.
        _strategy = nullptr;
        _strategyJob = {};
        _scene = scene;
        if (scene == "lobby") {
            // A level is booked only if its result was seen. Otherwise the record stays open, its
            // clock runs on, and the next BeginLevel leaves it as it is.
            if (_current && _resultSeen) FinishLevel();
            _lobbyPictured = false;
        }
        if (scene == "play") {
            BeginLevel();  // also when the play scene opened without the bot's tap
            _successPictured = false;
            _bonusPictured = false;
            _failPictured = false;
            _videoTries = 0;
            _jobsPictured.clear();
            _nextTapAt = Now() + kTapPause;
        }
    }
    // Asked again because FinishLevel may just have added the last level. With levels = 3, the
    // third return to the lobby ends the run here, before another tap.
    if (static_cast<int>(_levels.size()) >= _options.levels) return true;
    // The clock starts in BeginLevel, so time spent on ads and result screens counts too.
    if (_current && Now() - _levelStart > _options.maxSecondsPerLevel) {
        GiveUp("level " + std::to_string(_current->number) + " did not end within " +
               std::to_string(static_cast<int>(_options.maxSecondsPerLevel)) + " s");
        return true;
    }

    // An ad takes the whole step: no lobby or play handler may tap while it covers the game.
    if (StepAd()) return false;
    if (scene == "lobby")
        StepLobby();
    else if (scene == "play")
        StepPlay();
    // StepPlay may have given up during this very step.
    return gaveUp();
}

bool AutoplayBot::StepAd() {
    const AdPresenter* presenter = _world.FindComponent<AdPresenter>();
    const GameObject* panel = presenter ? presenter->fullScreenPanel() : nullptr;
    if (!panel || !panel->activeInHierarchy()) return false;
    ReleaseFinger();
    const Ads* ads = _world.GetService<Ads>();
    // Still true, since the ad covers the game even when there is nothing to tap yet.
    if (!ads || !ads->network() || Now() < _nextTapAt) return true;
    const FullScreenPresentation shown = ads->network()->presentation().fullScreen;
    // A rewarded video has to pay before it is closed, so its close button alone is not enough;
    // other formats go by closeEnabled.
    const bool mayClose = shown.format == AdFormat::Rewarded ? shown.rewardEarned : shown.closeEnabled;
    const Button* close = presenter->closeButton();
    const RectTransform* rect = close ? close->gameObject().GetComponent<RectTransform>() : nullptr;
    if (mayClose && rect && close->IsInteractable()) {
        Tap(rect->screenRect().center());
        _nextTapAt = Now() + kTapPause;
    }
    return true;
}

void AutoplayBot::StepLobby() {
    const GameObject* tapText = _world.FindObject("TextTapToPlay");
    if (!tapText || !tapText->activeInHierarchy() || Now() < _nextTapAt) return;
    if (!_lobbyPictured) {
        _lobbyPictured = true;
        // The level's record may not be open yet, so the number comes from the finished levels:
        // after one of them the picture is numbered 2.
        if (_snapshot) _snapshot("lobby", static_cast<int>(_levels.size()) + 1);
        // The picture is taken at the end of the frame; tap on the next one.
        return;
    }
    // Opened before the tap, so the time includes the loading. The call made on entering the play
    // scene then finds the record and returns.
    BeginLevel();
    // Anywhere on the street: the lobby takes any tap once the customer stands at the counter.
    const vec2 size = _pointer.screenSize();
    Tap({size.x * 0.5f, size.y * 0.62f});
    _nextTapAt = Now() + 2.0;  // the play scene opens at the end of this frame
}

void AutoplayBot::StepPlay() {
    const ControllerUI* ui = _world.FindComponent<ControllerUI>();
    if (!ui) return;
    switch (ui->GetCurrentUIMode()) {
        case UIMode::Playing:
            StepPlaying();
            break;
        case UIMode::PlayResultSuccess:
            StepSuccess();
            break;
        case UIMode::PlayResultFail:
            StepFail();
            break;
        case UIMode::PlayResultBonus:
            StepBonus();
            break;
        case UIMode::MessageBox:
            // Only the controller's own box opens it: no level could be installed.
            GiveUp("the play scene shows a message box: no level to play");
            break;
        default:
            // The main screen stands until the level starts by itself.
            break;
    }
}

void AutoplayBot::StepPlaying() {
    const LevelMap* level = _world.FindComponent<LevelMap>();
    JobBase* job = level ? PlayableJob(*level) : nullptr;
    // A strategy lasts as long as its job. The old one is released before the next is chosen, so a
    // press does not carry over. An override that returns nullptr falls back to StrategyFor.
    if (job != _strategyJob.get()) {
        if (_strategy) _strategy->Release(_pointer);
        _strategy = job && _strategyOverride ? _strategyOverride(*job) : nullptr;
        if (job && !_strategy) _strategy = StrategyFor(*job);
        _strategyJob = Ref<JobBase>(job);
    }
    if (!job) return;
    // The set outlives the strategy: after an ad the same job gets its strategy chosen again, but
    // no second picture until the play scene is entered anew.
    if (!_jobsPictured.count(job)) {
        _jobsPictured.insert(job);
        if (_snapshot) _snapshot("job", _current ? _current->number : 0);
    }
    // Checked after the picture request, so a job that nothing can play is still pictured before
    // the bot stops.
    if (!_strategy) {
        GiveUp("no strategy plays the job \"" + job->gameObject().name() + "\"");
        return;
    }
    const Camera* camera = Camera::main(_world);
    if (!camera) return;
    _strategy->Step(*job, *camera, _pointer);
}

void AutoplayBot::StepSuccess() {
    ReleaseFinger();
    const ControllerUI* ui = _world.FindComponent<ControllerUI>();
    const UIPlayResultSuccess* screen = ui ? ui->uiPlayResultSuccess() : nullptr;
    if (!screen) return;
    // Noted once, on the first step that finds the screen, so the coins are read before the bot
    // taps a reward here.
    if (_current && !_resultSeen) {
        _resultSeen = true;
        _current->result = "success";
        _current->screen = "success";
        _current->accuracy = screen->CompleteAccuracyTo();
        _current->coins = GameState::CollectedCoins;
    }
    const GameObject& root = screen->gameObject();
    const GameObject* noThanks = FindActive(&root, "ButtonNoThanks");
    if (!noThanks || Now() < _nextTapAt) return;
    // The count-up is over once the plain reward is offered.
    if (PictureOnce(_successPictured, "success")) return;
    // A tap that went through counts as a try whether or not a video follows; after three, later
    // steps reach the plain reward. A button that cannot be clicked yet costs no try, and the bot
    // waits for it.
    if (_options.takeVideo && _videoTries < kVideoTries) {
        if (TapButton(&root, "ButtonClaimReward")) {
            ++_videoTries;
            _nextTapAt = Now() + kVideoRetryPause;
        }
        return;
    }
    if (TapButton(&root, "ButtonNoThanks")) _nextTapAt = Now() + kTapPause;
}

void AutoplayBot::StepBonus() {
    ReleaseFinger();
    const ControllerUI* ui = _world.FindComponent<ControllerUI>();
    const UIPlayResultBonus* screen = ui ? ui->uiPlayResultBonus() : nullptr;
    if (!screen) return;
    // A bonus counts as a success in `result`; `screen` is what tells the two apart.
    if (_current && !_resultSeen) {
        _resultSeen = true;
        _current->result = "success";
        _current->screen = "bonus";
        // The bonus screen shows no accuracy; the level map still has it.
        const LevelMap* level = _world.FindComponent<LevelMap>();
        _current->accuracy = level ? level->GetCompleteAccuracy() : 0;
        _current->coins = screen->CollectedCoinCount();
    }
    if (Now() < _nextTapAt) return;
    if (PictureOnce(_bonusPictured, "bonus")) return;
    if (TapButton(&screen->gameObject(), "ButtonNext")) _nextTapAt = Now() + kTapPause;
}

void AutoplayBot::StepFail() {
    ReleaseFinger();
    // Needs nothing from the screen object, so it is noted before the lookup. Accuracy keeps its
    // default of 0.
    if (_current && !_resultSeen) {
        _resultSeen = true;
        _current->result = "fail";
        _current->screen = "fail";
        _current->coins = GameState::CollectedCoins;
    }
    const ControllerUI* ui = _world.FindComponent<ControllerUI>();
    const UIPlayResultFail* screen = ui ? ui->uiPlayResultFail() : nullptr;
    if (!screen || Now() < _nextTapAt) return;
    const GameObject* retry = FindActive(&screen->gameObject(), "ButtonRetry");
    const Button* button = retry ? retry->GetComponent<Button>() : nullptr;
    // The screen has come in once its retry can be tapped.
    if (button && button->IsInteractable() && PictureOnce(_failPictured, "fail")) return;
    if (TapButton(&screen->gameObject(), "ButtonRetry")) _nextTapAt = Now() + kTapPause;
}

// The first call returns true even without a snapshot callback, so the taps are timed the same
// with pictures or without.
bool AutoplayBot::PictureOnce(bool& taken, const char* what) {
    if (taken) return false;
    taken = true;
    if (_snapshot) _snapshot(what, _current ? _current->number : 0);
    return true;
}

// Does nothing while a record is open, which lets both the lobby tap and the play scene's entry
// call it. Without the managers the number stays 0 and the path empty.
void AutoplayBot::BeginLevel() {
    if (_current) return;
    AutoplayLevel level;
    if (Managers* host = Managers::Instance(); host && host->Level()) {
        // The index counts from zero: index 0 is level 1.
        level.number = host->Level()->GetCurrentVirtualLevelIndex() + 1;
        level.path = host->Level()->GetPathOfCurrentPlayingLevel();
    }
    _current = level;
    _levelStart = Now();
    _resultSeen = false;
}

// The caller must have checked that _current is set. The balance is the archive's coin count on
// return to the lobby, and the time runs up to that moment.
void AutoplayBot::FinishLevel() {
    AutoplayLevel level = *_current;
    _current.reset();
    if (Managers* host = Managers::Instance(); host && host->Archive())
        level.balance = host->Archive()->Items().coins;
    level.simSeconds = Now() - _levelStart;
    _levels.push_back(level);
    if (_onLevel) _onLevel(level);
}

// Clearing _strategyJob as well makes StepPlaying see a change and choose a strategy again, even
// for the same job.
void AutoplayBot::ReleaseFinger() {
    if (_strategy) _strategy->Release(_pointer);
    _strategy = nullptr;
    _strategyJob = {};
}

bool AutoplayBot::TapButton(const GameObject* root, const char* name) {
    GameObject* object = FindActive(root, name);
    const Button* button = object ? object->GetComponent<Button>() : nullptr;
    const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    // False means that nothing was queued. Callers set their pause only on true, so a failed tap
    // is tried again on the next step.
    if (!button || !rect || !button->IsInteractable()) return false;
    const UiRect screen = rect->screenRect();
    Tap(screen.center());
    return true;
}

void AutoplayBot::Tap(vec2 point) {
    // Press and release queued together reach the game on two frames, as a quick tap does.
    _pointer.PushPress(point);
    _pointer.PushRelease(point);
}

}  // namespace wb
