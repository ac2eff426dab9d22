#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_bot.h"

namespace wb {

// "level 1 (Levels/Level1): success, accuracy 0.93, 110 coins, balance 210, 41.2 s"
std::string LevelLine(const AutoplayLevel& level);

// {"levels":[{"number":1,"path":"Levels/Level1","result":"success","screen":"success","accuracy":0.93,
//   "coins":110,"balance":210,"sim_seconds":41.2}, ...]}
std::string ReportJson(const std::vector<AutoplayLevel>& levels);

// Writes the report next to nothing else: false when the file cannot be written.
bool WriteReport(const std::filesystem::path& file, const std::vector<AutoplayLevel>& levels);

}  // namespace wb
