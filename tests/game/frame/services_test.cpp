/*
 * Checks the game's managers by adding each one to a host object in a test world, calling
 * Initialize and reading back what it serves. Status reaches Started within the Initialize call,
 * so no tick is needed before using a manager. The archive and level tests also touch the disk:
 * templates written through FrameWorld act as the levels, and record files are looked for under
 * its data path. Before Initialize, saving and level lookups must give false, an empty path or
 * nullptr.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/archive/archive_manager.h"
#include "game/archive/level_manager.h"
#include "game/frame/animation_curve_manager.h"
#include "game/frame/material_manager.h"
#include "game/frame/prefab_manager.h"
#include "tests/game/frame/frame_world.h"

namespace wb::test {
namespace {

// Carries no data; its presence in a level template is what the install call looks for. Levels 1
// to 3 of the fixture have it, Level4 does not.
class TestLevelMap final : public Component {
    WB_COMPONENT(TestLevelMap)
};

TEST(MaterialManager, SheetMaterialsByTypeAndNothingElse) {
    World world;
    auto& materials = world.CreateObject("Host").AddComponent<MaterialManager>();
    // Pointers to the members let one loop fill the sheets and another compare them; the order
    // must follow the sheet numbers, since type i is checked against entry i - 1.
    std::shared_ptr<Material>* sheets[] = {&materials.materialSheet1, &materials.materialSheet2,
                                           &materials.materialSheet3, &materials.materialSheet4,
                                           &materials.materialSheet5, &materials.materialSheet6,
                                           &materials.materialSheet7, &materials.materialSheet8};
    for (int i = 0; i < 8; ++i)
        *sheets[i] = std::make_shared<Material>(Color::White(), "sheet" + std::to_string(i + 1));
    // Set so that a lookup falling back to the overlay would show up as non-null in the checks
    // below.
    materials.materialOverlay = std::make_shared<Material>();
    using S = DescriptorElement::SheetType;
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(materials.MaterialOf(static_cast<S>(i)), *sheets[i - 1]) << i;
    EXPECT_EQ(materials.MaterialOf(S::None), nullptr);
    // Values just past either end of 1 to 8 must give null, not a neighbouring sheet.
    EXPECT_EQ(materials.MaterialOf(static_cast<S>(9)), nullptr);
    EXPECT_EQ(materials.MaterialOf(static_cast<S>(-1)), nullptr);
    materials.Initialize();
    EXPECT_EQ(materials.status(), ManagerStatus::Started);
}

TEST(AnimationCurveManager, PicksTheCurveByLevelAndRepeatsBackAndForth) {
    FrameWorld env;
    env.Write("Prefabs/Curves",
              R"({"name": "Curves", "components": [{"type": "AnimationCurveManager", "settings": {
        "_curves": [{"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
                    {"keys": [{"time": 0, "value": 10}, {"time": 1, "value": 11}]},
                    {"keys": [{"time": 0, "value": 20}, {"time": 1, "value": 21}]}]}}]})");
    GameObject* host = env.library.Instantiate("Prefabs/Curves");
    ASSERT_NE(host, nullptr);
    auto& curves = *host->GetComponent<AnimationCurveManager>();
    ASSERT_EQ(curves.curves().size(), 3u);
    struct Case {
        int level;
        std::size_t curve;
    };
    // Six levels share a curve: 0 to 5 use the first, 6 to 11 the second, and from 12 on the
    // third, so level 400 stays on the last. A negative level gets the first.
    for (const Case& c :
         {Case{0, 0}, Case{5, 0}, Case{6, 1}, Case{11, 1}, Case{12, 2}, Case{400, 2}, Case{-2, 0}}) {
        // Compares addresses: the result points into the manager's own curve list and is not a
        // copy.
        EXPECT_EQ(curves.GetAnimationCurveForLevel(c.level), &curves.curves()[c.curve]) << c.level;
    }
    EXPECT_EQ(curves.GetAnimationCurveDurationForLevel(7), 1.2f);

    EXPECT_EQ(curves.curves()[0].Evaluate(1.5f), 1.0f);  // clamped as authored
    curves.Initialize();
    EXPECT_EQ(curves.status(), ManagerStatus::Started);
    for (const AnimationCurve& curve : curves.curves()) {
        EXPECT_EQ(curve.preWrapMode(), WrapMode::PingPong);
        EXPECT_EQ(curve.postWrapMode(), WrapMode::PingPong);
    }
    // Past the key at 1 the time runs backwards, so 1.5 folds to 0.5 and the value is 0.5 where
    // clamping gave 1.
    EXPECT_NEAR(curves.curves()[0].Evaluate(1.5f), 0.5f, 1e-5f);
}

TEST(AnimationCurveManager, FewerCurvesGiveNothingForTheMissingOnes) {
    World world;
    auto& curves = world.CreateObject("Host").AddComponent<AnimationCurveManager>();
    curves.Initialize();
    EXPECT_EQ(curves.status(), ManagerStatus::Started);
    EXPECT_EQ(curves.GetAnimationCurveForLevel(0), nullptr);
    curves.SetCurves({AnimationCurve::Linear(0, 0, 1, 1)});
    // With a single curve, level 3 still finds it, but level 6 belongs to the second and gets null
    // instead of the last curve available.
    EXPECT_NE(curves.GetAnimationCurveForLevel(3), nullptr);
    EXPECT_EQ(curves.GetAnimationCurveForLevel(6), nullptr);
}

TEST(PrefabManager, StartsAtOnce) {
    World world;
    auto& prefabs = world.CreateObject("Host").AddComponent<PrefabManager>();
    EXPECT_EQ(prefabs.status(), ManagerStatus::Shutdown);
    prefabs.Initialize();
    EXPECT_EQ(prefabs.status(), ManagerStatus::Started);
}

TEST(ArchiveManager, AFirstStartWritesTheThreeFilesWithAHundredCoins) {
    FrameWorld env;
    env.Write("Levels/Level1", R"({"name": "Level1"})");
    auto& archive = env.world.CreateObject("Host").AddComponent<ArchiveManager>();
    EXPECT_FALSE(archive.SaveArchiveItems());  // no path before Initialize
    archive.Initialize();
    EXPECT_EQ(archive.status(), ManagerStatus::Started);
    EXPECT_EQ(archive.Items().coins, 100);
    // Exact sizes pin the stored records, so a change in their layout that alters the length fails
    // here.
    EXPECT_EQ(std::filesystem::file_size(env.data.path() / "abdata2"), 37u);
    EXPECT_EQ(std::filesystem::file_size(env.data.path() / "abdata1"), 43u);
    EXPECT_TRUE(std::filesystem::exists(env.data.path() / "abdata3"));

    archive.Items().coins = 250;
    EXPECT_TRUE(archive.SaveArchiveItems());
    // A second manager on the same folder must read 250 back; the starting value of 100 would mean
    // that the save never reached the disk.
    auto& again = env.world.CreateObject("Host2").AddComponent<ArchiveManager>();
    again.Initialize();
    EXPECT_EQ(again.Items().coins, 250);

    EXPECT_TRUE(archive._IsLevelExist(1));
    EXPECT_FALSE(archive._IsLevelExist(2));
}

TEST(ArchiveManager, WithoutADataFolderTheRecordsLiveInMemory) {
    FrameWorld env(/*withDataFolder=*/false);
    auto& archive = env.world.CreateObject("Host").AddComponent<ArchiveManager>();
    archive.Initialize();
    EXPECT_EQ(archive.status(), ManagerStatus::Started);
    EXPECT_EQ(archive.Items().coins, 100);
    EXPECT_FALSE(archive.SaveArchiveOption());
    EXPECT_TRUE(std::filesystem::is_empty(env.data.path()));
}

