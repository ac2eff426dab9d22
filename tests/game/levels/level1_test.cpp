// The shipped first level in detail: played through its level map by the
// autoplay strategy, which only moves the pointer, the stool ends nailed,
// gilded and lifted, and the spare nail is never touched.

#include <gtest/gtest.h>

#include "game/frame/material_manager.h"
#include "game/jobs/assembly/job_hammer.h"
#include "game/jobs/assembly/pf_nail.h"
#include "tests/game/levels/shipped_level_fixture.h"

namespace wb::test {
namespace {

TEST_F(ShippedLevelTest, TheStoolIsNailedAndTheLevelWonByPointerAlone) {
    LevelMap* installed = Install("Levels/Level1");
    ASSERT_NE(installed, nullptr);
    LevelMap& map = *installed;
    JobHammer& job = *level->FindChild("Job (Nails)")->GetComponent<JobHammer>();
    ASSERT_EQ(job.Nails().size(), 4u) << "the spare nail is not part of the job";

    PlayWithStrategies(map, 40);
    EXPECT_FALSE(map.BrokenFurniture()->gameObject().activeSelf());

    EXPECT_EQ(controller->successes, 1);
    EXPECT_EQ(controller->won, &map);
    EXPECT_EQ(GameState::CollectedCoins, 110);
    EXPECT_FLOAT_EQ(map.GetCompleteAccuracy(), 1.0f);
    const auto gold = host->Materials()->materialFinishedJobCommon;
    for (const Ref<PfNail>& nail : job.Nails()) {
        EXPECT_EQ(nail->CurrentHammerHitCount() >= nail->NeededHammerHitCount(), true);
        EXPECT_EQ(nail->NailRenderer()->sharedMaterial(), gold);
        // Driven home: the head rests on the seat (the stool has been lifted since).
        EXPECT_NEAR(nail->transform().localPosition().y, 0.128f + 0.6f - 0.56f, 1e-4f);
    }
    const GameObject& spare = *level->FindChild("Stool/Seat/Nails/Nail (5)");
    EXPECT_FALSE(spare.activeSelf());
    EXPECT_EQ(spare.GetComponent<PfNail>()->CurrentHammerHitCount(), 0);
    EXPECT_TRUE(map.SuccessEffectFurniture()->activeSelf()) << "the mended stool stays for its celebration";
    EXPECT_NEAR(map.SuccessEffectFurniture()->transform().position().y, 1.0f, 1e-4f) << "lifted";
}

}  // namespace
}  // namespace wb::test
