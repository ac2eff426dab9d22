#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace wb {

enum class AnalyticsEventKind : std::uint8_t { GameStarted, GameFinished };

struct AnalyticsEvent {
    AnalyticsEventKind kind = AnalyticsEventKind::GameStarted;
    std::string level;
    bool success = false;  // game finished only
    double score = 0;      // game finished only
};

// One JSON object, no newline: {"event":"game_started","level":"8"} or
// {"event":"game_finished","success":true,"score":0.0,"level":"5"}. Text
// that is not UTF-8 is replaced, never refused.
std::string ToJsonLine(const AnalyticsEvent& event);

// Where events go.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Send(const AnalyticsEvent& event) = 0;
};

// The analytics SDK as the game sees it: game started with a level text,
// game finished with a success flag, a score and a level text. Each call
// hands the event to every sink and returns.
class Analytics final : public WorldService {
public:
    template <class T, class... Args>
    T& AddSink(Args&&... args) {
        auto sink = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *sink;
        _sinks.push_back(std::move(sink));
        return ref;
    }

    void GameStarted(std::string level);
    void GameFinished(bool success, double score, std::string level);

private:
    void Send(const AnalyticsEvent& event);
    std::vector<std::unique_ptr<AnalyticsSink>> _sinks;
};

// Keeps every event in memory, for tests.
class AnalyticsRecorder final : public AnalyticsSink {
public:
    void Send(const AnalyticsEvent& event) override { _events.push_back(event); }
    const std::vector<AnalyticsEvent>& events() const { return _events; }
    void Clear() { _events.clear(); }

private:
    std::vector<AnalyticsEvent> _events;
};

}  // namespace wb
