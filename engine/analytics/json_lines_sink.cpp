#include "engine/analytics/json_lines_sink.h"

#include <fstream>

namespace wb {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(const std::filesystem::path& dataFolder)
    : _file(dataFolder / kFileName) {}

void JsonLinesAnalyticsSink::Send(const AnalyticsEvent& event) {
    try {
        const std::string line = ToJsonLine(event) + "\n";
        std::error_code ec;
        std::filesystem::create_directories(_file.parent_path(), ec);
        // Opened per event, so nothing stays open between levels and a file
        // removed meanwhile is simply started again.
        std::ofstream out(_file, std::ios::binary | std::ios::app);
        if (!out) return;
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    } catch (const std::exception&) {
        // Analytics must never stop the game.
    }
}

}  // namespace wb
