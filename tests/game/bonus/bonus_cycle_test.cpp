// A new player's first levels through the real lobby and play scenes, played
// by the autoplay bot through the pointer: with bonus levels on, four normal
// levels are followed by the first bonus level, which ends on the bonus
// result screen, pays its coins and leads on to the fifth normal level.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_bot.h"
#include "app/workbench/game_setup.h"
#include "engine/app/app_options.h"
#include "engine/app/headless_runner.h"
#include "engine/assets/template_library.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "game/archive/archive_manager.h"
#include "game/archive/archive_virtual_level_status.h"
#include "game/archive/virtual_levels.h"
#include "game/flow/level_map.h"
#include "game/flow/lobby/pf_cart.h"
#include "game/frame/game_environment.h"
#include "game/frame/game_state.h"
#include "game/frame/managers.h"
#include "game/jobs/framework/pf_furniture_base.h"
#include "game/ui/screens/controller_ui.h"
#include "tests/support/temp_dir.h"

namespace wb::test {
namespace {

// Six is the shortest run that shows four normal levels, the bonus level and the return to normal
// ones. Both lists of expected paths in the test hold one entry per level, so they change with
// this number.
constexpr int kLevels = 6;
// Game time for the whole run, far above what the bot needs.
constexpr double kRunSeconds = 6 * 300;

// What one visit of the lobby and the play scene showed.
struct Visit {
    std::string cartFurniture;  // the broken object the customer brought
    std::string path;           // the level played
    // None means no result screen has been seen yet; Play stops recording a visit once this is
    // set.
    UIMode result = UIMode::None;
    // Stays -1 unless the bonus result screen was seen, which keeps "never shown" apart from
    // "showed 0 coins".
    std::int32_t bonusScreenCoins = -1;
    std::int32_t balanceBefore = 0;
};

// Sets up the whole game headless in its own world and save directory, with bonus levels switched
// by the test parameter. Play steps the bot and notes independently what the scenes show, so the
// test can hold the bot's own record against it.
class BonusCycle : public ::testing::TestWithParam<bool> {
protected:
    BonusCycle() {
        world.log().SetEchoToStderr(false);
        AppOptions options;
        options.headless = true;
        options.seed = 11;
        library = &InstallContent(world, WB_CONTENT_DIR);
        InstallGame(world, *library, options, data.path(), false);
        // The environment service exists only after InstallGame, and the switch is set before the
        // lobby loads so that no scene starts with the other value.
        world.GetService<GameEnvironment>()->SetUseBonusLevels(GetParam());
        world.LoadSceneNow("lobby");
        AutoplayOptions play;
        play.levels = kLevels;
        bot = std::make_unique<AutoplayBot>(world, *world.GetService<Pointer>(), play);
    }

    // The broken furniture a level's customer brings, as the level names it.
    std::string BrokenFurnitureOf(const std::string& path) {
        // Yields an empty string when the level does not load, has no LevelMap or names no broken
        // furniture. The test therefore also checks that the cart's name is not empty, as two
        // empty names would compare equal.
        const GameObject* level = library->Load(path);
        const LevelMap* map = level ? level->GetComponent<LevelMap>() : nullptr;
        const PfFurnitureBase* broken = map ? map->BrokenFurniture() : nullptr;
        return broken ? broken->gameObject().name() : std::string();
    }

    // Gives 0 while there is no host or archive, so it can be called on any lobby frame.
    static std::int32_t Balance() {
        Managers* host = Managers::Instance();
        return host && host->Archive() ? host->Archive()->Items().coins : 0;
    }

    // Runs the bot until it played every level, noting each visit.
    void Play() {
        // The scene name of the previous frame; comparing it with the current one turns "is in the
        // lobby" into "has just entered the lobby".
        std::string scene;
        // Ends when the bot reports it is done or after 1800 seconds of unscaled game time, so a
        // stuck run still comes back to the test's assertions.
        while (!bot->Step() && world.time().unscaledTime < kRunSeconds) {
            world.Tick(HeadlessRunner::kFixedStep);
            const std::string now = world.sceneCount() ? world.activeScene().name() : std::string();
            if (now != scene && now == "lobby") visits.emplace_back();
            scene = now;
            // Frames before the first lobby belong to no visit.
            if (visits.empty()) continue;
            Visit& visit = visits.back();
            // Written again on each lobby frame, so what remains is the state of the last one: the
            // balance just before the level is played. The furniture name is kept when a later
            // frame finds the cart empty or gone.
            if (now == "lobby") {
                const PfCart* cart = world.FindComponent<PfCart>();
                if (cart && cart->furniture()) visit.cartFurniture = cart->furniture()->gameObject().name();
                visit.balanceBefore = Balance();
            }
            // From here on only play frames without a result count, so the first result screen of
            // a visit is the one recorded.
            if (now != "play" || visit.result != UIMode::None) continue;
            // Read once, on the first play frame that gives a path, and not refreshed later in the
            // visit.
            if (visit.path.empty())
                visit.path = Managers::Instance()->Level()->GetPathOfCurrentPlayingLevel();
            const ControllerUI* ui = world.FindComponent<ControllerUI>();
            if (!ui || !IsResultMode(ui->GetCurrentUIMode())) continue;
            visit.result = ui->GetCurrentUIMode();
            if (visit.result == UIMode::PlayResultBonus)
                visit.bonusScreenCoins = ui->uiPlayResultBonus()->CollectedCoinCount();
        }
    }

