// Runs the real executable the way scripts/run does on a machine without a
// display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/render_device.h"
#include "engine/render/rgba_image.h"
#include "game/archive/archive_items.h"
#include "game/archive/archive_virtual_level_status.h"
#include "tests/support/temp_dir.h"

namespace wb::test {
namespace {

// Runs the program through the shell, so callers put paths in quotes. All output is thrown away,
// which leaves the exit code and the written files to check. system() returns a wait status, not
// an exit code; it has to be unpacked, and -1 stands for an end that was not a normal exit.
int RunWorkbench(const std::string& arguments) {
    // In sanitizer builds the child's leak check would report the GL
    // driver's own bookkeeping (the render tests cover our side).
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 \"") + WB_WORKBENCH_EXE + "\" " +
                                arguments + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// With 8 frames and a picture every 4, the folder must hold frames 4 and 8. The numbers in the
// file names are the frame counts, starting at 1 and padded to six digits.
TEST(WorkbenchHeadlessTest, DrawsTheSampleSceneAndWritesTheLastFrame) {
    if (!EglLibraryPresent()) GTEST_SKIP() << "no EGL library: nothing can draw here";
    TempDir dir;
    const auto shot = dir.path() / "end.png";
    const auto folder = dir.path() / "shots";
    ASSERT_EQ(RunWorkbench("--headless --data-dir \"" + (dir.path() / "data").string() +
                           "\" --frames 8 --width 90 --height 185 --screenshot \"" + shot.string() +
                           "\" --screenshots \"" + folder.string() + "\" --screenshot-every 4"),
              0);
    std::string error;
    auto image = ReadImage(shot, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 90);
    EXPECT_EQ(image->height, 185);
    // Not one flat colour: the scene is there.
    int differing = 0;
    // Looks at every fifth pixel, 18 columns by 37 rows or 666 samples, and compares each with the
    // first pixel of the last row. An empty picture would give 0 differences.
    for (int y = 0; y < image->height; y += 5)
        for (int x = 0; x < image->width; x += 5)
            if (!(image->At(x, y) == image->At(0, image->height - 1))) ++differing;
    EXPECT_GT(differing, 50);
    EXPECT_TRUE(std::filesystem::exists(folder / "frame_000004.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "frame_000008.png"));
}

// The two codes tell the stages apart: a size of 0 is refused while reading the command line (2),
// an unknown scene only once the program looks for it (1).
TEST(WorkbenchHeadlessTest, RefusesBadOptionsAndUnknownScenes) {
    TempDir dir;
    EXPECT_EQ(RunWorkbench("--width 0"), 2);
    EXPECT_EQ(
        RunWorkbench("--headless --data-dir \"" + dir.path().string() + "\" --frames 2 --scene NoSuchScene"),
        1);
}

// Binary mode keeps the bytes as they are, which the comparisons of save files need. A file that
// cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WorkbenchHeadlessTest, StartUpOnAnEmptyDataFolderWritesTheNewPlayerFilesAndReadsThemBack) {
    TempDir dir;
    const auto data = dir.path() / "data";
    ASSERT_EQ(RunWorkbench("--headless --no-draw --data-dir \"" + data.string() + "\""), 0);
    // The play order's size follows the number of shipped levels (0: any size).
    const std::pair<const char*, std::uintmax_t> files[] = {
        {"abdata1", 43}, {"abdata2", 37}, {"abdata3", 64}, {"abdata_vl01", 0}, {"abdata_vl02", 40}};
    std::vector<std::string> first;
    for (const auto& [name, size] : files) {
        ASSERT_TRUE(std::filesystem::exists(data / name)) << name;
        if (size) {
            EXPECT_EQ(std::filesystem::file_size(data / name), size) << name;
        }
        first.push_back(ReadAll(data / name));
    }
    const std::string coins = first[1];
    // Plain char may be signed, and a byte above 127 would then compare as a negative number;
    // hence the casts.
    EXPECT_EQ(static_cast<unsigned char>(coins[0]), 0xDB);
    EXPECT_EQ(static_cast<unsigned char>(coins[9]), 100) << "a new player starts with 100 coins";

    // The second start finds the files of the first. Comparing all bytes shows that loading, and
    // any saving that follows, changes nothing.
    ASSERT_EQ(RunWorkbench("--headless --no-draw --data-dir \"" + data.string() + "\""), 0);
    for (std::size_t i = 0; i < std::size(files); ++i)
        EXPECT_EQ(ReadAll(data / files[i].first), first[i]) << files[i].first << " read back unchanged";
}

// The shipped levels played by the bot from a new player's data folder:
// the coins of each level, the balance after the plain or the tripled
// reward, the progress file and the analytics events.
struct AutoplayCase {
    const char* extra;
    int balances[3];
};

class WorkbenchAutoplayTest : public ::testing::TestWithParam<AutoplayCase> {};

TEST_P(WorkbenchAutoplayTest, ThreeLevelsFromANewPlayerPayTheirCoins) {
    TempDir dir;
    const auto data = dir.path() / "data";
    const auto report = dir.path() / "report.json";
    ASSERT_EQ(RunWorkbench("--headless --no-draw --autoplay --levels 3 --seed 3 --data-dir \"" +
                           data.string() + "\" --report \"" + report.string() + "\" " + GetParam().extra),
              0);

    const auto json = nlohmann::json::parse(ReadAll(report));
    const auto& levels = json.at("levels");
    ASSERT_EQ(levels.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& level = levels[static_cast<std::size_t>(i)];
        EXPECT_EQ(level.at("number"), i + 1);
        EXPECT_EQ(level.at("path"), "Levels/Level" + std::to_string(i + 1))
            << "a new player's order is 1, 2, 3";
        EXPECT_EQ(level.at("result"), "success");
        EXPECT_GT(level.at("accuracy").get<double>(), 0);
        EXPECT_LE(level.at("accuracy").get<double>(), 1);
        // The levels pay 110, 120 and 130. From 100 coins that gives 210, 330 and 460; tripled it
        // gives 100 + 330 = 430, then 790, then 1180. The coins field holds the plain reward in
        // both cases, and only the balance shows the tripling.
        EXPECT_EQ(level.at("coins"), 110 + 10 * i);
        EXPECT_EQ(level.at("balance"), GetParam().balances[i]);
        EXPECT_GT(level.at("sim_seconds").get<double>(), 0);
    }

    ArchiveItems items;
    ASSERT_TRUE(items.Load(data / "abdata2"));
    EXPECT_EQ(items.coins, GetParam().balances[2]);
    ArchiveVirtualLevelStatus progress;
    ASSERT_TRUE(progress.Load(data / "abdata_vl02"));
    // Both indices count from 0, so 2 is the third level. They agree because a new player meets
    // the levels in their shipped order.
    EXPECT_EQ(progress.lastClearedRealLevelIndex, 2);
    EXPECT_EQ(progress.lastClearedVirtualLevelIndex, 2);

    std::vector<nlohmann::json> events;
    std::ifstream lines(data / "analytics.jsonl");
    for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
    // Two events per level, in order: entry 2 * i is the start of level i + 1 and entry 2 * i + 1
    // its end. A repeated or missing event would shift the pairs, so the number is checked first.
    ASSERT_EQ(events.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        const auto& started = events[static_cast<std::size_t>(2 * i)];
        const auto& finished = events[static_cast<std::size_t>(2 * i + 1)];
        EXPECT_EQ(started.at("event"), "game_started");
        EXPECT_EQ(started.at("level"), std::to_string(i + 1));
        EXPECT_EQ(finished.at("event"), "game_finished");
        EXPECT_EQ(finished.at("success"), true);
        EXPECT_EQ(finished.at("level"), std::to_string(i + 1));
    }
}

// <folder>/Level1, 2, ... as the game finds them: no gaps.
int ShippedLevelCount(const char* folder = "Levels") {
    int n = 0;
    while (std::filesystem::exists(std::filesystem::path(WB_CONTENT_DIR) / folder /
                                   ("Level" + std::to_string(n + 1) + ".json")))
        ++n;
    return n;
}

// With bonus levels on, every fifth level is a bonus level and the bonus
// templates come in turn, wrapping round to the first; the normal levels
// keep their own order between them.
TEST(WorkbenchAutoplayBonusTest, BonusLevelsComeEveryFifthLevelInTurnAndPayTheirCoins) {
    const int bonusCount = ShippedLevelCount("BonusLevels");
    ASSERT_GT(bonusCount, 0);
    // With 2 bonus templates this plays 15 levels: 5, 10 and 15 are bonus levels using templates
    // 1, 2 and 1 again, and the other 12 are normal. The check below makes sure there are that
    // many normal levels, since the expected paths simply count upwards.
    const int played = 5 * (bonusCount + 1);  // every bonus template, then the first again
    ASSERT_GE(ShippedLevelCount(), played - bonusCount - 1) << "the normal levels stay in their first order";
    TempDir dir;
    const auto data = dir.path() / "data";
    const auto report = dir.path() / "report.json";
    ASSERT_EQ(
        RunWorkbench("--headless --no-draw --autoplay --bonus-levels --levels " + std::to_string(played) +
                     " --seed 9 --data-dir \"" + data.string() + "\" --report \"" + report.string() + "\""),
        0);
    const auto levels = nlohmann::json::parse(ReadAll(report)).at("levels");
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(played));
    int balance = 100, normal = 0, bonus = 0;
    for (int i = 0; i < played; ++i) {
        const auto& level = levels[static_cast<std::size_t>(i)];
        const bool isBonus = i % 5 == 4;
        // The bonus counter is used before it grows and the normal one after. With 2 templates the
        // counter values 0, 1 and 2 give Level1, Level2 and Level1.
        const std::string path = isBonus ? "BonusLevels/Level" + std::to_string(bonus++ % bonusCount + 1)
                                         : "Levels/Level" + std::to_string(++normal);
        EXPECT_EQ(level.at("path"), path) << "level " << i + 1;
        EXPECT_EQ(level.at("number"), i + 1);
        EXPECT_EQ(level.at("result"), "success") << path;
        EXPECT_EQ(level.at("screen"), isBonus ? "bonus" : "success") << path;
        EXPECT_GE(level.at("accuracy").get<double>(), 0.9) << path;
        // The reward follows the overall level number, bonus or not: level 1 pays 110 and level 5,
        // a bonus level, pays 150.
        const int coins = 100 + 10 * (i + 1);
        balance += coins;
        EXPECT_EQ(level.at("coins"), coins) << path;
        EXPECT_EQ(level.at("balance"), balance) << path << ": the bonus screen pays as the success screen";
    }
    ArchiveVirtualLevelStatus progress;
    ASSERT_TRUE(progress.Load(data / "abdata_vl02"));
    EXPECT_EQ(progress.lastClearedBonusRealLevelIndex, 0) << "the first bonus template came round again";
    // The number of levels played is a multiple of five, so the run ends on a bonus level and the
    // count since the last one is back at 0.
    EXPECT_EQ(progress.levelClearCountAfterLastBonusLevel, 0);
}

// The app's own window, and a 3:4 tablet, whose banner at the bottom is
// taller than on a phone: the bot's strokes must begin clear of it.
class WorkbenchAutoplayAllTest : public ::testing::TestWithParam<std::string> {};

// Plays as many levels as the content folder holds, so a new level must be winnable by the bot
// with an accuracy of at least 0.9 on both screen shapes.
TEST_P(WorkbenchAutoplayAllTest, EveryShippedLevelIsWonInOrderFromANewPlayer) {
    TempDir dir;
    const auto report = dir.path() / "report.json";
    const int count = ShippedLevelCount();
    ASSERT_GT(count, 0);
    ASSERT_EQ(RunWorkbench("--headless --no-draw --autoplay --levels " + std::to_string(count) + " " +
                           GetParam() + " --seed 5 --data-dir \"" + (dir.path() / "data").string() +
                           "\" --report \"" + report.string() + "\""),
              0);
    const auto levels = nlohmann::json::parse(ReadAll(report)).at("levels");
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto& level = levels[static_cast<std::size_t>(i)];
        EXPECT_EQ(level.at("path"), "Levels/Level" + std::to_string(i + 1));
        EXPECT_EQ(level.at("result"), "success") << level.at("path");
        EXPECT_GE(level.at("accuracy").get<double>(), 0.9) << level.at("path");
    }
}

// The names come from the index because test names may not contain the spaces and dashes of the
// options. A third screen needs a name of its own here, or it would be a second "Tablet".
INSTANTIATE_TEST_SUITE_P(Screens, WorkbenchAutoplayAllTest,
                         ::testing::Values("", "--width 1536 --height 2048"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Window" : "Tablet"); });

// The last row asks for the video but lets the ad fail, and expects the same balances as the
// first: without an ad the reward is not tripled, yet the plain one is still paid.
INSTANTIATE_TEST_SUITE_P(
    Rewards, WorkbenchAutoplayTest,
    ::testing::Values(AutoplayCase{"", {210, 330, 460}}, AutoplayCase{"--video", {430, 790, 1180}},
                      AutoplayCase{"--video --ads-fail", {210, 330, 460}}),
    [](const auto& info) {
        return std::string(info.index == 0 ? "NoThanks" : info.index == 1 ? "Video" : "NoFill");
    });

}  // namespace
}  // namespace wb::test
