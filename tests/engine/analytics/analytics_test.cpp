/*
 * Sends game events through Analytics and checks what each sink made of them. One call fans out to
 * all added sinks: the recorder keeps events in memory, and the JSON lines sink appends one object
 * per line to analytics.jsonl in its folder. The tests read that file back while the sink is still
 * alive, so a line has to be readable as soon as the call returns.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/analytics/analytics.h"
#include "engine/analytics/analytics_setup.h"
#include "engine/analytics/json_lines_sink.h"
#include "tests/support/temp_dir.h"

namespace wb {
namespace {

// A file that cannot be opened gives an empty list, so callers check the number of lines before
// they index into it.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));  // throws on a bad line
    return out;
}

class AnalyticsTest : public ::testing::Test {
protected:
    // Declared first, so the folder exists before the file sink gets its path and is removed only
    // after the sinks are gone.
    test::TempDir data;
    Analytics analytics;
    AnalyticsRecorder& recorder = analytics.AddSink<AnalyticsRecorder>();
    JsonLinesAnalyticsSink& file = analytics.AddSink<JsonLinesAnalyticsSink>(data.path());

    // The first finish names level 5 although level 8 was started, so a sink that repeated the
    // started level would be caught.
    void PlayOneLevelEach() {
        analytics.GameStarted("8");
        analytics.GameFinished(true, 0, "5");
        analytics.GameStarted("12");
        analytics.GameFinished(false, 5, "12");
    }
};

TEST_F(AnalyticsTest, EveryEventReachesTheRecorderAsSent) {
    PlayOneLevelEach();
    const auto& e = recorder.events();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].kind, AnalyticsEventKind::GameStarted);
    EXPECT_EQ(e[0].level, "8");
    EXPECT_EQ(e[1].kind, AnalyticsEventKind::GameFinished);
    EXPECT_TRUE(e[1].success);
    EXPECT_EQ(e[1].score, 0);
    EXPECT_EQ(e[1].level, "5");
    EXPECT_FALSE(e[3].success);
    EXPECT_EQ(e[3].score, 5);
}

TEST_F(AnalyticsTest, EveryLineOfTheFileIsJsonWithTheEventsFields) {
    PlayOneLevelEach();
    EXPECT_EQ(file.file(), data.path() / "analytics.jsonl");
    const auto lines = ReadLines(file.file());
    ASSERT_EQ(lines.size(), 4u);
    // Whole objects are compared, so a missing or an extra field fails too. Numbers compare by
    // value, so 0 and 0.0 would be equal.
    EXPECT_EQ(lines[0], (nlohmann::json{{"event", "game_started"}, {"level", "8"}}));
    EXPECT_EQ(lines[1], (nlohmann::json{
                            {"event", "game_finished"}, {"success", true}, {"score", 0.0}, {"level", "5"}}));
    EXPECT_EQ(lines[2]["level"], "12");
    EXPECT_EQ(
        lines[3],
        (nlohmann::json{{"event", "game_finished"}, {"success", false}, {"score", 5.0}, {"level", "12"}}));
}

TEST_F(AnalyticsTest, LaterRunsAppendToTheSameFile) {
    analytics.GameStarted("1");
    // A second Analytics on the same folder stands for the next run; opening the file must not
    // empty it.
    Analytics nextRun;
    nextRun.AddSink<JsonLinesAnalyticsSink>(data.path());
    nextRun.GameStarted("2");
    const auto lines = ReadLines(file.file());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["level"], "2");
}

TEST_F(AnalyticsTest, TextThatIsNotUtf8StillMakesAJsonLine) {
    // The bytes FF and FE never occur in UTF-8, and the JSON library by default throws when it
    // writes such text. The recorder keeps the bytes unchanged.
    analytics.GameStarted(std::string("4\xff\xfe"));
    const auto lines = ReadLines(file.file());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "game_started");
    EXPECT_EQ(recorder.events()[0].level, std::string("4\xff\xfe"));
}

TEST(AnalyticsFileTest, WriteErrorsAreSwallowed) {
    test::TempDir data;
    // A regular file in the folder's place makes both paths below unusable, the second because its
    // parent is not a folder.
    data.Write("blocked", "a file where the data folder should be");
    Analytics analytics;
    analytics.AddSink<JsonLinesAnalyticsSink>(data.path() / "blocked");
    analytics.AddSink<JsonLinesAnalyticsSink>(data.path() / "blocked" / "deeper");
    auto& recorder = analytics.AddSink<AnalyticsRecorder>();
    EXPECT_NO_THROW(analytics.GameFinished(true, 1, "3"));
    EXPECT_EQ(recorder.events().size(), 1u);  // sinks after a failing one still hear the event
    // The sinks must not have replaced the blocking file with a folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(data.path() / "blocked"));
}

TEST(AnalyticsFileTest, ARunsAnalyticsIsAWorldServiceWritingToTheDataFolder) {
    test::TempDir data;
    World world;
    InstallAnalytics(world, data.path());
    ASSERT_NE(world.GetService<Analytics>(), nullptr);
    world.GetService<Analytics>()->GameStarted("1");
    EXPECT_EQ(ReadLines(data.path() / "analytics.jsonl").size(), 1u);
}

}  // namespace
}  // namespace wb
