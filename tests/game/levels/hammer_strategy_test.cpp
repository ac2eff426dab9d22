// The autoplay bot's hammer strategy on a small hammer job: what it presses,
// holds and lifts, and the registry that hands it out.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/autoplay/hammer_strategy.h"
#include "app/autoplay/job_strategies.h"
#include "game/jobs/framework/job_empty.h"
#include "tests/game/jobs/assembly/hammer_fixture.h"

namespace wb::test {
namespace {

class HammerStrategyTest : public HammerTest {
protected:
    // Three nails on the board, the hammer easing after the finger as in play.
    void MakeThreeNails() {
        MakeLevel(HammerLevel(
            {{Nail("Nail (1)", -1.5f, 1.0f), Nail("Nail (2)", 1.5f, -1.0f), Nail("Nail (3)", 0.0f, 0.5f)}},
            true));
    }
    // Only queues what the strategy wants the pointer to do. The env.Tick() that follows turns it
    // into a press or release of that frame, so pendingEvents is read between the two calls and
    // releasedThisFrame after the tick.
    void Step() { strategy.Step(Job(), *camera, env.pointer); }

    HammerStrategy strategy;
};

TEST_F(HammerStrategyTest, OnlyHammerJobsHaveAStrategy) {
    MakeLevel(HammerLevel({{Nail("Nail", 0, 0)}}));
    JobEmpty& other = env.world.CreateObject("Other").AddComponent<JobEmpty>();
    EXPECT_TRUE(strategy.Handles(Job()));
    EXPECT_FALSE(strategy.Handles(other));
    // The cast checks that the registry hands out this very strategy type, not just some strategy;
    // for a job nobody handles it gives null.
    EXPECT_NE(dynamic_cast<HammerStrategy*>(StrategyFor(Job())), nullptr);
    EXPECT_EQ(StrategyFor(other), nullptr);
}

TEST_F(HammerStrategyTest, HoldsTheFingerDownUntilTheLastNailIsInThenLifts) {
    StartHost();
    MakeThreeNails();
    env.Tick();
    Stage().HandleReadyStage();
    Stage().HandleStartStage();
    // The frame limit keeps a job that never starts from hanging the test; the assertion after the
    // loop reports it.
    for (int frame = 0; frame < 64 * 5 && !Job().JobStarted(); ++frame) {
        Step();
        EXPECT_EQ(env.pointer.pendingEvents(), 0u) << "nothing to press before the job starts";
        env.Tick();
    }
    ASSERT_TRUE(Job().JobStarted());

    std::vector<const PfNail*> order;
    // The finger is checked between Step and Tick, while the last nail is still unfinished, so it
    // must stay down across the moves from nail to nail. Each nail is recorded once, on the first
    // frame it counts as finished, which makes `order` the order of completion.
    for (int frame = 0; frame < 64 * 20 && order.size() < Job().Nails().size(); ++frame) {
        Step();
        EXPECT_TRUE(strategy.fingerDown()) << "frame " << frame;
        env.Tick();
        for (const Ref<PfNail>& nail : Job().Nails())
            if (Job().IsNailFinished(nail.get()) &&
                std::find(order.begin(), order.end(), nail.get()) == order.end())
                order.push_back(nail.get());
    }
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], Job().Nails()[0].get()) << "in the job's order";
    EXPECT_EQ(order[1], Job().Nails()[1].get());
    EXPECT_EQ(order[2], Job().Nails()[2].get());

    // The first Step after the last nail queues the release, the tick delivers it, and a further
    // Step must queue nothing more.
    Step();
    EXPECT_FALSE(strategy.fingerDown());
    env.Tick();
    EXPECT_TRUE(env.pointer.releasedThisFrame());
    EXPECT_FALSE(Hammer().IsHammerHitting());
    Step();
    EXPECT_EQ(env.pointer.pendingEvents(), 0u) << "lifted once";
}

TEST_F(HammerStrategyTest, PressesAgainWhenAPressDoesNotReachTheHammer) {
    StartHost();
    MakeLevel(HammerLevel({{Nail("Nail", 0.8f, 0.4f)}}, true));
    StartStage();
    // As when the press lands on an interface element: the hammer never hears of it.
    Hammer().SetToolUsable(false);
    // The flags add up as 0 or 1 per frame. A second press needs a release before it, so the
    // strategy must lift and retry within these twelve frames.
    int presses = 0, releases = 0;
    for (int frame = 0; frame < 12; ++frame) {
        Step();
        env.Tick();
        presses += env.pointer.pressedThisFrame();
        releases += env.pointer.releasedThisFrame();
    }
    EXPECT_GE(presses, 2);
    EXPECT_GE(releases, 1);
    EXPECT_EQ(Hammer().EventFiredCount(), 0);

    // The same strategy object carries on without a reset: once the hammer listens again, its
    // retries must be enough to finish the nail.
    Hammer().SetToolUsable(true);
    for (int frame = 0; frame < 64 * 6 && Job().FinishedNailCount() == 0; ++frame) {
        Step();
        env.Tick();
    }
    EXPECT_EQ(Job().FinishedNailCount(), 1u);
}

TEST_F(HammerStrategyTest, ReleaseLiftsTheFingerAndForgetsTheJob) {
    StartHost();
    MakeThreeNails();
    StartStage();
    Step();
    ASSERT_TRUE(strategy.fingerDown());
    env.Tick();
    // Called in mid-job with no nail finished, so the lift comes from Release itself and not from
    // the work being done.
    strategy.Release(env.pointer);
    EXPECT_FALSE(strategy.fingerDown());
    env.Tick();
    EXPECT_TRUE(env.pointer.releasedThisFrame());
    strategy.Release(env.pointer);
    EXPECT_EQ(env.pointer.pendingEvents(), 0u) << "a lifted finger is not lifted again";
}

}  // namespace
}  // namespace wb::test
