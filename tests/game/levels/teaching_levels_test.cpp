// The first shipped level that holds a job kind teaches it: it is small (one
// or two jobs), brings no other kind the player has not met before, and the
// kind's hint shows on the screen as soon as its job starts. Levels are found
// by what they hold, never by number.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "app/autoplay/job_strategies.h"
#include "app/autoplay/job_strategy.h"
#include "engine/assets/template_library.h"
#include "game/jobs/assembly/grab/job_grab_and_drop.h"
#include "game/jobs/assembly/transform_by_drag/job_repair_by_drag.h"
#include "game/jobs/shaping/slice/job_slice.h"
#include "game/jobs/surface/bend/job_apply_bend.h"
#include "game/jobs/surface/sheet/job_apply_sheet.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "tests/game/levels/shipped_level_fixture.h"

namespace wb::test {
namespace {

// Game time to play up to the taught job, well above what the bot needs.
constexpr double kTeachSeconds = 120;
// The start-up hint comes a tenth of a second after the start; this leaves room.
constexpr double kHintWithin = 0.5;

std::vector<std::string> TeachingLevelPaths(TemplateLibrary& library) {
    std::vector<std::string> paths;
    for (int n = 1; library.Exists("Levels/Level" + std::to_string(n)); ++n)
        paths.push_back("Levels/Level" + std::to_string(n));
    return paths;
}

// The jobs of the level's job list (clone steps and the like stay out).
std::vector<const JobBase*> ListedJobs(const GameObject& root) {
    std::vector<const JobBase*> jobs;
    for (const JobBase* job : root.GetComponentsInChildren<JobBase>(true))
        if (job->IncludeInJobList()) jobs.push_back(job);
    return jobs;
}

template <class Kind>
class TeachingLevel : public ShippedLevelTest {
protected:
    // The first shipped level holding a job of this kind, and the kinds of
    // every job in the levels before it.
    std::optional<std::string> FirstLevelHoldingTheKind(std::set<std::type_index>& metBefore) {
        for (const std::string& path : TeachingLevelPaths(env.library)) {
            const GameObject* root = env.library.Load(path);
            if (!root) continue;
            if (!root->GetComponentsInChildren<Kind>(true).empty()) return path;
            for (const JobBase* job : ListedJobs(*root)) metBefore.insert(typeid(*job));
        }
        return std::nullopt;
    }

    // Plays the level with the bot until a job of this kind becomes playable;
    // the finger is lifted then. nullptr when it never comes.
    const Kind* PlayUpToTheKind(LevelMap& map) {
        env.Tick();
        map.PrepareLevel();
        map.StartLevel();
        JobStrategy* strategy = nullptr;
        const JobBase* current = nullptr;
        while (env.Now() < kTeachSeconds && controller->successes + controller->failures == 0) {
            const JobBase* job = PlayableJob(map);
            if (const auto* taught = dynamic_cast<const Kind*>(job)) {
                if (strategy) strategy->Release(env.pointer);
                return taught;
            }
            if (job != current) {
                if (strategy) strategy->Release(env.pointer);
                strategy = job ? StrategyFor(*job) : nullptr;
                current = job;
            }
            if (job && strategy) strategy->Step(*job, *camera, env.pointer);
            env.Tick();
        }
        if (strategy) strategy->Release(env.pointer);
        return nullptr;
    }
};

using TaughtKinds = ::testing::Types<JobRepairByDrag, JobGrabAndDrop, JobSlice, JobApplySheet, JobApplyBend>;

class KindName {
public:
    template <class Kind>
    static std::string GetName(int) {
        return std::string(Kind::kTypeName);
    }
};

TYPED_TEST_SUITE(TeachingLevel, TaughtKinds, KindName);

TYPED_TEST(TeachingLevel, IsSmallAndBringsOnlyThisKindNew) {
    std::set<std::type_index> metBefore;
    const std::optional<std::string> path = this->FirstLevelHoldingTheKind(metBefore);
    ASSERT_TRUE(path) << "no shipped level holds the kind";
    const GameObject* root = this->env.library.Load(*path);
    ASSERT_NE(root, nullptr);
    const std::vector<const JobBase*> jobs = ListedJobs(*root);
    EXPECT_GE(jobs.size(), 1u) << *path;
    EXPECT_LE(jobs.size(), 2u) << *path;
    EXPECT_EQ(metBefore.count(typeid(TypeParam)), 0u);
    for (const JobBase* job : jobs) {
        if (dynamic_cast<const TypeParam*>(job)) continue;
        EXPECT_EQ(metBefore.count(typeid(*job)), 1u)
            << *path << ": " << job->gameObject().name() << " is a kind new here too";
    }
}

TYPED_TEST(TeachingLevel, ShowsTheKindsHintAsItsJobStarts) {
    std::set<std::type_index> metBefore;
    const std::optional<std::string> path = this->FirstLevelHoldingTheKind(metBefore);
    ASSERT_TRUE(path) << "no shipped level holds the kind";
    LevelMap* map = this->Install(*path);
    ASSERT_NE(map, nullptr) << *path;

    const TypeParam* job = this->PlayUpToTheKind(*map);
    ASSERT_NE(job, nullptr) << *path << ": the bot never reached the job";
    ASSERT_EQ(this->env.world.template FindComponent<PfUITutorialCallToAction>(), nullptr)
        << "an earlier hint is still up";

    PfUITutorialCallToAction* hint = nullptr;
    const double started = this->env.Now();
    while (!hint && this->env.Now() < started + kHintWithin) {
        this->env.Tick();
        hint = this->env.world.template FindComponent<PfUITutorialCallToAction>();
    }
    ASSERT_NE(hint, nullptr) << *path << ": no hint within " << kHintWithin << " s of the start";
    EXPECT_TRUE(hint->isPending()) << "the hand is showing its gesture";
    // The hand starts where the gesture begins: on the work, inside the screen.
    const GameObject* hand = hint->gameObject().FindChild("MoveRoot");
    ASSERT_NE(hand, nullptr);
    const vec2 at(hand->transform().position());
    const vec2 screen = this->env.pointer.screenSize();
    EXPECT_GT(at.x, 0.0f);
    EXPECT_GT(at.y, 0.0f);
    EXPECT_LT(at.x, screen.x);
    EXPECT_LT(at.y, screen.y);
}

}  // namespace
}  // namespace wb::test
