// A paint job ends on the player's tap of the finish button, so a level can
// be won while its camera or its paint layers keep the spray off the work.
// Every shipped level with a paint job is played by the bot, and each paint
// job must leave more paint on its furniture (or the piece handed to it) than
// there was when it began.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/paint/paintable_texture.h"
#include "game/jobs/surface/paint/job_paint.h"
#include "tests/game/levels/shipped_level_fixture.h"

namespace wb::test {
namespace {

constexpr double kPaintedLevelSeconds = 180;

std::vector<std::string> ShippedLevelsWithPaintJobs() {
    const std::filesystem::path content(WB_CONTENT_DIR);
    std::vector<std::string> paths;
    for (const char* folder : {"Levels", "BonusLevels"})
        for (int n = 1;; ++n) {
            const std::string path = std::string(folder) + "/Level" + std::to_string(n);
            std::ifstream in(content / (path + ".json"));
            if (!in) break;
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (text.find("\"JobPaint\"") != std::string::npos) paths.push_back(path);
        }
    return paths;
}

// The texels with paint on them across what the job paints: the furniture's
// layers and those of a handed-over piece.
std::int64_t PaintOn(const JobPaint& job) {
    std::int64_t total = 0;
    auto add = [&total](const GameObject& root) {
        for (const PaintableTexture* layer : root.GetComponentsInChildren<PaintableTexture>(true))
            total += layer->AlphaCount();
    };
    if (const PfFurnitureBase* furniture = job.TargetFurniture()) add(furniture->gameObject());
    if (const GameObject* piece = job.PaintObject()) add(*piece);
    return total;
}

class PaintedLevel : public ShippedLevelTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(PaintedLevel, EachPaintJobLeavesPaintOnTheWork) {
    LevelMap* map = Install(GetParam());
    ASSERT_NE(map, nullptr) << GetParam();
    std::map<const JobPaint*, std::int64_t> paintAtStart;
    onJobStarted = [&](const JobBase& job) {
        if (const auto* paint = dynamic_cast<const JobPaint*>(&job)) paintAtStart[paint] = PaintOn(*paint);
    };

    PlayWithStrategies(*map, kPaintedLevelSeconds);

    ASSERT_EQ(controller->successes, 1) << GetParam();
    ASSERT_FALSE(paintAtStart.empty()) << "no paint job was played";
    for (const auto& [job, before] : paintAtStart)
        EXPECT_GT(PaintOn(*job), before) << job->gameObject().name() << ": the spray never reached the work";
}

std::string LevelName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, PaintedLevel, ::testing::ValuesIn(ShippedLevelsWithPaintJobs()), LevelName);

}  // namespace
}  // namespace wb::test
