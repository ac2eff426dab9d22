/*
 * Registers the analytics service on a world and attaches the sink that writes events to the data
 * folder.
 */
#include "engine/analytics/analytics_setup.h"

#include "engine/analytics/json_lines_sink.h"

namespace wb {

Analytics& InstallAnalytics(World& world, const std::filesystem::path& dataFolder) {
    Analytics& analytics = world.AddService<Analytics>();
    analytics.AddSink<JsonLinesAnalyticsSink>(dataFolder);
    return analytics;
}

}  // namespace wb
