#pragma once

#include <filesystem>

#include "engine/analytics/analytics.h"

namespace wb {

// Appends one JSON line per event to "analytics.jsonl" in the data folder.
// A failed write loses that event and nothing else: the game never hears of
// it.
class JsonLinesAnalyticsSink final : public AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit JsonLinesAnalyticsSink(const std::filesystem::path& dataFolder);

    const std::filesystem::path& file() const { return _file; }
    void Send(const AnalyticsEvent& event) override;

private:
    std::filesystem::path _file;
};

}  // namespace wb
