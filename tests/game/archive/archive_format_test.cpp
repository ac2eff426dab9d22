/*
 * Checks the byte layout of five archive records and what each holds after a load that fails. A
 * record is described as a header plus a list of fields, and that one description builds the input
 * files and also computes the bytes expected back. The failure tests load a prior file first, then
 * a damaged one into the same object, and compare what the object saves with the computed bytes. A
 * second suite feeds damaged counts through a reader and watches how much memory the load asks
 * for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/archive/archive_items.h"
#include "game/archive/archive_option.h"
#include "game/archive/archive_status.h"
#include "game/archive/archive_virtual_level_order.h"
#include "game/archive/archive_virtual_level_status.h"
#include "tests/game/archive/allocation_probe.h"
#include "tests/game/archive/archive_bytes.h"
#include "tests/support/temp_dir.h"

namespace wb {
namespace {

using test::ByteBuilder;
using test::Hex;

// One field of a record: its bytes in the file under test, its bytes in the
// file loaded before it, and its bytes after a reset (none when the reset
// leaves the field alone).
struct Field {
    std::string file;
    std::string prior;
    std::optional<std::string> cleared;
};

// One record type under test. It keeps a factory instead of an archive, so the case can be copied
// as a test parameter. The order of `fields` must be the order on disk, because the expected bytes
// are built by plain concatenation.
struct RecordCase {
    const char* name;
    std::string header;
    std::function<std::unique_ptr<FileArchiveBase>()> make;
    std::vector<Field> fields;

    // The pointer to member lets one loop build both the file under test and the prior file.
    // `cleared` does not fit the parameter, because it is optional.
    std::string Join(std::string Field::*which) const {
        std::string bytes = header;
        for (const Field& field : fields) bytes += field.*which;
        return bytes;
    }
    // What the record writes after loading `prior` and then the file cut to `length` bytes.
    std::string ExpectedAfterCut(std::size_t length) const {
        // The header is expected whole even when the cut falls inside it, because saving writes
        // the record's own signature and version.
        std::string bytes = header;
        std::size_t end = header.size();
        for (const Field& field : fields) {
            // `end` is the offset just past the field, so a field counts as read only when its
            // last byte survives. For Option the first three fields end at 12, 13 and 14: a cut at
            // 13 keeps two fields from the file and gives the third its cleared value, true.
            end += field.file.size();
            if (end <= length) {
                bytes += field.file;
            } else {
                bytes += field.cleared ? *field.cleared : field.prior;
            }
        }
        return bytes;
    }
    // What the record writes after loading `prior` and then failing to read
    // the file cut to `length` bytes from a reader, which resets the record.
    std::string ExpectedAfterReaderFailure(std::size_t length) const {
        std::string bytes = header;
        std::size_t end = header.size();
        for (const Field& field : fields) {
            end += field.file.size();
            // Clearing wins here even over a field that was read in full, unlike in
            // ExpectedAfterCut. Fields the reset leaves alone still show how far the read got.
            if (field.cleared) {
                bytes += *field.cleared;
            } else {
                bytes += end <= length ? field.file : field.prior;
            }
        }
        return bytes;
    }
};

std::string I32(std::int32_t v) {
    return ByteBuilder().Int32(v).str();
}
std::string B(bool v) {
    return ByteBuilder().Bool(v).str();
}

// Each call of the returned function builds a new archive, so no state passes from one test or cut
// length to the next.
template <class Archive>
std::function<std::unique_ptr<FileArchiveBase>()> Maker() {
    return [] { return std::make_unique<Archive>(); };
}

// Values are picked so that the outcomes can be told apart in the saved bytes. Numbers differ
// between file, prior and cleared. A bool has only two values, so where a reset applies, file and
// prior share one and cleared is the other.
std::vector<RecordCase> RecordCases() {
    std::vector<RecordCase> cases;

    RecordCase option{"Option", Hex("3E 3F C5 1D 01 00 00 00"), Maker<ArchiveOption>(), {}};
    // The fields take 35 bytes, which makes a file of 43 with the header. Both 64-bit values carry
    // 01 in their top two bits, as a universal time does.
    option.fields = {
        {I32(7), I32(3), std::nullopt},
        {B(false), B(false), B(true)},
        {B(false), B(false), B(true)},
        {ByteBuilder().Int64(0x48D0000012345678).str(), ByteBuilder().Int64(0x4000000000000009).str(),
         std::nullopt},
        {B(true), B(false), std::nullopt},
    };
    for (int i = 0; i < 5; ++i) option.fields.push_back({I32(100 + i), I32(200 + i), std::nullopt});
    cases.push_back(option);

    RecordCase items{"Items", Hex("DB 34 3F 42 01 00 00 00"), Maker<ArchiveItems>(), {}};
    items.fields = {
        {B(true), B(true), B(false)},
        {I32(1234), I32(55), I32(0)},
        {I32(3), I32(4), I32(1)},
    };
    for (int i = 0; i < 5; ++i) items.fields.push_back({I32(10 + i), I32(20 + i), std::nullopt});
    cases.push_back(items);

    RecordCase status{"Status", Hex("F3 32 DE 32 01 00 00 00"), Maker<ArchiveStatus>(), {}};
    // A counted list is one field: the count with its entries. A cut inside it therefore expects a
    // bare count of 0, not the entries already read.
    status.fields = {
        {ByteBuilder().Double(0.75).str(), ByteBuilder().Double(0.25).str(), ByteBuilder().Double(0).str()},
        {ByteBuilder().Int32(2).Int32(4).Int32(1).Int32(9).Int32(2).str(),
         ByteBuilder().Int32(1).Int32(7).Int32(7).str(), I32(0)},
        {ByteBuilder().Int32(2).Text("12-3").Int32(2).Text("4-0").Int32(1).str(),
         ByteBuilder().Int32(1).Text("1-1").Int32(5).str(), I32(0)},
    };
    for (int i = 0; i < 10; ++i) status.fields.push_back({I32(30 + i), I32(60 + i), std::nullopt});
    cases.push_back(status);

    // The count 3 is followed by 3, 1 and 2, so a load or save that sorted the entries would fail.
    cases.push_back({"LevelOrder",
                     Hex("3A CA 29 48 01 00 00 00"),
                     Maker<ArchiveVirtualLevelOrder>(),
                     {{I32(30), I32(12), I32(0)},
                      {ByteBuilder().Int32(3).Int32(3).Int32(1).Int32(2).str(),
                       ByteBuilder().Int32(1).Int32(5).str(), I32(0)}}});

    RecordCase levelStatus{
        "LevelStatus", Hex("F1 E4 9D 32 01 00 00 00"), Maker<ArchiveVirtualLevelStatus>(), {}};
    // Reset values differ by field: -1 for the first, second and fourth, 0 for the third and
    // fifth.
    levelStatus.fields = {
        {I32(9), I32(4), I32(-1)}, {I32(11), I32(5), I32(-1)}, {I32(2), I32(1), I32(0)},
        {I32(1), I32(0), I32(-1)}, {I32(3), I32(2), I32(0)},
    };
    for (int i = 0; i < 3; ++i) levelStatus.fields.push_back({I32(40 + i), I32(50 + i), std::nullopt});
    cases.push_back(levelStatus);
    return cases;
}

class RecordCaseTest : public testing::TestWithParam<RecordCase> {
protected:
    // Must stay the first member, because the paths below are initialized from it in declaration
    // order. They only name files; a test has to write them.
    test::TempDir _dir;
    std::filesystem::path _file = _dir.path() / "record";
    std::filesystem::path _priorFile = _dir.path() / "prior";
};

// Cutting a file anywhere, at every field boundary and inside every field,
// fails the load and leaves: the fields read before the cut with the file's
// values, the reset fields with their defaults, the others as before.
TEST_P(RecordCaseTest, TruncatedFileKeepsFieldsReadBeforeTheCut) {
    const RecordCase& record = GetParam();
    const std::string full = record.Join(&Field::file);
    test::WriteFileBytes(_priorFile, record.Join(&Field::prior));
    // The full length is included, so the last pass is the one that must load.
    for (std::size_t length = 0; length <= full.size(); ++length) {
        SCOPED_TRACE("file cut to " + std::to_string(length) + " of " + std::to_string(full.size()) +
                     " bytes");
        // A fresh archive gets the prior file in each pass, so unread fields show prior values and
        // not leftovers of the previous cut.
        const auto archive = record.make();
        ASSERT_TRUE(archive->Load(_priorFile));
        test::WriteFileBytes(_file, full.substr(0, length));
        EXPECT_EQ(archive->Load(_file), length == full.size());
        EXPECT_EQ(test::SavedBytes(*archive), record.ExpectedAfterCut(length));
    }
}

TEST_P(RecordCaseTest, FullFileRoundTripsByteForByteAndExtraBytesAreIgnored) {
    const RecordCase& record = GetParam();
    const std::string full = record.Join(&Field::file);
    test::WriteFileBytes(_file, full + Hex("AA BB CC"));
    const auto archive = record.make();
    ASSERT_TRUE(archive->Load(_file));
    // Saving over the input shows that the three extra bytes are also gone from the file.
    ASSERT_TRUE(archive->Save(_file));
    EXPECT_EQ(test::ReadFileBytes(_file), full);
}

TEST_P(RecordCaseTest, ForeignSignatureOtherVersionOrMissingFileLoadsAsFalseAndResets) {
    const RecordCase& record = GetParam();
    const std::string full = record.Join(&Field::file);
    std::string otherVersion = full;
    // The version follows the 4-byte signature in little-endian order, so changing byte 4 turns
    // version 1 into 2 and leaves the signature valid.
    otherVersion[4] = 2;
    std::string foreign = full;
    foreign[0] ^= 0x01;
    test::WriteFileBytes(_priorFile, record.Join(&Field::prior));
    for (const std::string& bytes : {otherVersion, foreign}) {
        const auto archive = record.make();
        ASSERT_TRUE(archive->Load(_priorFile));
        test::WriteFileBytes(_file, bytes);
        EXPECT_FALSE(archive->Load(_file));
        // A refused header counts as a cut at 0: no field is taken from the file, although all of
        // them follow intact.
        EXPECT_EQ(test::SavedBytes(*archive), record.ExpectedAfterCut(0));
    }
    const auto archive = record.make();
    ASSERT_TRUE(archive->Load(_priorFile));
    EXPECT_FALSE(archive->Load(_dir.path() / "missing"));
    EXPECT_EQ(test::SavedBytes(*archive), record.ExpectedAfterCut(0));
}

TEST_P(RecordCaseTest, LoadFromReaderResetsTheWholeRecordOnFailure) {
    const RecordCase& record = GetParam();
    const std::string full = record.Join(&Field::file);
    test::WriteFileBytes(_priorFile, record.Join(&Field::prior));
    const auto archive = record.make();
    ASSERT_TRUE(archive->Load(_priorFile));
    // Only the last field is incomplete, which separates the two failure rules: Option's first
    // bool was read as false, yet must come back as true.
    EXPECT_FALSE(test::LoadBytes(*archive, full.substr(0, full.size() - 1)));
    EXPECT_EQ(test::SavedBytes(*archive), record.ExpectedAfterReaderFailure(full.size() - 1));
}

TEST_P(RecordCaseTest, SaveWithEmptyPathWritesNothing) {
    const RecordCase& record = GetParam();
    const auto archive = record.make();
    EXPECT_FALSE(archive->Save(std::filesystem::path()));
    EXPECT_TRUE(std::filesystem::is_empty(_dir.path()));
}

INSTANTIATE_TEST_SUITE_P(Records, RecordCaseTest, testing::ValuesIn(RecordCases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct DamagedCountCase {
    const char* name;
    std::function<std::unique_ptr<FileArchiveBase>()> make;
    std::string file;
};

class DamagedCountTest : public testing::TestWithParam<DamagedCountCase> {};

// A damaged count is refused before anything is allocated for its entries.
TEST_P(DamagedCountTest, LoadFailsWithoutLargeAllocation) {
    const auto archive = GetParam().make();
    // The 64 filler bytes hold 16 four-byte entries. That makes 17 the smallest count that does
    // not fit the level order, since it needs 68 bytes.
    std::istringstream in(GetParam().file + std::string(64, '\x01'), std::ios::binary);
    ArchiveReader reader(in);
    std::size_t largest = 0;
    bool loaded = true;
    {
        test::AllocationProbe probe;
        loaded = archive->Load(reader);
        // Read before the expectations run, so that their own allocations stay out of the number.
        largest = probe.LargestRequest();
    }
    EXPECT_FALSE(loaded);
    EXPECT_LT(largest, 4096u);
}

// Both prefixes are valid up to the first count, so only what is appended can make the load fail.
const std::string kStatusStart = ByteBuilder().Append(Hex("F3 32 DE 32 01 00 00 00")).Double(0.5).str();
const std::string kOrderStart = Hex("3A CA 29 48 01 00 00 00 1E 00 00 00");

// 0x40000000 entries of 8 bytes are 2^33 bytes, which is 0 in 32-bit arithmetic, so a size check
// done in 32 bits would let that count pass. The CallToAction cases put an empty first list,
// I32(0), ahead so that the second list is reached.
INSTANTIATE_TEST_SUITE_P(
    Counts, DamagedCountTest,
    testing::Values(
        DamagedCountCase{"OrderHuge", Maker<ArchiveVirtualLevelOrder>(), kOrderStart + I32(0x7FFFFFFF)},
        DamagedCountCase{"OrderOneTooMany", Maker<ArchiveVirtualLevelOrder>(), kOrderStart + I32(17)},
        DamagedCountCase{"OrderNegative", Maker<ArchiveVirtualLevelOrder>(), kOrderStart + I32(-1)},
        DamagedCountCase{"LevelCountsHuge", Maker<ArchiveStatus>(), kStatusStart + I32(0x40000000)},
        DamagedCountCase{"LevelCountsNegative", Maker<ArchiveStatus>(), kStatusStart + I32(-5)},
        DamagedCountCase{"CallToActionHuge", Maker<ArchiveStatus>(), kStatusStart + I32(0) + I32(0x7FFFFFFF)},
        DamagedCountCase{"CallToActionKeyTooLong", Maker<ArchiveStatus>(),
                         kStatusStart + I32(0) + I32(1) + Hex("FF FF FF FF 07")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wb
