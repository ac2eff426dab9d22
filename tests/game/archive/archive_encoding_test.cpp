/*
 * Pins down the byte format shared by ArchiveWriter and ArchiveReader: little-endian numbers, text
 * behind a length in 7-bit groups, dates as ticks with two kind bits, and counts checked against
 * the data that follows. Writing tests compare the result of Written with bytes spelled out in
 * hex, and reading tests feed such bytes to a reader over a string stream. The failure tests also
 * check that the output variable keeps its old value, which callers can then rely on.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "game/archive/archive_date.h"
#include "game/archive/archive_reader.h"
#include "game/archive/archive_writer.h"
#include "tests/game/archive/allocation_probe.h"
#include "tests/game/archive/archive_bytes.h"

namespace wb {
namespace {

using test::Hex;

// Runs the callback on a writer over memory and returns the bytes. A writer that is not Ok fails
// the calling test but does not stop it.
std::string Written(const auto& write) {
    std::ostringstream out(std::ios::binary);
    ArchiveWriter writer(out);
    write(writer);
    EXPECT_TRUE(writer.Ok());
    return std::move(out).str();
}

struct TextLengthCase {
    std::size_t length;
    const char* prefix;
};

class TextLengthTest : public testing::TestWithParam<TextLengthCase> {};

TEST_P(TextLengthTest, LengthPrefixIsSevenBitGroupsAndTextRoundTrips) {
    const auto [length, prefix] = GetParam();
    const std::string text(length, 'x');
    const std::string bytes = Written([&](ArchiveWriter& w) { w.WriteText(text); });
    const std::string expectedPrefix = Hex(prefix);
    // The exact size shows that nothing follows the text, such as a terminator.
    ASSERT_EQ(bytes.size(), expectedPrefix.size() + length);
    EXPECT_EQ(bytes.substr(0, expectedPrefix.size()), expectedPrefix);

    std::istringstream in(bytes, std::ios::binary);
    ArchiveReader reader(in);
    // Must be replaced even by a text of length 0.
    std::string read = "before";
    ASSERT_TRUE(reader.ReadText(read));
    EXPECT_EQ(read, text);
    EXPECT_EQ(reader.Remaining(), 0u);
}

// Most lengths sit at the edge of a group: 127 is the last to fit in one byte, 16383 = 127 + 127 *
// 128 the last in two, and 2097152 = 2^21 the first to need four.
INSTANTIATE_TEST_SUITE_P(Lengths, TextLengthTest,
                         testing::Values(TextLengthCase{0, "00"}, TextLengthCase{1, "01"},
                                         TextLengthCase{127, "7F"}, TextLengthCase{128, "80 01"},
                                         TextLengthCase{200, "C8 01"}, TextLengthCase{16383, "FF 7F"},
                                         TextLengthCase{16384, "80 80 01"},
                                         TextLengthCase{2097152, "80 80 80 01"}));

TEST(ArchiveEncodingTest, PrimitivesAreLittleEndian) {
    const std::string bytes = Written([](ArchiveWriter& w) {
        w.WriteInt32(0x1DC53F3E);
        w.WriteInt32(-2);
        w.WriteInt64(0x0102030405060708);
        w.WriteBool(true);
        w.WriteBool(false);
        w.WriteDouble(1.0);
    });
    EXPECT_EQ(bytes,
              Hex("3E 3F C5 1D  FE FF FF FF  08 07 06 05 04 03 02 01  01 00  00 00 00 00 00 00 F0 3F"));
}

TEST(ArchiveEncodingTest, AnyNonZeroByteReadsAsTrue) {
    std::istringstream in(Hex("00 01 02 FF"), std::ios::binary);
    ArchiveReader reader(in);
    // Each value starts as the opposite of what is expected, so a read that stored nothing would
    // show.
    bool values[4] = {true, false, false, false};
    for (bool& value : values) ASSERT_TRUE(reader.ReadBool(value));
    EXPECT_FALSE(values[0]);
    EXPECT_TRUE(values[1]);
    EXPECT_TRUE(values[2]);
    EXPECT_TRUE(values[3]);
}

TEST(ArchiveEncodingTest, DateIsTicksSinceYearOneWithUniversalKindInTopBits) {
    // A default time_point is the start of 1970, so the result does not depend on the clock.
    const ArchiveDate epoch = ArchiveDate::FromSystemTime(std::chrono::system_clock::time_point{});
    EXPECT_EQ(epoch.Ticks(), ArchiveDate::UnixEpochTicks);
    EXPECT_EQ(epoch.KindBits(), 1u);
    const std::string bytes = Written([&](ArchiveWriter& w) { w.WriteDate(epoch); });
    // 621355968000000000 = 0x089F7FF5F7B58000, with bit 62 set for universal time.
    EXPECT_EQ(bytes, Hex("00 80 B5 F7 F5 7F 9F 48"));

    const auto before = ArchiveDate::UtcNow();
    EXPECT_EQ(before.KindBits(), 1u);
    EXPECT_GT(before.Ticks(), ArchiveDate::UnixEpochTicks);
}

TEST(ArchiveEncodingTest, DateBitsRoundTripAsReadAndImpossibleTicksFail) {
    // Kind bits 2 (bit 63) are kept as read.
    std::istringstream in(Hex("01 00 00 00 00 00 00 80") + Hex("FF FF FF FF FF FF FF 3F"), std::ios::binary);
    ArchiveReader reader(in);
    ArchiveDate date;
    ASSERT_TRUE(reader.ReadDate(date));
    EXPECT_EQ(date.KindBits(), 2u);
    EXPECT_EQ(date.Ticks(), 1);
    EXPECT_EQ(Written([&](ArchiveWriter& w) { w.WriteDate(date); }), Hex("01 00 00 00 00 00 00 80"));
    // Ticks past the year 9999.
    EXPECT_FALSE(reader.ReadDate(date));
    EXPECT_EQ(date.Ticks(), 1);
}

struct DamagedTextCase {
    const char* name;
    const char* bytes;
};

class DamagedTextTest : public testing::TestWithParam<DamagedTextCase> {};

TEST_P(DamagedTextTest, FailsWithoutLargeAllocationAndLeavesOutput) {
    const std::string bytes = Hex(GetParam().bytes) + std::string(16, 'a');
    std::istringstream in(bytes, std::ios::binary);
    ArchiveReader reader(in);
    std::string text = "kept";
    std::size_t largest = 0;
    {
        // The block keeps the probe to this one read; the stream and the strings are built before
        // it starts. The largest request is copied out while the probe is still alive.
        test::AllocationProbe probe;
        EXPECT_FALSE(reader.ReadText(text));
        largest = probe.LargestRequest();
    }
    // Leaves room for small requests on the way, yet is far below the lengths the damaged prefixes
    // claim.
    EXPECT_LT(largest, 4096u);
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(reader.Failed());
    std::int32_t after = 7;
    EXPECT_FALSE(reader.ReadInt32(after)) << "failure is sticky";
    EXPECT_EQ(after, 7);
}

// 11 claims 17 bytes where 16 are left. The prefix ending in 07 is 2^31 - 1, the largest Int32,
// and the one ending in 0F is 2^32 - 1. In the six byte case the fifth byte still says that
// another follows.
INSTANTIATE_TEST_SUITE_P(Lengths, DamagedTextTest,
                         testing::Values(DamagedTextCase{"LongerThanBytesLeft", "11"},
                                         DamagedTextCase{"HugeLength", "FF FF FF FF 07"},
                                         DamagedTextCase{"AboveInt32", "FF FF FF FF 0F"},
                                         DamagedTextCase{"SixByteVarint", "80 80 80 80 80 00"},
                                         DamagedTextCase{"EndsInsideVarint", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArchiveEncodingTest, FiveByteLengthIsAccepted) {
    // The first group holds 3 and the others 0, so this is a length of 3 written longer than
    // needed. The reader does not insist on the shortest form.
    std::istringstream in(Hex("83 80 80 80 00 61 62 63"), std::ios::binary);
    ArchiveReader reader(in);
    std::string text;
    ASSERT_TRUE(reader.ReadText(text));
    EXPECT_EQ(text, "abc");
}

struct CountCase {
    const char* name;
    std::int32_t count;
    std::size_t bytesAfter;
    std::size_t entryBytes;
    bool accepted;
};

class CountTest : public testing::TestWithParam<CountCase> {};

TEST_P(CountTest, CountMustFitInTheBytesLeft) {
    const CountCase c = GetParam();
    const std::string bytes = test::ByteBuilder().Int32(c.count).Zeros(c.bytesAfter).str();
    std::istringstream in(bytes, std::ios::binary);
    ArchiveReader reader(in);
    // None of the cases uses -99, so finding it afterwards proves that a refused count was not
    // stored.
    std::int32_t count = -99;
    EXPECT_EQ(reader.ReadCount(count, c.entryBytes), c.accepted);
    EXPECT_EQ(count, c.accepted ? c.count : -99);
}

// The count times the entry size must not exceed the bytes that follow: 3 * 8 = 24 fits exactly, 4
// * 8 = 32 does not. For the huge count this product no longer fits in 32 bits, and it must still
// be refused.
INSTANTIATE_TEST_SUITE_P(
    Counts, CountTest,
    testing::Values(CountCase{"Zero", 0, 0, 8, true}, CountCase{"ExactFit", 3, 24, 8, true},
                    CountCase{"OneTooMany", 4, 24, 8, false}, CountCase{"Negative", -1, 64, 4, false},
                    CountCase{"Huge", std::numeric_limits<std::int32_t>::max(), 64, 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArchiveEncodingTest, ReaderStopsAtItsLimit) {
    std::istringstream in(Hex("01 00 00 00 02 00 00 00"), std::ios::binary);
    // The stream holds 8 bytes but the reader may use only 6. The first number takes 4, and the 2
    // that remain are too few for the second, which keeps its 0.
    ArchiveReader reader(in, 6);
    std::int32_t first = 0;
    std::int32_t second = 0;
    EXPECT_TRUE(reader.ReadInt32(first));
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(reader.ReadInt32(second));
    EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace wb