class LevelManagerTest : public ::testing::Test {
protected:
    LevelManagerTest() {
        env.world.components().Add<TestLevelMap>();
        for (int i = 1; i <= 3; ++i)
            env.Write(
                "Levels/Level" + std::to_string(i),
                R"({"name": "Level)" + std::to_string(i) + R"(", "components": [{"type": "TestLevelMap"}]})");
        env.Write("Levels/Level4", R"({"name": "Level4"})");
    }
    FrameWorld env;
};

TEST_F(LevelManagerTest, PlaysTheLevelsInOrderAndInstallsTheCurrentOne) {
    auto& levels = env.world.CreateObject("Host").AddComponent<LevelManager>();
    GameObject& map = env.world.CreateObject("Map");
    EXPECT_EQ(levels.GetPathOfCurrentPlayingLevel(), "");
    EXPECT_EQ(levels.LoadCurrentLevelAndInstall<TestLevelMap>(&map), nullptr);
    levels.Initialize();
    EXPECT_EQ(levels.status(), ManagerStatus::Started);
    EXPECT_EQ(levels.GetPathOfCurrentPlayingLevel(), "Levels/Level1");
    EXPECT_EQ(levels.GetRealLevelIndexForIndexInOrder(3), 3);
    // Indices count from 0, so the four levels are 0 to 3 and 4 is already past the end.
    EXPECT_EQ(levels.GetRealLevelIndexForIndexInOrder(4), -1);
    EXPECT_TRUE(std::filesystem::exists(env.data.path() / "abdata_vl01"));
    EXPECT_TRUE(std::filesystem::exists(env.data.path() / "abdata_vl02"));

    TestLevelMap* level = levels.LoadCurrentLevelAndInstall<TestLevelMap>(&map);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->gameObject().parent(), &map);
    EXPECT_EQ(level->gameObject().name(), "Level1");

    // Clearing comes before moving on: it records the level being played, index 0 here, and the
    // move then makes index 1 current.
    levels.NotifyCurrentLevelCleared();
    levels.MoveToNextVirtualLevel();
    EXPECT_EQ(levels.GetCurrentVirtualLevelIndex(), 1);
    EXPECT_EQ(levels.GetLastClearedRealLevelIndex(), 0);
    EXPECT_EQ(levels.GetPathOfCurrentPlayingLevel(), "Levels/Level2");
}

TEST_F(LevelManagerTest, ALevelWithoutItsMapIsDestroyedAndGivesNothing) {
    auto& levels = env.world.CreateObject("Host").AddComponent<LevelManager>();
    GameObject& map = env.world.CreateObject("Map");
    levels.Initialize();
    for (int i = 0; i < 3; ++i) {
        levels.NotifyCurrentLevelCleared();
        levels.MoveToNextVirtualLevel();
    }
    ASSERT_EQ(levels.GetPathOfCurrentPlayingLevel(), "Levels/Level4");
    EXPECT_EQ(levels.LoadCurrentLevelAndInstall<TestLevelMap>(&map), nullptr);
    // The level object was already placed under the map when its component turned out to be
    // missing. Destruction is deferred, so it still counts as a child until the tick below.
    ASSERT_EQ(map.childCount(), 1u);
    EXPECT_TRUE(map.child(0).isDestroying());
    env.Tick();
    EXPECT_EQ(map.childCount(), 0u);
}

}  // namespace
}  // namespace wb::test
