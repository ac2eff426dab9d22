/*
 * Checks the three player files as a whole: abdata1 for options, abdata2 for items and abdata3 for
 * status. Initialize loads what the folder holds, fills in starting values where a file is absent
 * or damaged, and writes the result. Later changes are made on the records in memory and reach the
 * disk through the matching save call. The tests compare complete files byte for byte, then often
 * start a second PlayerArchives on the same folder to see what survives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/archive/player_archives.h"
#include "tests/game/archive/archive_bytes.h"
#include "tests/support/temp_dir.h"

namespace wb {
namespace {

using test::ByteBuilder;
using test::Hex;

// After the 8-byte header come the flag 0, the coins 64 00 00 00, which is 100 in little-endian
// order, the value 1 and five zero ints, 37 bytes in all.
const std::string kNewItemsFile =
    Hex("DB 34 3F 42 01 00 00 00 00 64 00 00 00 01 00 00 00") + std::string(20, '\0');
// The 56 zero bytes are a double (8), two empty lists of which only the counts are written (4 + 4)
// and ten ints (40).
const std::string kNewStatusFile = Hex("F3 32 DE 32 01 00 00 00") + std::string(56, '\0');

class PlayerArchivesTest : public testing::Test {
protected:
    std::string File(const char* name) const { return test::ReadFileBytes(_dir.path() / name); }

    test::TempDir _dir;
};

TEST_F(PlayerArchivesTest, NewPlayerFilesByteForByte) {
    // The two clock readings enclose Initialize, so the installation date can be checked without
    // knowing its exact value.
    const ArchiveDate before = ArchiveDate::UtcNow();
    PlayerArchives archives(_dir.path());
    ASSERT_TRUE(archives.Initialize());
    const ArchiveDate after = ArchiveDate::UtcNow();

    EXPECT_EQ(archives.Items().coins, 100);
    EXPECT_EQ(File("abdata2"), kNewItemsFile);
    EXPECT_EQ(File("abdata3"), kNewStatusFile);

    const std::string option = File("abdata1");
    ASSERT_EQ(option.size(), 43u);
    // The 14 bytes are the header, an int 0 and two bools that start as true. The date fills
    // offsets 14 to 21, and the remaining 21 bytes are a bool and five ints, all zero.
    EXPECT_EQ(option.substr(0, 14), Hex("3E 3F C5 1D 01 00 00 00 00 00 00 00 01 01"));
    EXPECT_EQ(option.substr(22), std::string(21, '\0'));
    const ArchiveDate installed = archives.Option().FirstInstallationDate();
    EXPECT_EQ(option.substr(14, 8), ByteBuilder().Int64(installed.ToBinary()).str());
    // The top two bits of the 64-bit date hold its kind. In little-endian order they sit in the
    // last byte, offset 21.
    EXPECT_EQ(static_cast<unsigned char>(option[21]) >> 6, 1u) << "universal time";
    EXPECT_GE(installed.Ticks(), before.Ticks());
    EXPECT_LE(installed.Ticks(), after.Ticks());

    // A default-constructed directory iterator is the end, so this counts the entries in the
    // folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_dir.path()), {}), 3)
        << "no temporary files left";
}

TEST_F(PlayerArchivesTest, SecondStartLoadsWhatTheFirstSaved) {
    ArchiveDate installed;
    {
        PlayerArchives first(_dir.path());
        ASSERT_TRUE(first.Initialize());
        installed = first.Option().FirstInstallationDate();
        first.Items().coins = 4321;
        // The change to the coins is only in memory until this call; Initialize wrote the file
        // before it was made.
        ASSERT_TRUE(first.SaveArchiveItems());
    }
    // Read before the second start, so the last check shows that Initialize leaves an existing
    // option file with the same bytes and does not stamp a new date.
    const std::string option = File("abdata1");
    PlayerArchives second(_dir.path());
    ASSERT_TRUE(second.Initialize());
    EXPECT_EQ(second.Items().coins, 4321);
    EXPECT_EQ(second.Option().FirstInstallationDate(), installed);
    EXPECT_EQ(File("abdata1"), option);
}

// `file` is what abdata2 holds before Initialize, and `rewritten` is what it must hold afterwards.
struct DamagedItemsCase {
    const char* name;
    std::string file;
    std::string rewritten;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base next to the one from PlayerArchivesTest.
class DamagedItemsTest : public PlayerArchivesTest, public testing::WithParamInterface<DamagedItemsCase> {};

TEST_P(DamagedItemsTest, BalanceBecomesStartingCoinsAndFileIsRewritten) {
    test::WriteFileBytes(_dir.path() / "abdata2", GetParam().file);
    PlayerArchives archives(_dir.path());
    ASSERT_TRUE(archives.Initialize());
    EXPECT_EQ(archives.Items().coins, 100);
    EXPECT_EQ(File("abdata2"), GetParam().rewritten);
}

// The flag, the coins and the value after them all differ from a new player's, so anything wrongly
// kept from a damaged file shows up in the comparison.
const std::string kRichItemsFile =
    ByteBuilder().Append(Hex("DB 34 3F 42 01 00 00 00")).Bool(true).Int32(5000).Int32(3).Zeros(20).str();

// The foreign signature is one higher than the real one, 0x423F34DB, and substr(4) or substr(8)
// drops the header part being replaced. The cut at 15 leaves the header (8), the flag (1), the
// coins (4) and two bytes of the next int. That int is incomplete, so it falls back to 1.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedItemsTest,
    testing::Values(DamagedItemsCase{"ForeignSignature",
                                     ByteBuilder().Int32(0x423F34DC).Append(kRichItemsFile.substr(4)).str(),
                                     kNewItemsFile},
                    DamagedItemsCase{
                        "OtherVersion",
                        ByteBuilder().Int32(0x423F34DB).Int32(2).Append(kRichItemsFile.substr(8)).str(),
                        kNewItemsFile},
                    DamagedItemsCase{"Empty", "", kNewItemsFile},
                    // The flag and coins were read before the cut; the flag is kept, the coins are replaced.
                    DamagedItemsCase{"CutAfterCoins", kRichItemsFile.substr(0, 15),
                                     ByteBuilder()
                                         .Append(Hex("DB 34 3F 42 01 00 00 00"))
                                         .Bool(true)
                                         .Int32(100)
                                         .Int32(1)
                                         .Zeros(20)
                                         .str()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerArchivesTest, CallToActionCountAddsIncrementsUnderItsKey) {
    {
        PlayerArchives archives(_dir.path());
        ASSERT_TRUE(archives.Initialize());
        // A reference into the archives, so the calls below change the record that
        // SaveArchiveStatus writes.
        ArchiveStatus& status = archives.Status();
        status.AddTutorialShowCountForCTAJob(5, 2, 1);
        status.AddTutorialShowCountForCTAJob(5, 2, 1);
        status.AddTutorialShowCountForCTAJob(12, 3, 4);
        EXPECT_EQ(status.GetTutorialShowCountForCTAJob(5, 2), 2);
        // The key joins both numbers in order, so (5, 2) is "5-2" and (2, 5) is a different key
        // with no count.
        EXPECT_EQ(status.GetTutorialShowCountForCTAJob(2, 5), 0);
        status.AddTutorialLevelShownCount(7, 3);
        ASSERT_TRUE(archives.SaveArchiveStatus());
    }
    // The two increments for "5-2" appear as one entry with 1 + 1 = 2, and the entries stand in
    // the order they were first added. The 40 zero bytes are the ten trailing ints.
    EXPECT_EQ(File("abdata3"), ByteBuilder()
                                   .Append(Hex("F3 32 DE 32 01 00 00 00"))
                                   .Double(0)
                                   .Int32(1)
                                   .Int32(7)
                                   .Int32(3)
                                   .Int32(2)
                                   .Text("5-2")
                                   .Int32(2)
                                   .Text("12-3")
                                   .Int32(4)
                                   .Zeros(40)
                                   .str());
    PlayerArchives reloaded(_dir.path());
    ASSERT_TRUE(reloaded.Initialize());
    EXPECT_EQ(reloaded.Status().GetTutorialShowCountForCTAJob(5, 2), 2);
    EXPECT_EQ(reloaded.Status().GetTutorialShowCountForCTAJob(12, 3), 4);
    EXPECT_EQ(reloaded.Status().GetTutorialLevelShownCount(7), 3);
    // Asking for a level that was never counted gives 0.
    EXPECT_EQ(reloaded.Status().GetTutorialLevelShownCount(8), 0);
}

TEST_F(PlayerArchivesTest, StatusWithTwoCallToActionEntriesRoundTripsByteForByte) {
    // The keys are deliberately out of order, "3-1" before "0-0", so a save that sorted them would
    // fail. The ten trailing ints are all different, which would reveal swapped fields.
    const std::string file = ByteBuilder()
                                 .Append(Hex("F3 32 DE 32 01 00 00 00"))
                                 .Double(0.375)
                                 .Int32(0)
                                 .Int32(2)
                                 .Text("3-1")
                                 .Int32(1)
                                 .Text("0-0")
                                 .Int32(9)
                                 .Int32(1)
                                 .Int32(2)
                                 .Int32(3)
                                 .Int32(4)
                                 .Int32(5)
                                 .Int32(6)
                                 .Int32(7)
                                 .Int32(8)
                                 .Int32(9)
                                 .Int32(10)
                                 .str();
    test::WriteFileBytes(_dir.path() / "abdata3", file);
    PlayerArchives archives(_dir.path());
    ASSERT_TRUE(archives.Initialize());
    // 0.375 is 3/8 and exact in binary, so comparing for equality is sound.
    EXPECT_EQ(archives.Status().CurrentGiftPercentage, 0.375);
    ASSERT_TRUE(archives.SaveArchiveStatus());
    EXPECT_EQ(File("abdata3"), file);
}

TEST_F(PlayerArchivesTest, DuplicateKeyKeepsTheLaterCountAtTheFirstPosition) {
    const std::string header = Hex("F3 32 DE 32 01 00 00 00");
    // The level list holds the pairs 4 to 1, 6 to 2 and 4 to 3. The second 4 overwrites the first
    // count but keeps its place, so the file saved below has two pairs, 4 to 3 and 6 to 2. The two
    // text entries share a key in the same way and shrink to one with the count 5.
    test::WriteFileBytes(_dir.path() / "abdata3", ByteBuilder()
                                                      .Append(header)
                                                      .Double(0)
                                                      .Int32(3)
                                                      .Int32(4)
                                                      .Int32(1)
                                                      .Int32(6)
                                                      .Int32(2)
                                                      .Int32(4)
                                                      .Int32(3)
                                                      .Int32(2)
                                                      .Text("")
                                                      .Int32(1)
                                                      .Text("")
                                                      .Int32(5)
                                                      .Zeros(40)
                                                      .str());
    PlayerArchives archives(_dir.path());
    ASSERT_TRUE(archives.Initialize());
    EXPECT_EQ(archives.Status().GetTutorialLevelShownCount(4), 3);
    ASSERT_TRUE(archives.SaveArchiveStatus());
    EXPECT_EQ(File("abdata3"), ByteBuilder()
                                   .Append(header)
                                   .Double(0)
                                   .Int32(2)
                                   .Int32(4)
                                   .Int32(3)
                                   .Int32(6)
                                   .Int32(2)
                                   .Int32(1)
                                   .Text("")
                                   .Int32(5)
                                   .Zeros(40)
                                   .str());
}

TEST_F(PlayerArchivesTest, TogglingSoundOffWritesTheSfxByteAtOffset12) {
    PlayerArchives archives(_dir.path());
    ASSERT_TRUE(archives.Initialize());
    archives.Option().SetSfx(false);
    ASSERT_TRUE(archives.SaveArchiveOption());
    const std::string option = File("abdata1");
    ASSERT_EQ(option.size(), 43u);
    // Offset 12 follows the 8-byte header and a 4-byte int. The bool beside it at 13 must keep its
    // value.
    EXPECT_EQ(option[12], '\0');
    EXPECT_EQ(option[13], '\1');
}

TEST_F(PlayerArchivesTest, MissingDataFolderIsCreated) {
    // Two folder levels are absent, so creating just the last one would not be enough.
    const auto folder = _dir.path() / "new" / "data";
    PlayerArchives archives(folder);
    ASSERT_TRUE(archives.Initialize());
    EXPECT_EQ(test::ReadFileBytes(folder / "abdata2"), kNewItemsFile);
}

// Folder names that Initialize must refuse. They are held as std::string so that a NUL inside the
// name is kept.
struct RejectedFolderCase {
    const char* name;
    std::string folder;
};

class RejectedFolderTest : public PlayerArchivesTest,
                           public testing::WithParamInterface<RejectedFolderCase> {};

// Nothing may be written anywhere: run from inside the scratch folder and
// check it stays empty.
TEST_P(RejectedFolderTest, RecordsLiveInMemoryAndNothingIsWritten) {
    const auto previous = std::filesystem::current_path();
    // A relative or empty folder would resolve against the working directory, so stray files would
    // land in the scratch folder, where the last check finds them.
    std::filesystem::current_path(_dir.path());
    PlayerArchives archives(GetParam().folder);
    const bool accepted = archives.Initialize();
    // Since || stops at the first true, `saved` is false only when all three saves were tried and
    // refused.
    const bool saved =
        archives.SaveArchiveItems() || archives.SaveArchiveOption() || archives.SaveArchiveStatus();
    // Restored before the expectations, so the rest of the process does not run inside a folder
    // that belongs to this test.
    std::filesystem::current_path(previous);

    EXPECT_FALSE(accepted);
    EXPECT_FALSE(saved);
    // The starting coins are set even though the folder was refused, so the records can still be
    // used in memory.
    EXPECT_EQ(archives.Items().coins, 100);
    EXPECT_TRUE(archives.PathArchiveItems().empty());
    EXPECT_TRUE(std::filesystem::is_empty(_dir.path()));
}

// The explicit length 6 keeps the whole name; built from the literal alone, the string would end
// at the NUL and be just "sub".
INSTANTIATE_TEST_SUITE_P(Folders, RejectedFolderTest,
                         testing::Values(RejectedFolderCase{"Empty", ""},
                                         RejectedFolderCase{"EmbeddedNul", std::string("sub\0/x", 6)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wb
