/*
 * Turns game start and finish calls into events, hands each one to the sinks in the order they
 * were added, and formats an event as JSON for sinks that store text.
 */
#include "engine/analytics/analytics.h"

#include <nlohmann/json.hpp>

namespace wb {

std::string ToJsonLine(const AnalyticsEvent& event) {
    // The ordered variant keeps keys in insertion order, so the assignments below fix their order
    // in the line.
    nlohmann::ordered_json j;
    if (event.kind == AnalyticsEventKind::GameStarted) {
        j["event"] = "game_started";
        j["level"] = event.level;
    } else {
        j["event"] = "game_finished";
        j["success"] = event.success;
        j["score"] = event.score;
        j["level"] = event.level;
    }
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Analytics::GameStarted(std::string level) {
    Send({AnalyticsEventKind::GameStarted, std::move(level), false, 0});
}

void Analytics::GameFinished(bool success, double score, std::string level) {
    Send({AnalyticsEventKind::GameFinished, std::move(level), success, score});
}

void Analytics::Send(const AnalyticsEvent& event) {
    for (auto& sink : _sinks) sink->Send(event);
}

}  // namespace wb
