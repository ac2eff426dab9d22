// Recorded runs of the real executable played back, refused replay files,
// and playing one level chosen by number.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/pointer_recording.h"
#include "tests/engine/app/workbench_process.h"
#include "tests/support/temp_dir.h"

namespace wb::test {
namespace {

// code follows WorkbenchProcess::Wait(): the exit code of the child, 128 plus the signal number
// when a signal killed it, or 127 when the executable could not be started.
struct ProcessRun {
    int code;
    std::string output;
};

// Runs the executable to its end. Wait() has to come before output(), since it is what drains the
// pipe; the text is copied out because the process object dies on return.
ProcessRun Workbench(std::vector<std::string> arguments) {
    WorkbenchProcess process(std::move(arguments));
    const int code = process.Wait();
    return {code, process.output()};
}

// A file that is missing or cannot be opened gives an empty string, so callers that compare two
// files must first check that one of them holds something.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are on disk before a child
// process opens the file.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The version the executable says it is, as it writes it into recordings.
std::string GameVersion() {
    // Starts the executable once more on each call. The trailing newlines have to go, or the text
    // would not match the version held in a recording.
    std::string version = Workbench({"--version"}).output;
    while (!version.empty() && version.back() == '\n') version.pop_back();
    return version;
}

const char* const kSaveFiles[] = {"abdata1", "abdata2", "abdata3", "abdata_vl01", "abdata_vl02"};

// Each test in a folder of its own; runs of the real executable into it.
class WorkbenchReplayTest : public ::testing::Test {
protected:
    // The bot's five levels, recorded with their saves and report ("recorded").
    ProcessRun RecordFiveLevels() {
        // Every test that needs a full recording plays it anew into its own folder. The saves go
        // to "recorded" and the report beside them to recorded.json, the names the comparisons
        // below rely on.
        return Workbench({"--headless", "--no-draw", "--autoplay", "--levels", "5", "--data-dir",
                          (_dir.path() / "recorded").string(), "--record", Recording().string(), "--report",
                          (_dir.path() / "recorded.json").string()});
    }
    std::filesystem::path Recording() const { return _dir.path() / "run.replay"; }

    // `data` names both outputs: "half" gives the save folder half and the report half.json, so a
    // replay never writes over the recorded run.
    ProcessRun Replay(const std::filesystem::path& file, const std::string& data) {
        return Workbench({"--headless", "--no-draw", "--replay", file.string(), "--data-dir",
                          (_dir.path() / data).string(), "--report",
                          (_dir.path() / (data + ".json")).string()});
    }

