// Every level template the game ships, whatever its job kinds, is won by the
// autoplay bot's strategies through the pointer alone on three screen shapes.
// New levels join by being written; nothing here lists them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "app/autoplay/job_strategies.h"
#include "tests/game/levels/shipped_level_fixture.h"

namespace wb::test {
namespace {

// Game time a level may take, well above what the bot needs.
constexpr double kLevelSeconds = 180;
constexpr float kMinAccuracy = 0.9f;

// Levels/Level1, 2, ... and BonusLevels/Level1, ... as far as there are no gaps.
std::vector<std::string> ShippedLevels() {
    const std::filesystem::path content(WB_CONTENT_DIR);
    std::vector<std::string> paths;
    for (const char* folder : {"Levels", "BonusLevels"})
        for (int n = 1; std::filesystem::exists(content / folder / ("Level" + std::to_string(n) + ".json"));
             ++n)
            paths.push_back(std::string(folder) + "/Level" + std::to_string(n));
    return paths;
}

// A phone in portrait, the app's own window, and a tablet.
constexpr vec2 kScreenShapes[] = {{1080, 1920}, {720, 1480}, {1536, 2048}};

class EveryShippedLevel : public ShippedLevelTest,
                          public ::testing::WithParamInterface<std::tuple<std::string, vec2>> {
protected:
    EveryShippedLevel() { env.pointer.SetScreenSize(std::get<1>(GetParam())); }
};

std::string ShippedPlayName(const ::testing::TestParamInfo<std::tuple<std::string, vec2>>& info) {
    std::string name = std::get<0>(info.param);
    std::replace(name.begin(), name.end(), '/', '_');
    const vec2 screen = std::get<1>(info.param);
    return name + "_" + std::to_string(static_cast<int>(screen.x)) + "x" +
           std::to_string(static_cast<int>(screen.y));
}

TEST(ShippedLevels, StartAtLevel1WithoutGaps) {
    const std::vector<std::string> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.front(), "Levels/Level1");
    // A gap would hide every level after it from the play order.
    const std::filesystem::path content(WB_CONTENT_DIR);
    for (const char* folder : {"Levels", "BonusLevels"})
        for (const auto& entry : std::filesystem::directory_iterator(content / folder)) {
            const std::string path = std::string(folder) + "/" + entry.path().stem().string();
            EXPECT_NE(std::find(levels.begin(), levels.end(), path), levels.end()) << path << " after a gap";
        }
}

TEST_P(EveryShippedLevel, IsWonByTheBotThroughThePointerAlone) {
    const std::string& path = std::get<0>(GetParam());
    LevelMap* map = Install(path);
    ASSERT_NE(map, nullptr) << path;
    std::vector<std::string> withoutStrategy;
    onJobStarted = [&](const JobBase& job) {
        if (!StrategyFor(job)) withoutStrategy.push_back(job.gameObject().name());
    };

    PlayWithStrategies(*map, kLevelSeconds);

    EXPECT_TRUE(withoutStrategy.empty()) << "no strategy for " << withoutStrategy.front();
    ASSERT_EQ(controller->successes, 1) << path << " within " << kLevelSeconds << " s of game time";
    EXPECT_EQ(controller->failures, 0);
    RecordProperty("seconds", std::to_string(controller->time));
    EXPECT_GE(map->GetCompleteAccuracy(), kMinAccuracy);
    EXPECT_FALSE(env.pointer.held()) << "the finger is lifted";
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryShippedLevel,
                         ::testing::Combine(::testing::ValuesIn(ShippedLevels()),
                                            ::testing::ValuesIn(kScreenShapes)),
                         ShippedPlayName);

}  // namespace
}  // namespace wb::test
