/*
 * Checks the seeded number generator and the list shuffler that draws from it. Several tests run
 * two generators from one seed, one through the code under test and one by hand, then compare
 * their next value: they agree only if both sides used up equally many draws. Bounds are checked
 * by sampling, with fixed seeds so that a run always repeats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include "game/archive/archive_date.h"
#include "game/archive/random_generator.h"
#include "game/archive/util_shuffler.h"

namespace wb {
namespace {

TEST(RandomGeneratorTest, SameSeedGivesSameDraws) {
    RandomGenerator a(42);
    RandomGenerator b(7);
    b.Seed(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.GetRange(0, 1000), b.GetRange(0, 1000));
}

TEST(RandomGeneratorTest, IntegerRangeIncludesMinAndExcludesMax) {
    RandomGenerator random(1);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t value = random.GetRange(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        seen.insert(value);
    }
    // The integers -3 to 3 are seven values; with 2000 draws a missing one means the range is
    // wrong, not bad luck.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(random.GetRange(5, 5), 5);
    // An empty or reversed range yields its minimum.
    EXPECT_EQ(random.GetRange(5, 2), 5);
    // The width of this range is 4294967295, which does not fit a signed 32-bit integer.
    const std::int32_t wide = random.GetRange(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomGeneratorTest, FloatRangeAndPossibility) {
    RandomGenerator random(3);
    for (int i = 0; i < 1000; ++i) {
        const float value = random.GetRange(1.5f, 2.5f);
        ASSERT_GE(value, 1.5f);
        ASSERT_LE(value, 2.5f);
        ASSERT_TRUE(random.CheckPossibility(1.0f));
        ASSERT_FALSE(random.CheckPossibility(-0.01f));
    }
    int hits = 0;
    for (int i = 0; i < 10000; ++i) hits += random.CheckPossibility(0.25f) ? 1 : 0;
    // The spread for 10000 tries at 0.25 is about 43 hits, so 300 leaves nearly seven times that.
    EXPECT_NEAR(hits, 2500, 300);
}

TEST(UtilShufflerTest, SwapsDrawTwoPositionsEach) {
    RandomGenerator random(11);
    RandomGenerator reference(11);
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 0);
    UtilShuffler::ShuffleList(list, 25, random);

    std::vector<int> expected(10);
    std::iota(expected.begin(), expected.end(), 0);
    for (int i = 0; i < 25; ++i) {
        // A swap costs two draws even when both give the same position, so 25 swaps use exactly
        // 50.
        const std::int32_t a = reference.GetRange(0, 10);
        const std::int32_t b = reference.GetRange(0, 10);
        std::swap(expected[a], expected[b]);
    }
    EXPECT_EQ(list, expected);
    EXPECT_EQ(random.GetRange(0, 1 << 30), reference.GetRange(0, 1 << 30)) << "exactly 50 draws";
}

TEST(UtilShufflerTest, ShortListsStayAndDrawNothing) {
    RandomGenerator random(5);
    RandomGenerator reference(5);
    std::vector<int> one{9};
    std::vector<int> none;
    UtilShuffler::ShuffleList(one, 100, random);
    UtilShuffler::ShuffleList(none, 100, random);
    EXPECT_EQ(one, std::vector<int>{9});
    // Equal next values show that neither short list used a draw.
    EXPECT_EQ(random.GetRange(0, 1 << 30), reference.GetRange(0, 1 << 30));
}

TEST(UtilShufflerTest, ShuffledIntegersAreAPermutationOfTheRange) {
    RandomGenerator random(8);
    // The arguments are first value, count and swaps; zero swaps leave 5 to 8 in order.
    EXPECT_EQ(UtilShuffler::GetShuffledListInt(5, 4, 0, random), (std::vector<std::int32_t>{5, 6, 7, 8}));
    std::vector<std::int32_t> shuffled = UtilShuffler::GetShuffledListInt(3, 40, 200, random);
    std::vector<std::int32_t> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::int32_t> range(40);
    std::iota(range.begin(), range.end(), 3);
    EXPECT_EQ(sorted, range);
    EXPECT_NE(shuffled, range);
    EXPECT_TRUE(UtilShuffler::GetShuffledListInt(0, 0, 10, random).empty());
}

TEST(RandomGeneratorTest, ProcessWideInstanceIsOneObject) {
    EXPECT_EQ(&RandomGenerator::Instance(), &RandomGenerator::Instance());
    EXPECT_GT(RandomGenerator::LocalTimeTicks(), static_cast<std::uint64_t>(ArchiveDate::UnixEpochTicks));
}

}  // namespace
}  // namespace wb
