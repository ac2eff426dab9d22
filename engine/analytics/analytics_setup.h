#pragma once

#include <filesystem>

#include "engine/analytics/analytics.h"

namespace wb {

// Analytics for a run: every event goes to "analytics.jsonl" in the data folder.
Analytics& InstallAnalytics(World& world, const std::filesystem::path& dataFolder);

}  // namespace wb
