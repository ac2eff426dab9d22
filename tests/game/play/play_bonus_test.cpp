// With bonus levels on, the play scene installs the bonus template when its
// turn comes, ends it on the bonus screen instead of the success screen, and
// the bonus screen pays the level's coins and leads on to the next normal
// level.

#include <gtest/gtest.h>

#include <string>

#include "game/archive/archive_manager.h"
#include "game/frame/managers.h"
#include "tests/game/play/play_fixture.h"

namespace wb::test {
namespace {

class PlayBonusTest : public PlayTest {
protected:
    PlayBonusTest() {
        WriteLevels({{"j"}, {"j"}, {"j"}, {"j"}, {"j"}});
        json bonus = json::parse(LevelJson({"j"}));
        bonus["name"] = "Bonus1";
        env.Write("BonusLevels/Level1", bonus.dump());
    }

    static std::int32_t Balance() { return Managers::Instance()->Archive()->Items().coins; }

    // Plays the installed level to its win; false when it did not start or end.
    bool WinInstalledLevel() { return RunUntilPlaying() && PlayLevel(true); }
    // From the lobby, the next visit of the play scene up to its level.
    bool NextVisit() {
        if (!RunUntilScene("lobby")) return false;
        env.world.LoadScene("play");
        return RunUntil([&] { return Level() != nullptr; });
    }
};

TEST_F(PlayBonusTest, TheFifthVisitPlaysTheBonusLevelWhoseScreenPaysAndLeadsToLevel5) {
    env.environment.SetUseBonusLevels(true);
    ASSERT_TRUE(OpenPlay());
    ASSERT_TRUE(RunUntil([&] { return Level() != nullptr; }));
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(LevelName(), "Level" + std::to_string(n));
        ASSERT_TRUE(WinInstalledLevel()) << n;
        EXPECT_EQ(UI()->GetCurrentUIMode(), UIMode::PlayResultSuccess);
        UI()->uiPlayResultSuccess()->_OnButtonNext();
        ASSERT_TRUE(NextVisit()) << n;
    }

    EXPECT_EQ(LevelName(), "Bonus1");
    EXPECT_TRUE(Levels()->IsPlayingBonusLevel());
    ASSERT_TRUE(WinInstalledLevel());
    EXPECT_EQ(UI()->uiPlaying()->levelNumber(), 5) << "the bonus level counts as one more level";
    ControllerUI& ui = *UI();
    EXPECT_EQ(ui.GetCurrentUIMode(), UIMode::PlayResultBonus);
    EXPECT_TRUE(Shows(UIMode::PlayResultBonus));
    EXPECT_FALSE(Shows(UIMode::PlayResultSuccess));
    EXPECT_EQ(GameState::CollectedCoins, 150);
    EXPECT_EQ(ui.uiPlayResultBonus()->CollectedCoinCount(), 150);
    EXPECT_EQ(SavedStatus().lastClearedBonusRealLevelIndex, 0);
    EXPECT_EQ(SavedStatus().levelClearCountAfterLastBonusLevel, 0);
    // A second report changes nothing.
    Controller()->ProcessSuccess(*Level());
    EXPECT_EQ(ui.GetCurrentUIMode(), UIMode::PlayResultBonus);

    const std::int32_t before = Balance();
    ui.uiPlayResultBonus()->_OnButtonNextLevel();
    ui.uiPlayResultBonus()->_OnButtonNextLevel();
    EXPECT_EQ(Balance(), before + 150) << "paid once";
    ASSERT_TRUE(NextVisit());
    EXPECT_EQ(LevelName(), "Level5");
    EXPECT_FALSE(Levels()->IsPlayingBonusLevel());
    ASSERT_TRUE(RunUntilPlaying());
    EXPECT_EQ(UI()->uiPlaying()->levelNumber(), 6);
}

TEST_F(PlayBonusTest, LeftOffTheFifthVisitPlaysLevel5) {
    ASSERT_TRUE(OpenPlay());
    ASSERT_TRUE(RunUntil([&] { return Level() != nullptr; }));
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(WinInstalledLevel()) << n;
        UI()->uiPlayResultSuccess()->_OnButtonNext();
        ASSERT_TRUE(NextVisit()) << n;
    }
    EXPECT_EQ(LevelName(), "Level5");
    EXPECT_FALSE(Levels()->IsPlayingBonusLevel());
}

}  // namespace
}  // namespace wb::test