    // Destruction runs upwards from the last member: the bot goes before the world it refers to,
    // and the world before its save directory.
    TempDir data;
    World world;
    TemplateLibrary* library = nullptr;
    std::unique_ptr<AutoplayBot> bot;
    std::vector<Visit> visits;
};

TEST_P(BonusCycle, FourLevelsThenTheFirstBonusLevelThenTheFifth) {
    const bool bonus = GetParam();
    Play();
    ASSERT_FALSE(bot->gaveUp()) << bot->problem();
    const auto& levels = bot->levels();
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(kLevels));
    // At least, not exactly: returning to the lobby after the last level opens one more visit. The
    // assertions also keep the indexing below in range.
    ASSERT_GE(visits.size(), static_cast<std::size_t>(kLevels));

    // The bonus level is slotted in after the fourth level and replaces none: Level5 moves from
    // fifth to sixth place.
    const std::vector<std::string> expected =
        bonus ? std::vector<std::string>{"Levels/Level1", "Levels/Level2",      "Levels/Level3",
                                         "Levels/Level4", "BonusLevels/Level1", "Levels/Level5"}
              : std::vector<std::string>{"Levels/Level1", "Levels/Level2", "Levels/Level3",
                                         "Levels/Level4", "Levels/Level5", "Levels/Level6"};
    for (int i = 0; i < kLevels; ++i) {
        const AutoplayLevel& level = levels[static_cast<std::size_t>(i)];
        const Visit& visit = visits[static_cast<std::size_t>(i)];
        const bool isBonus = expected[static_cast<std::size_t>(i)].starts_with("BonusLevels/");
        SCOPED_TRACE(expected[static_cast<std::size_t>(i)]);
        EXPECT_EQ(visit.path, expected[static_cast<std::size_t>(i)]);
        EXPECT_EQ(level.path, expected[static_cast<std::size_t>(i)]);
        EXPECT_EQ(level.number, i + 1) << "every level played counts, the bonus one too";
        EXPECT_EQ(level.result, "success");
        EXPECT_GE(level.accuracy, 0.9f);
        EXPECT_EQ(visit.cartFurniture, BrokenFurnitureOf(visit.path))
            << "the customer brings the level's object";
        EXPECT_FALSE(visit.cartFurniture.empty());
        EXPECT_EQ(visit.result, isBonus ? UIMode::PlayResultBonus : UIMode::PlayResultSuccess);
        EXPECT_EQ(level.screen, isBonus ? "bonus" : "success");
        // A won level pays 100 + 10 x its number, once.
        const std::int32_t coins = 100 + 10 * (i + 1);
        // The number counts levels played, not the digit in the path: with bonus levels on,
        // BonusLevels/Level1 is fifth and pays 150, and Levels/Level5 is sixth and pays 160.
        EXPECT_EQ(level.coins, coins);
        // Measured against the last balance seen in the lobby, so a payment made twice or not at
        // all shows up here.
        EXPECT_EQ(level.balance, visit.balanceBefore + coins);
        if (isBonus) {
            EXPECT_EQ(visit.bonusScreenCoins, coins) << "the bonus screen shows what it pays";
        }
    }

    // Read back from the save file rather than from the running game, so this also covers that
    // progress was written. Indices count from 0 and -1 means none: with the bonus on, bonus index
    // 0 is cleared, one level (Level5, index 4) came after it. With it off, all six clears are
    // counted and Level6 has index 5.
    ArchiveVirtualLevelStatus status;
    ASSERT_TRUE(status.Load(data.path() / "abdata_vl02"));
    EXPECT_EQ(status.lastClearedBonusRealLevelIndex, bonus ? 0 : -1);
    EXPECT_EQ(status.levelClearCountAfterLastBonusLevel, bonus ? 1 : 6);
    EXPECT_EQ(status.lastClearedRealLevelIndex, bonus ? 4 : 5);
}

INSTANTIATE_TEST_SUITE_P(Switch, BonusCycle, ::testing::Values(true, false), [](const auto& info) {
    return std::string(info.param ? "BonusOn" : "ShippedDefault");
});

// Checks the default in both places that hold one, the environment service and the virtual level
// settings. The cycle test sets the switch explicitly in both of its runs, so it would not notice
// a changed default.
TEST(BonusSwitch, IsOffInTheShippedGame) {
    World world;
    const GameEnvironment environment(world, {});
    EXPECT_FALSE(environment.useBonusLevels());
    EXPECT_FALSE(VirtualLevels::Settings{}._UseBonusLevel);
}

}  // namespace
}  // namespace wb::test
