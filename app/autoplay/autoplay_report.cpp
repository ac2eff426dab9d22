/*
 * Turns finished levels into text: a one-line summary of a single level, or a JSON document of
 * them all that WriteReport saves to a file.
 */
#include "app/autoplay/autoplay_report.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace wb {
namespace {

// The nearest double to the rounded decimal, so the report prints it short.
double Rounded(double value, int decimals) {
    // With 4 decimals, 0.93456 becomes 9345.6, rounds to 9346 and comes back as 0.9346.
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

}  // namespace

std::string LevelLine(const AutoplayLevel& level) {
    char line[512];
    // The output is cut at 511 characters, so a very long path shortens the line instead of
    // overrunning the buffer.
    std::snprintf(line, sizeof line, "level %d (%s): %s, accuracy %.2f, %d coins, balance %d, %.1f s",
                  level.number, level.path.c_str(), level.result.c_str(), level.accuracy, level.coins,
                  level.balance, level.simSeconds);
    return line;
}

std::string ReportJson(const std::vector<AutoplayLevel>& levels) {
    // The ordered type keeps the keys in the order written here instead of sorting them.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AutoplayLevel& level : levels)
        list.push_back({{"number", level.number},
                        {"path", level.path},
                        {"result", level.result},
                        {"screen", level.screen},
                        {"accuracy", Rounded(level.accuracy, 4)},
                        {"coins", level.coins},
                        {"balance", level.balance},
                        {"sim_seconds", Rounded(level.simSeconds, 2)}});
    return nlohmann::ordered_json{{"levels", list}}.dump();
}

bool WriteReport(const std::filesystem::path& file, const std::vector<AutoplayLevel>& levels) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << ReportJson(levels) << '\n';
    // Flushing before the test lets a late write error, such as a full disk, show in the result.
    return static_cast<bool>(out.flush());
}

}  // namespace wb
