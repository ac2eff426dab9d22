/*
 * Checks how level progress is turned into the next level to play, across first playthrough,
 * shuffled replay, bonus levels and restarts. A test usually writes the two progress files or
 * leaves them out, sets how many templates exist, initializes a VirtualLevels on the folder, and
 * then clears levels and compares paths, indices or file bytes. Making a second object on the same
 * folder plays the part of a restart. Indices count from 0 while the paths count from 1, so real
 * index 9 is "Levels/Level10".
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "game/archive/util_shuffler.h"
#include "game/archive/virtual_levels.h"
#include "tests/game/archive/archive_bytes.h"
#include "tests/game/archive/template_catalog.h"
#include "tests/support/temp_dir.h"

namespace wb {
namespace {

using test::ByteBuilder;
using test::Hex;
using LevelType = VirtualLevels::LevelType;

// Shared by the fixture's generator and the reference generator of the replay test, which can
// therefore predict the shuffle.
constexpr std::uint64_t kSeed = 1234;

std::vector<std::int32_t> Range(std::int32_t first, std::int32_t endExclusive) {
    // A reversed range is clamped to an empty list; without that, the negative length would turn
    // into a huge size.
    std::vector<std::int32_t> values(static_cast<std::size_t>(std::max(endExclusive - first, 0)));
    std::iota(values.begin(), values.end(), first);
    return values;
}

// The five progress fields in file order. The defaults describe a player who has cleared nothing:
// -1 stands for no level, since 0 is already the first one.
struct StoredStatus {
    std::int32_t lastClearedReal = -1;
    std::int32_t lastClearedVirtual = -1;
    std::int32_t position = 0;
    std::int32_t lastClearedBonus = -1;
    std::int32_t clearsSinceBonus = 0;
};

class VirtualLevelsTest : public testing::Test {
protected:
    // Objects made here share the folder, the catalog and the generator, so a second one sees the
    // files of the first and continues its sequence of random draws.
    VirtualLevels MakeLevels(VirtualLevels::Settings settings = {}) {
        return VirtualLevels(_dir.path(), _catalog.Exists(), settings, _random);
    }

    void StoreStatus(const StoredStatus& s) const {
        // The header is spelled out as bytes rather than taken from the game's constants, so an
        // accidental change of the file format shows up here.
        test::WriteFileBytes(_dir.path() / "abdata_vl02", ByteBuilder()
                                                              .Append(Hex("F1 E4 9D 32 01 00 00 00"))
                                                              .Int32(s.lastClearedReal)
                                                              .Int32(s.lastClearedVirtual)
                                                              .Int32(s.position)
                                                              .Int32(s.lastClearedBonus)
                                                              .Int32(s.clearsSinceBonus)
                                                              .Zeros(12)
                                                              .str());
    }

    // Builds the bytes expected of an order file: header, number of levels the order was made
    // from, number of entries, then the entries. The same function serves to write files and to
    // check those the game wrote.
    static std::string OrderFile(std::int32_t totalUsed, const std::vector<std::int32_t>& order) {
        ByteBuilder bytes;
        bytes.Append(Hex("3A CA 29 48 01 00 00 00"))
            .Int32(totalUsed)
            .Int32(static_cast<std::int32_t>(order.size()));
        for (std::int32_t index : order) bytes.Int32(index);
        return bytes.str();
    }

    void StoreOrder(std::int32_t totalUsed, const std::vector<std::int32_t>& order) const {
        test::WriteFileBytes(_dir.path() / "abdata_vl01", OrderFile(totalUsed, order));
    }

    // Wins the current level and goes on, as the game does after a success.
    static void ClearAndMove(VirtualLevels& levels) {
        // Winning is recorded first and the move follows. They are separate calls because a player
        // can quit between them, which the restart test relies on.
        levels.NotifyCurrentLevelCleared();
        levels.MoveToNextVirtualLevel();
    }

    test::TempDir _dir;
    // Thirty normal levels and no bonus levels, unless a test changes the counts before it
    // initializes.
    test::TemplateCatalog _catalog{.levels = 30};
    RandomGenerator _random{kSeed};
};

TEST_F(VirtualLevelsTest, FreshInstallPlaysEveryLevelInOrderAndWritesBothFiles) {
    VirtualLevels levels = MakeLevels();
    ASSERT_TRUE(levels.Initialize());
    EXPECT_EQ(levels.Order().realLevelIndexOrder, Range(0, 30));
    EXPECT_EQ(levels.GetPathOfCurrentPlayingLevel(), "Levels/Level1");
    EXPECT_EQ(levels.GetCurrentVirtualLevelIndex(), 0);
    EXPECT_EQ(test::ReadFileBytes(_dir.path() / "abdata_vl01"), OrderFile(30, Range(0, 30)));
    // The stored values are -1, -1, 0 and -1; the last field is 0 and merges with the 12 closing
    // zero bytes into the 16 added here.
    EXPECT_EQ(test::ReadFileBytes(_dir.path() / "abdata_vl02"),
              Hex("F1 E4 9D 32 01 00 00 00 FF FF FF FF FF FF FF FF 00 00 00 00 FF FF FF FF") +
                  std::string(16, '\0'));
}

TEST_F(VirtualLevelsTest, MissingOrderResumesAfterTheLastClearedLevel) {
    // With index 9 cleared and no order file, the order holds only what is left, 10 to 29.
    // Position 0 in it is therefore index 10, and the running index goes on at 9 + 1 = 10.
    StoreStatus({.lastClearedReal = 9, .lastClearedVirtual = 9});
    VirtualLevels levels = MakeLevels();
    ASSERT_TRUE(levels.Initialize());
    EXPECT_EQ(levels.Order().realLevelIndexOrder, Range(10, 30));
    EXPECT_EQ(levels.GetCurrentPlayingLevelIndexInOrder(), 0);
    EXPECT_EQ(levels.GetPathOfCurrentPlayingLevel(), "Levels/Level11");
    EXPECT_EQ(levels.GetCurrentVirtualLevelIndex(), 10);
}

TEST_F(VirtualLevelsTest, ClearingTheLastLevelStartsAReplayShuffledWith150Swaps) {
    // With index 28 cleared only index 29 is left, so a single clear ends the first playthrough.
    StoreStatus({.lastClearedReal = 28, .lastClearedVirtual = 28});
    VirtualLevels levels = MakeLevels();
    ASSERT_TRUE(levels.Initialize());
    ASSERT_EQ(levels.GetPathOfCurrentPlayingLevel(), "Levels/Level30");
    ClearAndMove(levels);

    // Starts from the fixture's seed and repeats the expected shuffle. It matches only if nothing
    // else drew from the fixture's generator before the replay order was made.
    RandomGenerator reference(kSeed);
    const std::vector<std::int32_t> expected = UtilShuffler::GetShuffledListInt(0, 30, 150, reference);
    EXPECT_EQ(levels.Order().realLevelIndexOrder, expected);
    EXPECT_EQ(_random.GetRange(0, 1 << 30), reference.GetRange(0, 1 << 30)) << "exactly 150 swaps drawn";
    EXPECT_NE(expected, Range(0, 30));
    EXPECT_EQ(levels.GetCurrentPlayingLevelIndexInOrder(), 0);
    EXPECT_EQ(levels.GetLastClearedRealLevelIndex(), 29);
    // The running index goes past the 30 templates, as it counts levels played and not templates.
    EXPECT_EQ(levels.GetCurrentVirtualLevelIndex(), 30);
    EXPECT_EQ(levels.GetPathOfCurrentPlayingLevel(), "Levels/Level" + std::to_string(expected[0] + 1));
    EXPECT_EQ(test::ReadFileBytes(_dir.path() / "abdata_vl01"), OrderFile(30, expected));
}

struct SwapCountCase {
    std::int32_t n;
    std::int32_t swaps;
};

class ReplaySwapCountTest : public testing::TestWithParam<SwapCountCase> {};

// The cases sit on both sides of each step: 5 swaps per level up to 100, 4 up to 300, 3 up to 600,
// 2 up to 1000 and then 1. The total can drop at a step, as from 500 for 100 levels to 404 for
// 101.
TEST_P(ReplaySwapCountTest, ShrinksPerLevelAsTheCountGrows) {
    EXPECT_EQ(VirtualLevels::ReplayShuffleCount(GetParam().n), GetParam().swaps);
}

INSTANTIATE_TEST_SUITE_P(Counts, ReplaySwapCountTest,
                         testing::Values(SwapCountCase{30, 150}, SwapCountCase{100, 500},
                                         SwapCountCase{101, 404}, SwapCountCase{300, 1200},
                                         SwapCountCase{301, 903}, SwapCountCase{600, 1800},
                                         SwapCountCase{601, 1202}, SwapCountCase{1000, 2000},
                                         SwapCountCase{1001, 1001}));

TEST_F(VirtualLevelsTest, PositionsOutsideTheOrderGiveMinusOne) {
    VirtualLevels levels = MakeLevels();
    levels.Initialize();
    // Preset to a plausible index to show that a failed lookup overwrites it with -1.
    std::int32_t real = 5;
    EXPECT_FALSE(levels.IndexOrderToRealLevelIndex(-1, real));
    EXPECT_EQ(real, -1);
    EXPECT_EQ(levels.GetRealLevelIndexForIndexInOrder(-1), -1);
    EXPECT_EQ(levels.GetRealLevelIndexForIndexInOrder(30), -1);
    EXPECT_EQ(levels.GetRealLevelIndexForIndexInOrder(29), 29);
}

TEST_F(VirtualLevelsTest, ProgressSurvivesARestart) {
    {
        VirtualLevels levels = MakeLevels();
        levels.Initialize();
        for (int i = 0; i < 3; ++i) ClearAndMove(levels);
        // The win is stored but the position still points at the fourth level. After the restart
        // that level is offered again, while the running index has already advanced from 3 to 4.
        levels.NotifyCurrentLevelCleared();  // won the fourth, quit before going on
    }
    VirtualLevels levels = MakeLevels();
    levels.Initialize();
    EXPECT_EQ(levels.GetPathOfCurrentPlayingLevel(), "Levels/Level4");
    EXPECT_EQ(levels.GetCurrentVirtualLevelIndex(), 4);
    EXPECT_EQ(levels.GetLastClearedRealLevelIndex(), 3);
}

// Rounds come in fives: four normal clears, then one bonus level. The bonus clear does not count
// towards the next four but does advance the running index, so 20 rounds end at 20. The fourth
// bonus, in the last round, wraps back to the first template.
TEST_F(VirtualLevelsTest, BonusLevelFollowsEveryFourClearsAndCyclesThroughThree) {
    _catalog.bonusLevels = 3;
    VirtualLevels levels = MakeLevels({._UseBonusLevel = true});
    ASSERT_TRUE(levels.Initialize());
    EXPECT_EQ(levels.TotalBonusLevelCount(), 3);
    std::vector<std::string> played;
    for (int i = 0; i < 20; ++i) {
        played.push_back(levels.GetPathOfCurrentPlayingLevel());
        ClearAndMove(levels);
    }
    const std::vector<std::string> expected = {
        "Levels/Level1",  "Levels/Level2",  "Levels/Level3",  "Levels/Level4",  "BonusLevels/Level1",
        "Levels/Level5",  "Levels/Level6",  "Levels/Level7",  "Levels/Level8",  "BonusLevels/Level2",
        "Levels/Level9",  "Levels/Level10", "Levels/Level11", "Levels/Level12", "BonusLevels/Level3",
        "Levels/Level13", "Levels/Level14", "Levels/Level15", "Levels/Level16", "BonusLevels/Level1"};
    EXPECT_EQ(played, expected);
    EXPECT_EQ(levels.GetCurrentVirtualLevelIndex(), 20);
}

TEST_F(VirtualLevelsTest, PendingBonusLevelIsPlayedAfterARestart) {
    _catalog.bonusLevels = 3;
    // Four clears since the last bonus make one due even though the position still names a normal
    // level. Bonus index 0 was the last one cleared, so index 1 follows, which is
    // "BonusLevels/Level2".
    StoreStatus({.lastClearedReal = 3,
                 .lastClearedVirtual = 3,
                 .position = 3,
                 .lastClearedBonus = 0,
                 .clearsSinceBonus = 4});
    VirtualLevels levels = MakeLevels({._UseBonusLevel = true});
    levels.Initialize();
    EXPECT_EQ(levels.CurrentPlayingLevelType(), LevelType::LevelBonus);
    EXPECT_EQ(levels.GetPathOfCurrentPlayingLevel(), "BonusLevels/Level2");
}

TEST_F(VirtualLevelsTest, BonusLevelsNeverPlayWhenOffOrMissing) {
    for (const bool useBonus : {false, true}) {
        // Covers both reasons for no bonus: three templates with the option off, and the option on
        // with no templates. Twelve clears pass the point where one would be due three times.
        _catalog.bonusLevels = useBonus ? 0 : 3;
        // A folder for each round, so that the second one does not continue the progress of the
        // first.
        test::TempDir dir;
        VirtualLevels levels(dir.path(), _catalog.Exists(), {._UseBonusLevel = useBonus}, _random);
        levels.Initialize();
        for (int i = 0; i < 12; ++i) {
            ASSERT_EQ(levels.GetPathOfCurrentPlayingLevel(), "Levels/Level" + std::to_string(i + 1));
            ClearAndMove(levels);
        }
    }
}

TEST_F(VirtualLevelsTest, NoTemplatesGiveAnEmptyPath) {
    _catalog.levels = 0;
    VirtualLevels levels = MakeLevels();
    levels.Initialize();
    EXPECT_TRUE(levels.Order().realLevelIndexOrder.empty());
    EXPECT_EQ(levels.GetPathOfCurrentPlayingLevel(), "");
    // Clearing without a current level must not record anything, so the last cleared index stays
    // at -1 afterwards.
    ClearAndMove(levels);
    EXPECT_EQ(levels.GetPathOfCurrentPlayingLevel(), "");
    EXPECT_EQ(levels.GetLastClearedRealLevelIndex(), -1);
}

TEST_F(VirtualLevelsTest, UsableStoredOrderIsKeptAsItIs) {
    // A seed other than the fixture's, so an order shuffled anew would differ from the stored one
    // and be noticed.
    RandomGenerator other(99);
    const std::vector<std::int32_t> stored = UtilShuffler::GetShuffledListInt(0, 30, 150, other);
    // Index 29 cleared means all 30 levels are done and the replay order is in use. Position 7
    // picks its eighth entry, and the running index follows from 40, independent of the position.
    StoreStatus({.lastClearedReal = 29, .lastClearedVirtual = 40, .position = 7});
    StoreOrder(30, stored);
    VirtualLevels levels = MakeLevels();
    levels.Initialize();
    EXPECT_EQ(levels.Order().realLevelIndexOrder, stored);
    EXPECT_EQ(levels.GetPathOfCurrentPlayingLevel(), "Levels/Level" + std::to_string(stored[7] + 1));
    EXPECT_EQ(levels.GetCurrentVirtualLevelIndex(), 41);
}

// A stored state that does not fit the templates that now exist, with the order expected instead.
// The number of templates can differ from the count the order was made from.
struct StoredOrderCase {
    const char* name;
    std::int32_t templates;
    StoredStatus status;
    std::int32_t totalUsed;
    std::vector<std::int32_t> order;
    std::vector<std::int32_t> rebuiltInOrder;  // empty: a replay shuffle of all templates
};

class StoredOrderRebuildTest : public VirtualLevelsTest,
                               public testing::WithParamInterface<StoredOrderCase> {};

TEST_P(StoredOrderRebuildTest, OrderIsRebuiltForTheTemplatesThatExist) {
    const StoredOrderCase& c = GetParam();
    _catalog.levels = c.templates;
    StoreStatus(c.status);
    StoreOrder(c.totalUsed, c.order);
    VirtualLevels levels = MakeLevels();
    levels.Initialize();

    const auto& order = levels.Order().realLevelIndexOrder;
    EXPECT_EQ(levels.Order().totalUsedRealLevelCount, c.templates);
    // A rebuilt order starts from its beginning; the stored position belonged to the old one.
    EXPECT_EQ(levels.GetCurrentPlayingLevelIndexInOrder(), 0);
    if (c.rebuiltInOrder.empty()) {
        // A replay order is random, so only its content is checked: each existing index exactly
        // once, whatever the sequence.
        std::vector<std::int32_t> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, Range(0, c.templates));
    } else {
        EXPECT_EQ(order, c.rebuiltInOrder);
    }
    // Whatever the rebuild did, the next level must be one that exists.
    EXPECT_TRUE(_catalog.Contains(levels.GetPathOfCurrentPlayingLevel()))
        << levels.GetPathOfCurrentPlayingLevel();
}

// While the first playthrough is unfinished, the rebuilt order runs from the level after the last
// cleared one to the last template: index 9 cleared and 35 templates give 10 to 34. A position of
// 20 is already one past the end of a 20-entry order. A last cleared index of -7 counts as nothing
// cleared, so that order starts at 0.
INSTANTIATE_TEST_SUITE_P(
    Orders, StoredOrderRebuildTest,
    testing::Values(
        // Replay phase, an update removed templates 21 to 30 that the order still names.
        StoredOrderCase{"TemplatesRemovedDuringReplay",
                        20,
                        {.lastClearedReal = 29, .position = 2},
                        30,
                        {25, 3, 0, 29, 11},
                        {}},
        StoredOrderCase{"NegativeEntry", 30, {.lastClearedReal = 29, .position = 0}, 30, {4, -1, 7}, {}},
        StoredOrderCase{"TemplatesAddedInFirstPhase",
                        35,
                        {.lastClearedReal = 9, .position = 3},
                        30,
                        Range(10, 30),
                        Range(10, 35)},
        StoredOrderCase{"TemplatesRemovedInFirstPhase",
                        20,
                        {.lastClearedReal = 4, .position = 0},
                        30,
                        Range(5, 30),
                        Range(5, 20)},
        StoredOrderCase{"PositionPastTheEnd",
                        30,
                        {.lastClearedReal = 9, .position = 20},
                        30,
                        Range(10, 30),
                        Range(10, 30)},
        StoredOrderCase{
            "NegativePosition", 30, {.lastClearedReal = 9, .position = -3}, 30, Range(10, 30), Range(10, 30)},
        StoredOrderCase{
            "DamagedLastClearedIndex", 30, {.lastClearedReal = -7, .position = 0}, 30, {}, Range(0, 30)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VirtualLevelsTest, AReplayOrderWithADamagedCountStillRebuildsFromTheTemplates) {
    // Every level cleared, so the stored order is kept, but its count of the
    // levels it was made from is wrong: the next order is built from the
    // templates there are, never from that count.
    for (const std::int32_t totalUsed : {0, 3, 1000}) {
        StoreStatus({.lastClearedReal = 29, .lastClearedVirtual = 40, .position = 1});
        // Both entries exist and position 1 is the last of them, so the first move runs off the
        // end and forces a new order. Built from the stored count, it would be empty for 0, too
        // short for 3, and name missing levels for 1000.
        StoreOrder(totalUsed, {4, 9});
        VirtualLevels levels = MakeLevels();
        levels.Initialize();
        for (int round = 0; round < 3; ++round) {
            ClearAndMove(levels);
            EXPECT_TRUE(_catalog.Contains(levels.GetPathOfCurrentPlayingLevel()))
                << totalUsed << ": " << levels.GetPathOfCurrentPlayingLevel();
        }
        EXPECT_EQ(levels.Order().totalUsedRealLevelCount, 30) << totalUsed;
        EXPECT_EQ(levels.Order().realLevelIndexOrder.size(), 30u) << totalUsed;
    }
}

TEST_F(VirtualLevelsTest, DeveloperSwitchStartsAtTheChosenLevel) {
    // Without the switch this progress would start the game at index 21.
    StoreStatus({.lastClearedReal = 20, .lastClearedVirtual = 20});
    VirtualLevels levels = MakeLevels({._isDebugTestLevel = true, ._testRealLevelIndex = 5});
    levels.Initialize();
    EXPECT_EQ(levels.Order().realLevelIndexOrder, Range(5, 30));
    EXPECT_EQ(levels.GetPathOfCurrentPlayingLevel(), "Levels/Level6");
    // Shown and cleared as level 6, not as the one after the saved progress.
    EXPECT_EQ(levels.GetCurrentVirtualLevelIndex(), 5);
    ClearAndMove(levels);
    EXPECT_EQ(levels.GetLastClearedVirtualLevelIndex(), 5);
    EXPECT_EQ(levels.GetPathOfCurrentPlayingLevel(), "Levels/Level7");
}

TEST_F(VirtualLevelsTest, FullResetClearsAndSavesBoth) {
    VirtualLevels levels = MakeLevels();
    levels.Initialize();
    for (int i = 0; i < 5; ++i) ClearAndMove(levels);
    levels.CleanupForEaseUserData();
    // The reset leaves an order file with a count of 0 and no entries, not a missing file; the
    // restart below has to build a full order from that.
    EXPECT_EQ(test::ReadFileBytes(_dir.path() / "abdata_vl01"), OrderFile(0, {}));
    VirtualLevels restarted = MakeLevels();
    restarted.Initialize();
    EXPECT_EQ(restarted.GetPathOfCurrentPlayingLevel(), "Levels/Level1");
    EXPECT_EQ(restarted.GetCurrentVirtualLevelIndex(), 0);
}

TEST_F(VirtualLevelsTest, EmptyDataFolderIsRejectedAndNothingIsWritten) {
    const auto previous = std::filesystem::current_path();
    // Joining a file name to an empty folder gives a path relative to the working directory.
    // Working inside the temporary folder means that such a stray file would land there and be
    // found by the last check.
    std::filesystem::current_path(_dir.path());
    VirtualLevels levels(std::filesystem::path(), _catalog.Exists(), {}, _random);
    const bool accepted = levels.Initialize();
    ClearAndMove(levels);
    // Restored before the expectations, so the process does not stay in a folder that is about to
    // be deleted.
    std::filesystem::current_path(previous);
    EXPECT_FALSE(accepted);
    // The rejected folder stops the saving only; play goes on in memory, so one clear still leads
    // to the second level.
    EXPECT_EQ(levels.GetPathOfCurrentPlayingLevel(), "Levels/Level2");
    EXPECT_TRUE(std::filesystem::is_empty(_dir.path()));
}

}  // namespace
}  // namespace wb