    // GoogleTest builds a new fixture for each test, so the fixed names above cannot clash between
    // tests.
    TempDir _dir;
};

TEST_F(WorkbenchReplayTest, AReplayLeavesTheSameSavesAndTheSameReport) {
    const ProcessRun recorded = RecordFiveLevels();
    ASSERT_EQ(recorded.code, 0) << recorded.output;
    const ProcessRun replayed = Replay(Recording(), "replayed");
    ASSERT_EQ(replayed.code, 0) << replayed.output;
    // The first start date is among them: it comes from the recorded clock.
    for (const char* name : kSaveFiles) {
        const std::string recorded = Bytes(_dir.path() / "recorded" / name);
        // Two missing files would both read as empty and compare equal, so the recorded one must
        // hold something first.
        EXPECT_FALSE(recorded.empty()) << name;
        EXPECT_EQ(Bytes(_dir.path() / "replayed" / name), recorded) << name;
    }
    const std::string report = Bytes(_dir.path() / "recorded.json");
    // Compared as raw text, so even a change in key order or number format between the two runs
    // fails here.
    EXPECT_EQ(Bytes(_dir.path() / "replayed.json"), report);
    const auto levels = nlohmann::json::parse(report)["levels"];
    // Equal reports could still both tell of a failed run; this makes sure the recorded run really
    // won its five levels.
    ASSERT_EQ(levels.size(), 5u) << report;
    for (const auto& level : levels) EXPECT_EQ(level["result"], "success") << report;
}

TEST_F(WorkbenchReplayTest, AReplayCutShortEndsEarlierInTheGame) {
    const ProcessRun recorded = RecordFiveLevels();
    ASSERT_EQ(recorded.code, 0) << recorded.output;
    std::string error;
    // The version is passed because a recording made by another one is refused, as the next test
    // shows.
    auto recording = ReadRecording(Recording(), GameVersion(), error);
    ASSERT_TRUE(recording) << error;
    // Drops the later half of the frames, so 1001 would become 500. The file is then written anew
    // through WriteRecording, because one simply cut in its bytes is refused as truncated.
    recording->frames.resize(recording->frames.size() / 2);
    const auto half = _dir.path() / "half.replay";
    ASSERT_TRUE(WriteRecording(half, *recording, error)) << error;
    const ProcessRun replayed = Replay(half, "half");
    ASSERT_EQ(replayed.code, 0) << replayed.output;
    // What the saves hold comes from the recorded input, not from a bot of its own.
    EXPECT_NE(Bytes(_dir.path() / "half" / "abdata2"), Bytes(_dir.path() / "recorded" / "abdata2"));
    const auto levels = nlohmann::json::parse(Bytes(_dir.path() / "half.json"))["levels"];
    // Half the input must finish at least one level but not all five. A replay that ignored the
    // file and played by itself could reach five.
    EXPECT_GT(levels.size(), 0u);
    EXPECT_LT(levels.size(), 5u);
}

TEST_F(WorkbenchReplayTest, DamagedOrForeignReplayFilesAreRefusedInOneLine) {
    // A short run of the lobby is recording enough to damage.
    const ProcessRun recorded =
        Workbench({"--headless", "--no-draw", "--frames", "40", "--data-dir",
                   (_dir.path() / "recorded").string(), "--record", Recording().string()});
    ASSERT_EQ(recorded.code, 0) << recorded.output;
    const std::string good = Bytes(Recording());
    std::string error;
    auto foreign = ReadRecording(Recording(), GameVersion(), error);
    ASSERT_TRUE(foreign) << error;
    // Only the version differs; the frames stay valid, so the refusal can come from nothing else.
    foreign->gameVersion = "workbench 0.0.1";
    std::string badCount = good;
    // The frame count sits just before the first frame: claim far more frames than there are.
    const auto decoded = DecodeRecording(good, error);
    ASSERT_TRUE(decoded);
    // Each frame takes 8 bytes plus 9 for each change, so a frame with two changes takes 26. The
    // frames end the file, and the four bytes before them hold their count.
    const std::size_t frameBytes = [&] {
        std::size_t bytes = 0;
        for (const auto& frame : decoded->frames) bytes += 8 + 9 * frame.changes.size();
        return bytes;
    }();
    const std::size_t countAt = good.size() - frameBytes - 4;
    // Four bytes of 0x7f read as 2139062143 in either byte order, far more frames than the file
    // could hold.
    for (int i = 0; i < 4; ++i) badCount[countAt + i] = static_cast<char>(0x7f);

    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // The wrong magic swaps ten bytes for ten others, so the length stays right and only the start
    // of the file is at fault.
    const Case cases[] = {
        {"wrong magic", "NOTAREPLAY" + good.substr(10), "no WBREPLAY magic"},
        {"truncated", good.substr(0, good.size() / 2), "truncated"},
        {"bad frame count", badCount, "exceeds the file"},
        {"another version", EncodeRecording(*foreign), "recorded by workbench 0.0.1"},
    };
    for (const Case& c : cases) {
        const auto file = _dir.path() / "refused.replay";
        WriteBytes(file, c.bytes);
        const ProcessRun run = Replay(file, "refused");
        EXPECT_EQ(run.code, 2) << c.name << ": " << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.name << ": " << run.output;
        // The first newline must also be the last character, which means the whole output is a
        // single line.
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << c.name << ": " << run.output;
        // The save folder must not appear: the file is checked before the game touches its data.
        // The cases share this folder name, so one that creates it also fails those after it.
        EXPECT_FALSE(std::filesystem::exists(_dir.path() / "refused")) << c.name;
    }
    const ProcessRun missing = Replay(_dir.path() / "no-such.replay", "refused");
    EXPECT_EQ(missing.code, 2) << missing.output;
    EXPECT_NE(missing.output.find("cannot read the replay file"), std::string::npos) << missing.output;
}

TEST_F(WorkbenchReplayTest, AReplayTakesItsStartFromTheFileAlone) {
    // No recording was made in this test, so the message also shows that the clash of options is
    // reported ahead of the missing file.
    const ProcessRun run = Workbench({"--headless", "--replay", Recording().string(), "--seed", "4"});
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_NE(run.output.find("--seed excludes --replay"), std::string::npos) << run.output;
}

TEST(WorkbenchRecordTest, AnUnwritableRecordingIsRefusedBeforeTheRun) {
    TempDir dir;
    // The parent folder does not exist, so the recording cannot be opened. The absent data folder
    // below shows that the run never began.
    const ProcessRun run =
        Workbench({"--headless", "--no-draw", "--autoplay", "--data-dir", (dir.path() / "data").string(),
                   "--record", (dir.path() / "no-such-folder" / "run.replay").string()});
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_NE(run.output.find("cannot write the replay file"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "data"));
}

TEST(WorkbenchLevelTest, PlaysTheChosenLevelFirstAndRefusesOneThereIsNot) {
    TempDir dir;
    const auto report = dir.path() / "report.json";
    // --levels says how many to play and --level where to start, so the report must hold a single
    // entry, and that one is number 2.
    const ProcessRun played =
        Workbench({"--headless", "--no-draw", "--autoplay", "--levels", "1", "--level", "2", "--data-dir",
                   (dir.path() / "data").string(), "--report", report.string()});
    ASSERT_EQ(played.code, 0) << played.output;
    const auto levels = nlohmann::json::parse(Bytes(report))["levels"];
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]["path"], "Levels/Level2");
    EXPECT_EQ(levels[0]["number"], 2);
    EXPECT_EQ(levels[0]["result"], "success");

    // One number below the first level and one far past the last.
    for (const char* level : {"0", "100000"}) {
        const ProcessRun refused = Workbench(
            {"--headless", "--no-draw", "--level", level, "--data-dir", (dir.path() / "other").string()});
        EXPECT_EQ(refused.code, 2) << level << ": " << refused.output;
    }
    const ProcessRun beyond = Workbench(
        {"--headless", "--no-draw", "--level", "100000", "--data-dir", (dir.path() / "other").string()});
    // The expected text stops before the last level's number, so adding levels to the game does
    // not break the test.
    EXPECT_NE(beyond.output.find("no level 100000: the levels are 1 to "), std::string::npos)
        << beyond.output;
}

}  // namespace
}  // namespace wb::test
