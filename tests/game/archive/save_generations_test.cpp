// A damaged save file never costs the player what an earlier save stored, and
// a save that fails is told, not swallowed.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/archive/archive_generations.h"
#include "game/archive/archive_virtual_level_status.h"
#include "game/archive/player_archives.h"
#include "game/archive/saturating_int.h"
#include "tests/game/archive/archive_bytes.h"
#include "tests/support/temp_dir.h"

namespace wb {
namespace {

// Gives a test its own data folder and collects the lines the archives report, so a test can check
// both what is on disk and how often the player was told about it.
class SaveGenerationsTest : public testing::Test {
protected:
    ArchiveReport Report() {
        // The callback holds a pointer to the fixture, so an archives object using it must not
        // outlive the test.
        return [this](const std::string& line) { _lines.push_back(line); };
    }
    std::filesystem::path Items() const { return _dir.path() / "abdata2"; }

    // Two saves: 460 coins, then 470, so the copy holds 460 and the file 470.
    void SaveTwoGenerations() {
        PlayerArchives archives(_dir.path(), Report());
        ASSERT_TRUE(archives.Initialize());
        archives.Items().coins = 460;
        ASSERT_TRUE(archives.SaveArchiveItems());
        archives.Items().coins = 470;
        ASSERT_TRUE(archives.SaveArchiveItems());
        // Healthy saves report nothing, so the line counts in the tests that follow start from
        // zero.
        ASSERT_TRUE(_lines.empty());
    }

    test::TempDir _dir;
    std::vector<std::string> _lines;
};

TEST_F(SaveGenerationsTest, EachSaveKeepsThePreviousFileAsItsCopy) {
    SaveTwoGenerations();
    ArchiveItems copy;
    // Read directly, without PlayerArchives, so that no restore at start can hide what the save
    // left on disk.
    ASSERT_TRUE(copy.Load(BackupPathFor(Items())));
    EXPECT_EQ(copy.coins, 460);
    ArchiveItems current;
    ASSERT_TRUE(current.Load(Items()));
    EXPECT_EQ(current.coins, 470);
}

// One way to ruin a file: the name becomes the test's suffix and the function is applied to the
// path of the saved file.
struct DamageCase {
    const char* name;
    void (*damage)(const std::filesystem::path& file);
};

void CutOneByte(const std::filesystem::path& file) {
    // The file must not be empty, as the unsigned size minus one would wrap to a huge length.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 1);
}
void FillWithZeros(const std::filesystem::path& file) {
    // Keeps the old length, so a check of the size alone would not notice this damage.
    test::WriteFileBytes(file, std::string(std::filesystem::file_size(file), '\0'));
}
void MakeEmpty(const std::filesystem::path& file) {
    test::WriteFileBytes(file, "");
}
void MakeFolder(const std::filesystem::path& file) {
    std::filesystem::remove(file);
    // The inner folder makes the directory non-empty, so a plain remove of the path fails and the
    // start has to cope with that.
    std::filesystem::create_directories(file / "inside");
}

// The base fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DamagedSaveTest : public SaveGenerationsTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedSaveTest, RestoresTheLastGoodGenerationAndKeepsTheDamagedFile) {
    SaveTwoGenerations();
    // The archives object that wrote the saves is already gone here, so the damage is met by the
    // next start, not by a running game.
    GetParam().damage(Items());

