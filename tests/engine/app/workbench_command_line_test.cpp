// The real executable's command line, its saves under faults and its answer
// to SIGTERM and SIGINT, each in a temporary folder.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/render_device.h"
#include "game/archive/archive_generations.h"
#include "game/archive/archive_items.h"
#include "game/archive/archive_virtual_level_status.h"
#include "tests/engine/app/workbench_process.h"
#include "tests/support/temp_dir.h"

namespace wb::test {
namespace {

// What a finished run leaves to check. The code is the exit status, or 128 plus the signal number
// when a signal killed the process.
struct Outcome {
    int code;
    std::string output;
};

// Runs the game to its end. The names in unset are environment variables the child must not see,
// so a test does not depend on the machine it runs on. The output is fetched after Wait has
// returned.
Outcome RunGame(std::vector<std::string> arguments, std::vector<std::string> unset = {}) {
    WorkbenchProcess process(std::move(arguments), std::move(unset));
    const int code = process.Wait();
    return {code, process.output()};
}

bool Says(const Outcome& o, const std::string& text) {
    return o.output.find(text) != std::string::npos;
}

TEST(WorkbenchCommandLineTest, HelpAndVersionExitZero) {
    for (const char* help : {"--help", "-h"}) {
        const Outcome o = RunGame({help});
        EXPECT_EQ(o.code, 0) << o.output;
        EXPECT_TRUE(Says(o, "--autoplay")) << o.output;
    }
    const Outcome v = RunGame({"--version"});
    EXPECT_EQ(v.code, 0);
    EXPECT_TRUE(Says(v, "workbench ")) << v.output;
}

// A command line the program must turn down, and a piece of text its output must contain.
struct RefusedLine {
    std::vector<std::string> args;
    const char* named;
};

class RefusedCommandLineTest : public testing::TestWithParam<RefusedLine> {};

// Exit code 2 stands for a run that was refused before it started; the content check further down
// uses 1 for problems it found in the data.
TEST_P(RefusedCommandLineTest, ExitsTwoNamingTheProblem) {
    const Outcome o = RunGame(GetParam().args);
    EXPECT_EQ(o.code, 2) << o.output;
    EXPECT_TRUE(Says(o, GetParam().named)) << o.output;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedCommandLineTest,
    testing::Values(RefusedLine{{"--autplay"}, "--autplay"}, RefusedLine{{"--bogus"}, "--bogus"},
                    RefusedLine{{"--headless", "--frames", "4294967296"}, "--frames"},
                    RefusedLine{{"--headless", "--autoplay", "--levels", "abc"}, "--levels"},
                    RefusedLine{{"--headless", "--data-dir", "--no-draw"}, "--data-dir"}));

TEST(WorkbenchCommandLineTest, EqualsFormTakesItsValue) {
    TempDir dir;
    const Outcome o = RunGame({"--headless", "--no-draw", "--frames=5", "--data-dir=" + dir.path().string()});
    EXPECT_EQ(o.code, 0) << o.output;
    EXPECT_TRUE(Says(o, "ran 5 frames")) << o.output;
}

// Both display variables are removed, so the window cannot open even when the test runs on a
// desktop. The output must also mention --headless, which tells the user the way out.
TEST(WorkbenchCommandLineTest, AWindowWithoutADisplayIsRefusedInOneLine) {
    TempDir dir;
    const Outcome o =
        RunGame({"--frames", "5", "--data-dir", dir.path().string()}, {"DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(o.code, 2) << o.output;
    EXPECT_TRUE(Says(o, "cannot open a window")) << o.output;
    EXPECT_TRUE(Says(o, "--headless")) << o.output;
}

// The data folder's path leads to an ordinary file, so opening anything below it fails with the
// system's "Not a directory". The run still plays a level, which gives it reasons to save, and the
// report for each file must appear only once.
TEST(WorkbenchSavesTest, ADataFolderThatIsAFileIsNamedAndEveryFailedSaveToldOnce) {
    TempDir dir;
    const auto file = dir.path() / "data";
    dir.Write("data", "a file where the folder should be");
    const Outcome o =
        RunGame({"--headless", "--no-draw", "--autoplay", "--levels", "1", "--data-dir", file.string()});
    EXPECT_TRUE(Says(o, "data folder " + file.string() + " cannot be used")) << o.output;
    for (const char* name : {"abdata1", "abdata2", "abdata3", "abdata_vl01", "abdata_vl02"}) {
        const std::string line = "cannot save " + (file / name).string() + ": Not a directory";
        const auto first = o.output.find(line);
        EXPECT_NE(first, std::string::npos) << name << "\n" << o.output;
        // The second search starts one character after the first hit. If there was no hit, npos +
        // 1 wraps to 0 and the search finds nothing again, so only the check above fails.
        EXPECT_EQ(o.output.find(line, first + 1), std::string::npos) << name << " told more than once";
    }
}

// With all three variables gone and no --data-dir there is nowhere to save. That is worth a
// message but does not fail the run, hence exit code 0.
TEST(WorkbenchSavesTest, NoDataFolderAtAllIsSaid) {
    const Outcome o = RunGame({"--headless", "--no-draw", "--frames", "2"},
                              {"HOME", "XDG_DATA_HOME", "WORKBENCH_DATA_DIR"});
    EXPECT_EQ(o.code, 0) << o.output;
    EXPECT_TRUE(Says(o, "no data folder")) << o.output;
}

// Each Save keeps the previous content as a copy, so the order of the two saves decides what can
// be restored. After 460 and then 470 the copy holds 460. A result of 470 would mean the damaged
// file was believed, and 100 would mean the player was started afresh.
TEST(WorkbenchSavesTest, ADamagedBalanceIsRestoredFromItsCopyAndSaidOnce) {
    TempDir dir;
    const auto data = dir.path() / "data";
    // This first run creates the new player's files, so there is a valid abdata2 to load and
    // change.
    ASSERT_EQ(RunGame({"--headless", "--no-draw", "--frames", "2", "--data-dir", data.string()}).code, 0);
    ArchiveItems items;
    ASSERT_TRUE(items.Load(data / "abdata2"));
    items.coins = 460;
    ASSERT_TRUE(items.Save(data / "abdata2"));  // the copy now holds the new player's 100
    items.coins = 470;
    ASSERT_TRUE(items.Save(data / "abdata2"));  // and now 460
    // Cuts the file to 36 bytes; a whole abdata2 has 37, as the headless test checks, so a single
    // missing byte must be enough to count as damage.
    std::filesystem::resize_file(data / "abdata2", 36);

    const Outcome o = RunGame({"--headless", "--no-draw", "--frames", "2", "--data-dir", data.string()});
    EXPECT_EQ(o.code, 0) << o.output;
    ASSERT_TRUE(items.Load(data / "abdata2"));
    EXPECT_EQ(items.coins, 460);
    // The damaged file is kept under another name instead of being lost when the copy takes its
    // place.
    EXPECT_TRUE(std::filesystem::exists(DamagedPathFor(data / "abdata2")));
    const std::string said = "save file " + (data / "abdata2").string() + " is damaged";
    const auto first = o.output.find(said);
    EXPECT_NE(first, std::string::npos) << o.output;
    EXPECT_EQ(o.output.find(said, first + 1), std::string::npos) << o.output;
}

// A run killed outright, mid-game: every file is whole, the next start
// reads the progress back without calling anything damaged.
TEST(WorkbenchSavesTest, AKilledRunLeavesWholeFilesThatTheNextStartReads) {
    TempDir dir;
    const auto data = dir.path() / "data";
    {
        WorkbenchProcess process(
            {"--headless", "--no-draw", "--autoplay", "--levels", "1000", "--data-dir", data.string()});
        // Waiting for the report of level 2 makes sure two levels have been paid before the kill.
        // With 1000 levels to play, the run is still busy at that moment.
        ASSERT_TRUE(process.WaitFor("level 2 (")) << process.output();
        process.Signal(SIGKILL);
        // SIGKILL cannot be caught, so the program gets no chance to finish a save or clean up.
        EXPECT_EQ(process.Wait(), 128 + SIGKILL);
    }
    ArchiveItems items;
    ASSERT_TRUE(items.Load(data / "abdata2"));
    // The starting 100 plus 110 for level 1 and 120 for level 2 make 330. It is a lower bound
    // because the run may have got further before the signal arrived.
    EXPECT_GE(items.coins, 100 + 110 + 120);
    // A short run without --autoplay loads the files and plays nothing, so the balance must be the
    // same afterwards.
    const Outcome o = RunGame({"--headless", "--no-draw", "--frames", "2", "--data-dir", data.string()});
    EXPECT_EQ(o.code, 0) << o.output;
    EXPECT_FALSE(Says(o, "damaged")) << o.output;
    ArchiveItems after;
    ASSERT_TRUE(after.Load(data / "abdata2"));
    EXPECT_EQ(after.coins, items.coins);
    ArchiveVirtualLevelStatus progress;
    ASSERT_TRUE(progress.Load(data / "abdata_vl02"));
    // Indices count from 0, so clearing two levels means at least 1.
    EXPECT_GE(progress.lastClearedVirtualLevelIndex, 1);
}

// The GL driver's bookkeeping used to show as a 240-byte leak at the exit of
// every drawing run, because the driver was unloaded before the check ran.
TEST(WorkbenchSanitizerTest, ADrawingRunEndsWithoutALeakReport) {
#if !defined(__SANITIZE_ADDRESS__)
    // GCC defines this macro when the address sanitizer is on. Other builds have no leak check
    // that could report anything, so the test would pass without proving a thing.
    GTEST_SKIP() << "only the address-sanitizer build checks for leaks";
#else
    if (!EglLibraryPresent()) GTEST_SKIP() << "no EGL library: nothing can draw here";
    TempDir dir;
    // The third argument adds to the child's environment, here to switch the leak check on
    // explicitly. The tiny picture keeps the drawing short.
    WorkbenchProcess process({"--headless", "--frames", "2", "--width", "32", "--height", "64", "--data-dir",
                              (dir.path() / "data").string()},
                             {}, {"ASAN_OPTIONS=detect_leaks=1"});
    EXPECT_EQ(process.Wait(), 0) << process.output();
    EXPECT_EQ(process.output().find("LeakSanitizer"), std::string::npos) << process.output();
#endif
}

// One way to stop a run: the test's name, the signal to send, and whether the run draws.
struct SignalCase {
    const char* name;
    int signal;
    bool draw;
};

class WorkbenchSignalTest : public testing::TestWithParam<SignalCase> {};

// The run would take far longer than the test; only the signal can end it early.
TEST_P(WorkbenchSignalTest, EndsAfterTheFrameInProgressWithSavesComplete) {
    if (GetParam().draw && !EglLibraryPresent()) GTEST_SKIP() << "no EGL library: nothing can draw here";
    TempDir dir;
    const auto data = dir.path() / "data";
    std::vector<std::string> args = {"--headless",  "--autoplay", "--levels", "1000",     "--data-dir",
                                     data.string(), "--width",    "45",       "--height", "92"};
    if (!GetParam().draw) args.push_back("--no-draw");
    // A thousand levels keep the run going until the signal comes, and 45 by 92 pixels keep a
    // frame cheap, since the frame in progress has to finish first.
    WorkbenchProcess process(args);
    // Drawing is slow on a software renderer: signal the drawing runs as soon
    // as they run, the other after its first level was paid and saved.
    ASSERT_TRUE(process.WaitFor(GetParam().draw ? "drawing with" : "level 1 (")) << process.output();
    process.Signal(GetParam().signal);
    const int code = process.Wait();
    EXPECT_EQ(code, 128 + GetParam().signal) << process.output();
    // The exit code alone would not tell a handled signal from an outright kill, because Wait
    // gives 128 plus the signal for both. This text shows that the program ended its own loop.
    EXPECT_NE(process.output().find("stopped by signal"), std::string::npos) << process.output();
    for (const char* name : {"abdata1", "abdata2", "abdata3", "abdata_vl01", "abdata_vl02"})
        EXPECT_FALSE(std::filesystem::exists(data / (std::string(name) + ".tmp")))
            << name << ": a save cut short";
    // A drawing run was signalled as soon as it drew, perhaps before its first level was paid, so
    // there is no progress to expect from it.
    if (GetParam().draw) return;
    ArchiveItems items;
    EXPECT_TRUE(items.Load(data / "abdata2"));
    // More than the new player's 100 means that the reward of level 1 reached the file.
    EXPECT_GT(items.coins, 100);
    ArchiveVirtualLevelStatus progress;
    EXPECT_TRUE(progress.Load(data / "abdata_vl02"));
    EXPECT_GE(progress.lastClearedVirtualLevelIndex, 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, WorkbenchSignalTest,
                         testing::Values(SignalCase{"TermDrawing", SIGTERM, true},
                                         SignalCase{"IntDrawing", SIGINT, true},
                                         SignalCase{"TermNoDraw", SIGTERM, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wb::test

namespace wb::test {
namespace {

// A content folder with one fault in it, and the text the check must print for it.
struct CheckedFolder {
    const char* name;
    const char* level;  // Levels/Level1.json, or nullptr for none
    const char* said;
};

class WorkbenchContentCheckTest : public testing::TestWithParam<CheckedFolder> {};

// The Base prefab is written in every case so that the override case refers to a template that
// exists; its only fault is then the path that is a number.
TEST_P(WorkbenchContentCheckTest, ReportsValuesThatCanNeverWorkAndExitsOne) {
    TempDir dir;
    const auto content = dir.path() / "content";
    dir.Write("content/Prefabs/Base.json", R"({"name": "Base"})");
    if (GetParam().level) dir.Write("content/Levels/Level1.json", GetParam().level);
    const Outcome o = RunGame({"--check-content", "--content", content.string()});
    EXPECT_EQ(o.code, 1) << o.output;
    EXPECT_TRUE(Says(o, GetParam().said)) << o.output;
}

// The expected texts name the template, then the place inside it as a JSON pointer, then the
// reason. "/components/0/settings/_neededHammerHitCount" leads to the first component's setting,
// so an author can find the value.
INSTANTIATE_TEST_SUITE_P(
    Folders, WorkbenchContentCheckTest,
    testing::Values(
        CheckedFolder{"NailWithoutHits",
                      R"({"components": [{"type": "PfNail", "settings": {"_neededHammerHitCount": 0}}]})",
                      "Levels/Level1: /components/0/settings/_neededHammerHitCount: value 0 is out of range"},
        CheckedFolder{"NailWithNegativeHits",
                      R"({"components": [{"type": "PfNail", "settings": {"_neededHammerHitCount": -5}}]})",
                      "value -5 is out of range: it must be at least 1"},
        CheckedFolder{"NegativeScale", R"({"scale": [1, -1, 1]})", "Levels/Level1: /scale: a scale must be"},
        CheckedFolder{"OverridePathNotText",
                      R"({"children": [{"template": "Prefabs/Base", "overrides": [{"path": 5}]}]})",
                      "Levels/Level1: /children/0/overrides/0/path: expected a text"},
        CheckedFolder{"NoLevels", nullptr, "no level templates"}),
    [](const auto& info) { return std::string(info.param.name); });

// A path that does not exist and one that is a plain file must both end in a counted problem, not
// in an empty and therefore successful check.
TEST(WorkbenchContentCheckFolderTest, AMissingContentFolderOrAFileIsAProblem) {
    TempDir dir;
    dir.Write("file", "x");
    for (const char* name : {"missing", "file"}) {
        const Outcome o = RunGame({"--check-content", "--content", (dir.path() / name).string()});
        EXPECT_EQ(o.code, 1) << o.output;
        EXPECT_TRUE(Says(o, "1 problem(s)")) << o.output;
    }
}

// The content folder exists but is empty. The bot must say at once that there is nothing to play;
// "out of time" would mean it had waited for a level that cannot come.
TEST(WorkbenchContentCheckFolderTest, AutoplayWithoutLevelsSaysSo) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "content");
    const Outcome o =
        RunGame({"--headless", "--no-draw", "--autoplay", "--content", (dir.path() / "content").string(),
                 "--data-dir", (dir.path() / "data").string()});
    EXPECT_NE(o.code, 0);
    EXPECT_FALSE(Says(o, "out of time")) << o.output;
    EXPECT_TRUE(Says(o, "no level to play")) << o.output;
}

}  // namespace
}  // namespace wb::test
