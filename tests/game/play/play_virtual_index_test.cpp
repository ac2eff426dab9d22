// A level replayed later in the player's history: its template number and
// the number the player sees differ, and each place uses the right one.

#include "game/archive/archive_virtual_level_order.h"
#include "game/ui/screens/ui_play_result_fail.h"
#include "game/ui/screens/ui_play_result_success.h"
#include "game/ui/screens/ui_playing.h"
#include "tests/game/play/play_fixture.h"

namespace wb::test {
namespace {

// "Levels/Level2" (real level index 1) played as the eighth level (virtual
// level index 7): every level cleared once, then a replay order.
class ReplayedLevelTest : public PlayTest {
protected:
    static constexpr int kShownNumber = 8;
    static constexpr int kTemplateNumber = 2;

    void SetUp() override {
        ArchiveVirtualLevelOrder order;
        order.totalUsedRealLevelCount = 3;
        order.realLevelIndexOrder = {1, 0, 2};
        ASSERT_TRUE(order.Save(data.path() / "abdata_vl01"));
        ArchiveVirtualLevelStatus status;
        status.lastClearedRealLevelIndex = 2;
        status.lastClearedVirtualLevelIndex = kShownNumber - 2;
        status.currentIndexInLevelOrder = 0;
        ASSERT_TRUE(status.Save(data.path() / "abdata_vl02"));
        ASSERT_TRUE(OpenPlay());
        ASSERT_TRUE(RunUntilPlaying());
        ASSERT_EQ(LevelName(), "Level" + std::to_string(kTemplateNumber));
    }
};

TEST_F(ReplayedLevelTest, StartAndTheHudShowThePlayersNumber) {
    const auto started = EventsOf(AnalyticsEventKind::GameStarted);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].level, std::to_string(kShownNumber));
    EXPECT_EQ(UI()->uiPlaying()->levelNumber(), kShownNumber);
}

TEST_F(ReplayedLevelTest, SuccessShowsThePlayersNumberAndReportsTheTemplatesNumber) {
    ASSERT_TRUE(PlayLevel(true));
    EXPECT_EQ(UI()->uiPlayResultSuccess()->levelNumber(), kShownNumber);
    const auto finished = EventsOf(AnalyticsEventKind::GameFinished);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_TRUE(finished[0].success);
    EXPECT_EQ(finished[0].level, std::to_string(kTemplateNumber));
    EXPECT_EQ(finished[0].score, 0);
    // The coins follow the player's number: 100 + 10 x 8.
    EXPECT_EQ(GameState::CollectedCoins, 100 + 10 * kShownNumber);
    EXPECT_EQ(SavedStatus().lastClearedVirtualLevelIndex, kShownNumber - 1);
}

TEST_F(ReplayedLevelTest, FailureShowsThePlayersNumberAndScoresTheTemplatesNumber) {
    ASSERT_TRUE(PlayLevel(false));
    EXPECT_EQ(UI()->uiPlayResultFail()->levelNumber(), kShownNumber);
    const auto finished = EventsOf(AnalyticsEventKind::GameFinished);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_FALSE(finished[0].success);
    EXPECT_EQ(finished[0].level, std::to_string(kShownNumber));
    EXPECT_EQ(finished[0].score, kTemplateNumber);
}

}  // namespace
}  // namespace wb::test
