// Levels that mend one piece of furniture in several job kinds: the bot plays
// every job once, no kind twice, and a turned piece handed on from the lathe
// is the one painted and the one set on the shelf.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/template_library.h"
#include "game/geometry/wt_wood.h"
#include "game/jobs/assembly/grab/job_grab_and_drop.h"
#include "game/jobs/assembly/grab/pf_object_container.h"
#include "game/jobs/assembly/grab/pf_object_interactable.h"
#include "game/jobs/framework/pf_furniture_base.h"
#include "game/jobs/shaping/woodturning/job_wood_turning.h"
#include "game/jobs/surface/paint/job_paint.h"
#include "tests/game/levels/shipped_level_fixture.h"

namespace wb::test {
namespace {

// In game seconds, checked against env.Now(), so the ticks Install spends starting the managers
// count too. A level still running at this point ends with successes at 0.
constexpr double kMixedLevelSeconds = 240;

// The first shipped level holding furniture named `furniture`; empty if none.
std::string ShippedLevelWith(TemplateLibrary& library, const std::string& furniture) {
    // Numbers are tried from 1 and the search ends at the first one missing, so the levels have to
    // be numbered without gaps to be found.
    for (int n = 1; library.Exists("Levels/Level" + std::to_string(n)); ++n) {
        const std::string path = "Levels/Level" + std::to_string(n);
        const GameObject* root = library.Load(path);
        // A child with the right name is not enough: it must also carry PfFurnitureBase, or the
        // search goes on to the next level.
        const GameObject* found = root ? root->FindChild(furniture) : nullptr;
        if (found && found->GetComponent<PfFurnitureBase>()) return path;
    }
    return {};
}

class MixedLevel : public ShippedLevelTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(MixedLevel, PlaysEachOfItsJobsOnceWithNoKindTwice) {
    const std::string path = ShippedLevelWith(env.library, GetParam());
    ASSERT_FALSE(path.empty()) << "no shipped level mends " << GetParam();
    LevelMap* map = Install(path);
    ASSERT_NE(map, nullptr);
    std::size_t listed = 0;
    // Passing true takes in inactive objects as well, so jobs waiting for their stage are counted
    // before play begins.
    for (const JobBase* job : level->GetComponentsInChildren<JobBase>(true))
        if (job->IncludeInJobList()) ++listed;
    // A job is recorded each time it becomes the playable one, so a job coming back after another
    // would appear twice and upset the counts below.
    const std::vector<const JobBase*> played = PlayWithStrategies(*map, kMixedLevelSeconds);
    // Play also stops on a failure or when time runs out; the counts mean something only after a
    // win.
    ASSERT_EQ(controller->successes, 1) << path;
    EXPECT_GE(played.size(), 3u) << path;
    EXPECT_EQ(played.size(), listed) << path << ": every job of the list gets its turn";
    std::set<std::type_index> kinds;
    // The dereference matters: typeid(*job) gives the job's real class, while typeid(job) would
    // give the same pointer type for every entry.
    for (const JobBase* job : played) kinds.insert(std::type_index(typeid(*job)));
    // Four jobs of which two are paint jobs would give 3 kinds against 4 played.
    EXPECT_EQ(kinds.size(), played.size()) << path << ": a job kind came twice";
}

INSTANTIATE_TEST_SUITE_P(Shipped, MixedLevel,
                         ::testing::Values("DiningChair", "BowlShelf", "WritingDesk", "PicnicTable"));

class HandedOverBowl : public ShippedLevelTest {};

TEST_F(HandedOverBowl, TheTurnedBowlIsPaintedAndThenSetOnTheShelf) {
    const std::string path = ShippedLevelWith(env.library, "BowlShelf");
    ASSERT_FALSE(path.empty());
    LevelMap* map = Install(path);
    ASSERT_NE(map, nullptr);
    const auto turnings = level->GetComponentsInChildren<JobWoodTurning>(true);
    const auto paints = level->GetComponentsInChildren<JobPaint>(true);
    const auto grabs = level->GetComponentsInChildren<JobGrabAndDrop>(true);
    ASSERT_EQ(turnings.size(), 1u);
    ASSERT_EQ(paints.size(), 1u);
    ASSERT_EQ(grabs.size(), 1u);
    // Noted before play and afterwards only compared by address, so it need not outlive the
    // turning.
    const GameObject* bar = turnings[0]->Wood() ? &turnings[0]->Wood()->gameObject() : nullptr;
    ASSERT_NE(bar, nullptr);

    PlayWithStrategies(*map, kMixedLevelSeconds);
    ASSERT_EQ(controller->successes, 1);

    // Read after play, because the piece is handed over while the level runs.
    const GameObject* painted = paints[0]->PaintObject();
    ASSERT_NE(painted, nullptr) << "the paint job got nothing from the lathe";
    EXPECT_NE(painted, bar) << "the turned piece, not the bar on the lathe";
    const JobGrabAndDrop& grab = *grabs[0];
    // Exactly one object, which the index below relies on.
    ASSERT_EQ(grab.ObjectsToGrab().size(), 1u);
    const PfObjectInteractable* carried = grab.ObjectsToGrab()[0].get();
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(&carried->gameObject(), painted) << "the hand carries the painted bowl";
    EXPECT_TRUE(grab.IsDropped(carried));
    const PfObjectContainer* shelf = grab.Container();
    ASSERT_NE(shelf, nullptr);
    // The bowl ends up as a sibling of the container, under the same parent, not as its child.
    EXPECT_EQ(painted->transform().parent(), shelf->transform().parent()) << "it stays with the shelf";
}

}  // namespace
}  // namespace wb::test