    PlayerArchives archives(_dir.path(), Report());
    ASSERT_TRUE(archives.Initialize());
    EXPECT_EQ(archives.Items().coins, 460) << "not the 100 coins of a new player";
    // The value in memory could be right while the disk is still damaged, so the file is loaded
    // again on its own.
    ArchiveItems rewritten;
    ASSERT_TRUE(rewritten.Load(Items())) << "the restored record is saved under the file's own name";
    EXPECT_EQ(rewritten.coins, 460);
    EXPECT_TRUE(std::filesystem::exists(DamagedPathFor(Items())));
    ASSERT_EQ(_lines.size(), 1u) << "said once";
    // The single line has to name both the damaged file and the copy that was used in its place.
    EXPECT_NE(_lines[0].find(Items().string()), std::string::npos) << _lines[0];
    EXPECT_NE(_lines[0].find(BackupPathFor(Items()).string()), std::string::npos) << _lines[0];
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedSaveTest,
                         testing::Values(DamageCase{"CutByOneByte", CutOneByte},
                                         DamageCase{"ZeroFilled", FillWithZeros},
                                         DamageCase{"Empty", MakeEmpty}, DamageCase{"AFolder", MakeFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveGenerationsTest, WithoutAGoodCopyTheDefaultsAreSaidAndTheDamagedFileIsKept) {
    SaveTwoGenerations();
    FillWithZeros(Items());
    FillWithZeros(BackupPathFor(Items()));
    // Taken before the start, which puts other content under this name; the kept file must match
    // these bytes exactly.
    const std::string damaged = test::ReadFileBytes(Items());

    PlayerArchives archives(_dir.path(), Report());
    ASSERT_TRUE(archives.Initialize());
    EXPECT_EQ(archives.Items().coins, 100);
    EXPECT_EQ(test::ReadFileBytes(DamagedPathFor(Items())), damaged);
    ASSERT_EQ(_lines.size(), 1u);
    EXPECT_NE(_lines[0].find("defaults"), std::string::npos) << _lines[0];
}

TEST_F(SaveGenerationsTest, TheNewestDamagedFileIsTheOneKept) {
    SaveTwoGenerations();
    // An earlier damaged file already occupies the name. The new one is empty, so reading back an
    // empty string tells the two apart.
    test::WriteFileBytes(DamagedPathFor(Items()), "older");
    MakeEmpty(Items());
    PlayerArchives archives(_dir.path(), Report());
    ASSERT_TRUE(archives.Initialize());
    EXPECT_EQ(test::ReadFileBytes(DamagedPathFor(Items())), "");
}

TEST_F(SaveGenerationsTest, ADamagedFileNeverReplacesAGoodCopy) {
    SaveTwoGenerations();
    PlayerArchives archives(_dir.path(), Report());
    ASSERT_TRUE(archives.Initialize());
    // The file on disk is now zeros while memory still holds 470. Saving 480 must not move those
    // zeros over the copy, which therefore stays at 460 rather than becoming 470 or unreadable.
    FillWithZeros(Items());  // damaged behind the game's back while it runs
    archives.Items().coins = 480;
    ASSERT_TRUE(archives.SaveArchiveItems());
    ArchiveItems copy;
    ASSERT_TRUE(copy.Load(BackupPathFor(Items())));
    EXPECT_EQ(copy.coins, 460);
}

TEST_F(SaveGenerationsTest, AFailedSaveIsToldOncePerFileAndTriedAgain) {
    // A subfolder is used so that the test can replace it with a file and bring it back while the
    // temporary folder itself stays.
    PlayerArchives archives(_dir.path() / "data", Report());
    ASSERT_TRUE(archives.Initialize());
    // The data folder becomes a file: every save must fail.
    std::filesystem::remove_all(_dir.path() / "data");
    test::WriteFileBytes(_dir.path() / "data", "not a folder");

    archives.Items().coins = 460;
    EXPECT_FALSE(archives.SaveArchiveItems());
    // The repeated failure still returns false but adds no second line for the same file.
    EXPECT_FALSE(archives.SaveArchiveItems());
    EXPECT_FALSE(archives.SaveArchiveStatus());
    ASSERT_EQ(_lines.size(), 2u) << "once for abdata2, once for abdata3";
    EXPECT_NE(_lines[0].find((_dir.path() / "data" / "abdata2").string()), std::string::npos) << _lines[0];
    // This is the system's own wording for a path whose parent is a file, so the check relies on
    // the reason being passed on in the report.
    EXPECT_NE(_lines[0].find("Not a directory"), std::string::npos) << _lines[0];

    // The next save tries again and stores what the failed ones could not.
    std::filesystem::remove(_dir.path() / "data");
    std::filesystem::create_directories(_dir.path() / "data");
    // The 460 coins stayed in memory through both failures, so nothing has to be set again before
    // this save.
    EXPECT_TRUE(archives.SaveArchiveItems());
    ArchiveItems stored;
    ASSERT_TRUE(stored.Load(_dir.path() / "data" / "abdata2"));
    EXPECT_EQ(stored.coins, 460);
    EXPECT_EQ(_lines.size(), 2u);
}

TEST_F(SaveGenerationsTest, AnUnusableDataFolderIsNamedAtStart) {
    test::WriteFileBytes(_dir.path() / "file", "x");
    ArchiveProblems problems(Report());
    // Three kinds of path in turn: an existing file and an empty path are refused with a line
    // each, in this order, while a missing folder is created and accepted without a line.
    EXPECT_FALSE(CheckDataFolder(_dir.path() / "file", problems));
    EXPECT_FALSE(CheckDataFolder({}, problems));
    EXPECT_TRUE(CheckDataFolder(_dir.path() / "made", problems));
    ASSERT_EQ(_lines.size(), 2u);
    EXPECT_NE(_lines[0].find((_dir.path() / "file").string()), std::string::npos) << _lines[0];
    EXPECT_NE(_lines[1].find("HOME"), std::string::npos) << _lines[1];
    EXPECT_TRUE(std::filesystem::is_directory(_dir.path() / "made"));
}

// Level progress no player could reach is a damaged file, not a position.
struct ReachCase {
    const char* name;
    int field;  // which of the five progress fields
    std::int32_t value;
    bool loads;
};

class ReachableLevelTest : public testing::TestWithParam<ReachCase> {};

// Starts from a record that loads and changes a single field, so the outcome depends on that field
// alone.
TEST_P(ReachableLevelTest, IndexesBeyondReachAreDamage) {
    std::int32_t fields[5] = {3, 3, 0, -1, 1};
    fields[GetParam().field] = GetParam().value;
    test::ByteBuilder bytes;
    bytes.Int32(ArchiveVirtualLevelStatus::SIGNATURE).Int32(ArchiveVirtualLevelStatus::VERSION);
    for (std::int32_t v : fields) bytes.Int32(v);
    // Fills up the record: 8 bytes of header, 20 of progress fields and these 12 make 40 bytes.
    bytes.Zeros(12);
    test::TempDir dir;
    test::WriteFileBytes(dir.path() / "abdata_vl02", bytes.str());
    ArchiveVirtualLevelStatus status;
    EXPECT_EQ(status.Load(dir.path() / "abdata_vl02"), GetParam().loads);
}

// The limits are tested on both sides: 10000000 loads and 10000001 does not, -1 for nothing
// cleared loads and -2 does not. Position and count have 0 as their lowest value, so -1 is already
// damage there.
INSTANTIATE_TEST_SUITE_P(
    Values, ReachableLevelTest,
    testing::Values(ReachCase{"NoneCleared", 0, -1, true}, ReachCase{"TenMillion", 1, 10'000'000, true},
                    ReachCase{"PastTenMillion", 1, 10'000'001, false},
                    ReachCase{"Huge", 0, 2'147'483'647, false}, ReachCase{"BelowNone", 0, -2, false},
                    ReachCase{"NegativePosition", 2, -1, false}, ReachCase{"NegativeBonus", 3, -5, false},
                    ReachCase{"NegativeCount", 4, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaturatingIntTest, SumsAndProductsStopAtTheLimits) {
    // The true sum is 2147483710, which is 63 above the largest 32-bit value, so the result stays
    // at that limit.
    EXPECT_EQ(SaturatingAdd(2'147'483'600, 110), 2'147'483'647);
    // The lowest value is written as a subtraction because 2147483648 itself does not fit an int.
    EXPECT_EQ(SaturatingAdd(-2'147'483'600, -110), -2'147'483'647 - 1);
    EXPECT_EQ(SaturatingAdd(460, 110), 570);
    // The true product of 3000000000 is past the limit as well.
    EXPECT_EQ(SaturatingMultiply(1'000'000'000, 3), 2'147'483'647);
    EXPECT_EQ(SaturatingMultiply(120, 3), 360);
}

}  // namespace
}  // namespace wb
