/*
 * Checks how level templates in a folder are counted through a callable that tells whether a path
 * exists. The catalog plays the folder and counts the probes, so the tests bound the cost as well
 * as the result.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/archive/level_template_count.h"
#include "tests/game/archive/template_catalog.h"

namespace wb {
namespace {

TEST(LevelTemplateCountTest, ResourcePathIsFolderPrefixAndNumber) {
    EXPECT_EQ(LevelResourcePath("Levels", 12), "Levels/Level12");
    EXPECT_EQ(LevelResourcePath("BonusLevels", 1), "BonusLevels/Level1");
}

class LevelTemplateCountTest : public testing::TestWithParam<std::int32_t> {};

TEST_P(LevelTemplateCountTest, CountsWithAtMostSeventeenProbes) {
    test::TemplateCatalog catalog{.levels = GetParam()};
    EXPECT_EQ(CalculateMaxLevelInFolder("Levels", catalog.Exists()),
              std::min(GetParam(), MaxLevelTemplateCount));
    // Counting one by one would need thousands of probes for 4999 levels.
    EXPECT_LE(catalog.probes, 17);
    if (GetParam() >= MaxLevelTemplateCount) {
        EXPECT_EQ(catalog.probes, 2) << "10000, then high";
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, LevelTemplateCountTest,
                         testing::Values(0, 1, 2, 3, 30, 4999, 5000, 5001, 9998, 9999, 10000, 10001));

TEST(LevelTemplateCountTest, OtherFolderAndMissingCallableCountZero) {
    test::TemplateCatalog catalog{.levels = 30};
    EXPECT_EQ(CalculateMaxLevelInFolder("BonusLevels", catalog.Exists()), 0);
    // A default-constructed callable must give 0, not an error.
    EXPECT_EQ(CalculateMaxLevelInFolder("Levels", TemplateExists()), 0);
}

}  // namespace
}  // namespace wb
