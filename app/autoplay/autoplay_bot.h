#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace wb {

class Button;
class GameObject;
class JobBase;
class JobStrategy;
class Pointer;
class World;

struct AutoplayOptions {
    int levels = 3;
    // Takes the rewarded video on the success screen; otherwise "no thanks".
    bool takeVideo = false;
    // Gives up on a level after this much game time (real seconds).
    double maxSecondsPerLevel = 600;
};

// One level as the bot played it, from the lobby's tap to the next lobby.
struct AutoplayLevel {
    std::int32_t number = 0;  // the level number the player sees
    std::string path;
    std::string result;  // "success" or "fail"
    std::string screen;  // the result screen it ended on: "success", "bonus" or "fail"
    float accuracy = 0;
    std::int32_t coins = 0;
    std::int32_t balance = 0;
    double simSeconds = 0;
};

// Plays the game like a player: taps through the lobby, plays each job with
// the strategy for its kind and answers the result screens. It acts only
// through the pointer, the mouse's input path, and reads the scene only to
// aim. Call Step once after every frame; it queues the pointer events for
// the next one.
class AutoplayBot {
public:
    // Called when something worth a picture shows: "lobby", "job", "success", "bonus", "fail".
    using Snapshot = std::function<void(const std::string& what, int level)>;
    // The strategy to play a job with instead of the bot's own, or nullptr
    // for its own; asked whenever the job in play changes.
    using StrategyOverride = std::function<JobStrategy*(JobBase& job)>;

    AutoplayBot(World& world, Pointer& pointer, AutoplayOptions options);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    void SetSnapshot(Snapshot snapshot) { _snapshot = std::move(snapshot); }
    void SetStrategyOverride(StrategyOverride choose) { _strategyOverride = std::move(choose); }
    // Called with each level once it is over.
    void SetOnLevel(std::function<void(const AutoplayLevel&)> onLevel) { _onLevel = std::move(onLevel); }

    // Looks at the world after a frame and acts; true once every level is
    // played or the bot gave up.
    bool Step();

    const std::vector<AutoplayLevel>& levels() const { return _levels; }
    bool gaveUp() const { return !_problem.empty(); }
    const std::string& problem() const { return _problem; }

private:
    // True while a full-screen ad covers the game: the bot closes it once
    // it may (an interstitial after its countdown, a video once it paid).
    bool StepAd();
    void StepLobby();
    void StepPlay();
    void StepPlaying();
    void StepSuccess();
    void StepBonus();
    void StepFail();
    // Notes the level about to be played, once per visit.
    void BeginLevel();
    void FinishLevel();
    void ReleaseFinger();
    // Asks for the picture of a result screen the first time it shows; true
    // then, so the screen's button is tapped a frame later, after the picture.
    bool PictureOnce(bool& taken, const char* what);
    // Taps the button below `root` named `name` when it can be clicked.
    bool TapButton(const GameObject* root, const char* name);
    void Tap(vec2 point);
    void GiveUp(std::string problem);
    double Now() const;

    World& _world;
    Pointer& _pointer;
    AutoplayOptions _options;
    Snapshot _snapshot;
    StrategyOverride _strategyOverride;
    std::function<void(const AutoplayLevel&)> _onLevel;

    std::vector<AutoplayLevel> _levels;
    std::optional<AutoplayLevel> _current;  // from the lobby's tap on
    double _levelStart = 0;
    bool _resultSeen = false;
    bool _lobbyPictured = false;
    bool _successPictured = false;
    bool _bonusPictured = false;
    bool _failPictured = false;
    std::set<const JobBase*> _jobsPictured;
    JobStrategy* _strategy = nullptr;
    Ref<JobBase> _strategyJob;
    int _videoTries = 0;
    double _nextTapAt = 0;  // a pause between taps, as a player makes
    std::string _scene;
    std::string _problem;
};

}  // namespace wb
