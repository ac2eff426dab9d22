/*
 * Finds the scene's wrapper component and turns its level events into calls on the world's
 * Analytics service. The wrapper found is cached in a static handle shared by all callers. Each
 * event looks the service up again and is dropped when there is none.
 */
#include "game/services/analytics_wrapper.h"

#include <string>

#include "engine/analytics/analytics.h"
#include "game/frame/game_environment.h"

namespace wb {

AnalyticsWrapper* AnalyticsWrapper::Instance() {
    // Checked on every call, since the cached component may have gone with its scene; the search
    // below then finds another.
    if (AnalyticsWrapper* cached = _instance.get(); cached && !cached->isDestroying()) return cached;
    _instance.reset();
    const World* world = GameEnvironment::CurrentWorld();
    if (!world) return nullptr;
    for (AnalyticsWrapper* found : world->FindComponents<AnalyticsWrapper>()) {
        if (found->isDestroying()) continue;
        _instance = Ref<AnalyticsWrapper>(found);
        return found;
    }
    return nullptr;
}

// The value is ignored, as a started game has no score to report.
void AnalyticsWrapper::AddLogEventLevelStart(std::int32_t level, float /*value*/) {
    if (Analytics* analytics = world().GetService<Analytics>()) analytics->GameStarted(std::to_string(level));
}

void AnalyticsWrapper::AddLogEventLevelComplete(std::int32_t level, float value) {
    // Completion and failure share one call and differ only in the first argument, true here and
    // false for a failed level.
    if (Analytics* analytics = world().GetService<Analytics>())
        analytics->GameFinished(true, value, std::to_string(level));
}

void AnalyticsWrapper::AddLogEventLevelFail(std::int32_t level, float value) {
    if (Analytics* analytics = world().GetService<Analytics>())
        analytics->GameFinished(false, value, std::to_string(level));
}

}  // namespace wb
