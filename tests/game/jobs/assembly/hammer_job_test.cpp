/*
 * Drives the hammer job through simulated touches and clock ticks and checks what happens to the
 * nails, the job and the stage. The early tests build a level and look at how its nails were
 * collected and wired; the later ones start the stage, hold the finger on a nail and count blows.
 * Progress is read from the hammer's running blow count and the nail's own hit count, so a test
 * has to wait for the job to be usable before it presses. Positions and times are compared within
 * small tolerances, since the world advances in fixed steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frame/material_manager.h"
#include "game/ui/effect_particle_burst.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "tests/game/jobs/assembly/hammer_fixture.h"

namespace wb::test {
namespace {

// A reference that no longer holds a nail becomes "(gone)", so a lost nail shows up in the
// compared list instead of being dereferenced.
std::vector<std::string> Names(const std::vector<Ref<PfNail>>& nails) {
    std::vector<std::string> out;
    for (const Ref<PfNail>& nail : nails) out.push_back(nail ? nail->gameObject().name() : "(gone)");
    return out;
}

// Nails in groups: an inactive one, one nested in a group, one under another
// nail, and a whole group that starts hidden (as a piece of furniture may).
const std::vector<std::string> kNested = {
    Nail("A", -3, -3),
    R"({"name": "Group", "children": [)" + Nail("B", -1, -3, false) + "," + Nail("C", 1, -3) +
        R"(, {"name": "Inner", "children": [)" + Nail("D", 3, -3) + "]}]}",
    R"({"template": "Prefabs/Element/PfNail", "name": "E", "position": [-3, 0.7, 0], "children": [)" +
        Nail("F", 1, 0) + "]}",
    R"({"name": "Hidden", "active": false, "children": [)" + Nail("G", 3, 3) + "]}",
};

// The search goes by each nail's own active flag. B is switched off itself and is left out, while
// G is found although its parent group is inactive. F shows that the search also descends below a
// nail, and its place right after E shows that a parent comes before its children.
TEST_F(HammerTest, OnlyActiveNailsAreFoundDepthFirstAndHiddenUntilTheJobIsPrepared) {
    GameObject& level = MakeLevel(HammerLevel({kNested}));
    JobHammer& job = Job();
    EXPECT_EQ(Names(job.Nails()), (std::vector<std::string>{"A", "C", "D", "E", "F", "G"}));
    EXPECT_EQ(job.Hammer(), &Hammer());
    for (const Ref<PfNail>& nail : job.Nails()) {
        EXPECT_FALSE(nail->gameObject().activeSelf()) << nail->gameObject().name();
        EXPECT_TRUE(nail->OnHammerHit) << nail->gameObject().name();
    }
    PfNail& spare = *level.FindChild("Board/Nails0/Group/B")->GetComponent<PfNail>();
    EXPECT_FALSE(spare.OnHammerHit) << "the inactive nail is not part of the job";
    EXPECT_TRUE(level.FindChild("Board")->activeSelf()) << "the hammer job leaves its furniture shown";
}

TEST_F(HammerTest, WithAnotherToolTheNailsAreWiredButStayShown) {
    std::string json = HammerLevel({{Nail("A", 0, 0)}});
    // Must match the text HammerLevel builds character for character. If it does not, find returns
    // npos and replace throws std::out_of_range.
    const std::string hammer =
        R"({"template": "Prefabs/Tool/PfToolHammer", "name": "Hammer", "overrides": [{"type": "PfToolHammer", "settings": {"simulatedDampening": -1}}]})";
    // The substitute keeps the name "Hammer", so the job's _tool setting still resolves to an
    // object, but one without a PfToolHammer. That is why Hammer() is expected to be null below.
    json.replace(
        json.find(hammer), hammer.size(),
        R"({"name": "Hammer", "components": [{"type": "PfToolEmpty"}, {"type": "InputHandlerMoveOnCollider"}]})");
    MakeLevel(json);
    JobHammer& job = Job();
    ASSERT_EQ(job.Nails().size(), 1u);
    EXPECT_EQ(job.Hammer(), nullptr);
    EXPECT_TRUE(job.Nails()[0]->gameObject().activeSelf());
    EXPECT_TRUE(job.Nails()[0]->OnHammerHit);
}

TEST_F(HammerTest, WithoutANailRootOrNailsNothingIsWired) {
    // One job whose nail root exists but has no children; the second level below has a nail but no
    // root that leads to it.
    std::string json = HammerLevel({{}});
    MakeLevel(json);
    EXPECT_TRUE(Job().Nails().empty());
    std::string noRoot = HammerLevel({{Nail("A", 0, 0)}});
    const std::string rootSetting = R"("_nailRoot": {"object": "Board/Nails0"})";
    noRoot.replace(noRoot.find(rootSetting), rootSetting.size(), R"("_nailRoot": null)");
    MakeLevel(noRoot);
    EXPECT_TRUE(Job().Nails().empty());
    EXPECT_FALSE(root->FindChild("Board/Nails0/A")->GetComponent<PfNail>()->OnHammerHit);
}

TEST_F(HammerTest, TheNailsFlyInOneAfterAnotherBeforeTheHammerIsPutInPlace) {
    MakeLevel(HammerLevel({{Nail("A", -2, 0), Nail("B", 0, 0), Nail("C", 2, 0)}}));
    // Read before the stage is readied, because the fly-in moves the nails away from their resting
    // places. The board lies at y -0.1 and the nail at 0.7 on it, so home is y 0.6, the fly-in
    // starts at 3.6 and the driven nail ends at 0.04.
    const vec3 home = root->FindChild("Board/Nails0/C")->transform().position();
    env.Tick();
    const double start = env.Now();
    // Called directly instead of through StartStage, which would also wait until the job is usable
    // and so run past the moments checked here.
    Stage().HandleReadyStage();
    Stage().HandleStartStage();
    PfNail& last = NailAt("Board/Nails0/C");
    EXPECT_TRUE(last.gameObject().activeSelf());
    EXPECT_NEAR(last.transform().position().y, home.y + 3, 1e-4f) << "out against the driving direction";
    env.RunUntil(start + 0.375);
    EXPECT_NEAR(last.transform().position().y, home.y + 3, 1e-4f) << "its turn comes after 0.4 s";
    EXPECT_LT(NailAt("Board/Nails0/A").transform().position().y, home.y + 3) << "the first one is on its way";
    env.RunUntil(start + 0.8);
    EXPECT_FALSE(Job().JobStarted());
    WaitForJob(0);
    // 3 nails wait 0.12 + 0.5 + 0.2 s.
    EXPECT_NEAR(env.Now() - start, 0.82, 2 * JobWorld::kStep);
    EXPECT_LT(last.transform().position().y, home.y + 3) << "still on its way in";
    env.RunUntil(start + 1.0);
    EXPECT_EQ(last.transform().position(), home);
    EXPECT_EQ(last.OriginalPosition(), home);
    EXPECT_NEAR(last.FinishPosition().y, home.y - 0.56f, 1e-5f);
}

// Impacts fall at the held times D, 3D, 5D, ... with D = 0.11 s, counted
// over every press: a press lasting 0.5 s strikes at 0.11 and 0.33, and the
// third blow comes 0.05 s into the next press.
TEST_F(HammerTest, BlowsFallAtHeldTimesDThreeDFiveDCarriedOverBetweenPresses) {
    GameObject* object = env.library.Instantiate("Prefabs/Tool/PfToolHammer");
    ASSERT_NE(object, nullptr);
    PfToolHammer& hammer = *object->GetComponent<PfToolHammer>();
    EXPECT_FLOAT_EQ(hammer.DurationOneWaySwing(), 0.11f);
    // There is no level or job in this test, so the tool is set up, shown and made usable by hand
    // before it gets a touch.
    hammer.InitializeTool();
    hammer.ShowTool(true, false, 0.5f);
    hammer.SetToolUsable(true);
    env.Tick();

    struct Blow {
        float heldBefore, heldAt;
    };
    std::vector<Blow> blows;
    // Ticks once and, if the blow count rose, records the held time on both sides of that tick.
    // The exact moment of a blow is not visible from outside, so these two values bracket it.
    const auto frame = [&] {
        const float before = hammer.TimeElapsed();
        const int count = hammer.EventFiredCount();
        env.Tick();
        if (hammer.EventFiredCount() > count) blows.push_back({before, hammer.TimeElapsed()});
        EXPECT_LE(hammer.EventFiredCount(), count + 1) << "one blow a frame at most";
    };
    env.pointer.PushPress({540, 960});
    for (int i = 0; i < 32; ++i) frame();  // 0.5 s
    env.pointer.PushRelease({540, 960});
    frame();
    EXPECT_FALSE(hammer.IsHammerHitting());
    const float held = hammer.TimeElapsed();
    EXPECT_NEAR(held, 0.5f, 1.5f * JobWorld::kStep);
    for (int i = 0; i < 20; ++i) frame();
    // Exact equality is meant: not even one step may be added to the held time while the finger is
    // up.
    EXPECT_EQ(hammer.TimeElapsed(), held) << "the rhythm pauses while the finger is up";
    ASSERT_EQ(blows.size(), 2u);

    env.pointer.PushPress({540, 960});
    // 40 ticks add about 0.625 s to the 0.5 s already held. The blows due at 0.55 and 0.77 s
    // therefore fall within this press, which gives the four that are checked.
    for (int i = 0; i < 40; ++i) frame();
    ASSERT_GE(blows.size(), 4u);
    const float d = 0.11f;
    for (std::size_t k = 0; k < 4; ++k) {
        // For k = 2 this is 5 * 0.11 = 0.55 s. The two checks together say that the blow fell in
        // the very tick in which the held time reached that value, neither earlier nor later.
        const float due = static_cast<float>(2 * k + 1) * d;
        EXPECT_LT(blows[k].heldBefore, due) << "blow " << k;
        EXPECT_GE(blows[k].heldAt, due) << "blow " << k;
    }
    EXPECT_NEAR(blows[2].heldAt - held, 0.05f, JobWorld::kStep) << "0.05 s into the second press";

    // Switching the tool off ends the touch, and with it the swing.
    hammer.SetToolUsable(false);
    EXPECT_FALSE(hammer.IsHammerHitting());
}

TEST_F(HammerTest, EachBlowDrivesTheNailAFifthOfTheWayAndTheSixthDoesNothing) {
    Managers& host = StartHost();
    // B is left undriven so that the job stays open after A's fifth blow; the sixth blow and the
    // unfinished accuracy at the end depend on that.
    MakeLevel(HammerLevel({{Nail("A", -1.5f, 0), Nail("B", 1.5f, 0)}}));
    StartStage();
    JobHammer& job = Job();
    PfNail& nail = NailAt("Board/Nails0/A");
    const vec3 from = nail.OriginalPosition(), to = nail.FinishPosition();

    // Aiming takes five ticks, about 0.08 s, which is less than the 0.11 s before a fresh hammer's
    // first blow. No blow is lost before counting starts, so k below equals the nail's own hit
    // count.
    PressAndAim(nail.transform().position());
    std::vector<float> shares;
    HoldForBlows(5, [&](int k) {
        EXPECT_EQ(nail.CurrentHammerHitCount(), k);
        shares.push_back(glm::distance(nail.transform().position(), from) / glm::distance(to, from));
        // The drop from home to finish is 0.56, so after the second blow the nail has gone down
        // 2/5 of it, 0.224, from y 0.6 to 0.376.
        EXPECT_NEAR(glm::distance(nail.transform().position(), glm::mix(from, to, k / 5.0f)), 0.0f, 1e-5f);
        EXPECT_EQ(job.PlayTimeForCallToAction(), 0.0f) << "each counted blow resets the idle hint";
        EXPECT_EQ(job.IsNailFinished(&nail), k == 5);
    });
    ASSERT_EQ(shares.size(), 5u);
    EXPECT_NEAR(shares[4], 1.0f, 1e-5f);
    EXPECT_EQ(nail.NailRenderer()->sharedMaterial(), host.Materials()->materialFinishedJobCommon);
    EXPECT_NE(env.world.FindComponent<PfEffectHammerHit>(), nullptr) << "a spark at each blow";
    EXPECT_NE(env.world.FindComponent<PfEffectUnitTaskComplete>(), nullptr) << "a burst for the driven nail";

    const vec3 driven = nail.transform().position();
    // The finger is still down from PressAndAim, so this blow continues the same press. The hit
    // count goes on to 6 while the position stays at the finish.
    HoldForBlows(1, [&](int) {
        EXPECT_EQ(nail.CurrentHammerHitCount(), 6);
        EXPECT_EQ(nail.transform().position(), driven);
        EXPECT_GT(job.PlayTimeForCallToAction(), 0.0f) << "a blow on a driven nail is no progress";
    });
    EXPECT_EQ(job.FinishedNailCount(), 1u);
    EXPECT_FALSE(job.CompleteAccuracy() > 0);
}

TEST_F(HammerTest, TheJobCompletesOnceWithAccuracyOneAndTheStageMovesOnToTheNextJob) {
    StartHost();
    MakeLevel(HammerLevel({{Nail("A", -1.5f, 0), Nail("B", 1.5f, 1)}, {Nail("C", 0, -1.5f)}}));
    StartStage();
    JobHammer& first = Job(0);
    JobHammer& second = Job(1);
    EXPECT_FALSE(NailAt("Board/Nails1/C").gameObject().activeSelf()) << "the next job's nails wait";
    int reports = 0;
    // A copy of the stage's own handler. The wrapper below must pass the report on to it, or the
    // stage would not learn that the job is complete and would not move on.
    const auto stageHandler = first.OnJobComplete;
    first.OnJobComplete = [&](JobBase* job, bool succeeded) {
        ++reports;
        EXPECT_TRUE(succeeded);
        stageHandler(job, succeeded);
    };

    for (const char* path : {"Board/Nails0/A", "Board/Nails0/B"}) {
        PfNail& nail = NailAt(path);
        // The press follows a release, and the rhythm carries over: after a fifth blow at 0.99 s
        // held, the next is due at 1.21 s. That leaves time to aim at the second nail before it is
        // struck.
        PressAndAim(nail.transform().position());
        HoldForBlows(5);
        Release();
        EXPECT_TRUE(nail.IsFinished()) << path;
    }
    EXPECT_FLOAT_EQ(first.CompleteAccuracy(), 1.0f);
    EXPECT_FALSE(first.JobStarted()) << "the stage took the report and finished the job";
    WaitForJob(1);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(Stage().CurrentJob(), 1);
    EXPECT_EQ(Stage().FinishedJobCount(), 1u);
    EXPECT_TRUE(NailAt("Board/Nails1/C").gameObject().activeSelf());
    EXPECT_TRUE(Hammer().GetToolUsable()) << "the same hammer, usable again for the next job";

    PfNail& last = NailAt("Board/Nails1/C");
    PressAndAim(last.transform().position());
    HoldForBlows(5);
    env.RunUntil(env.Now() + 1);
    EXPECT_FLOAT_EQ(second.CompleteAccuracy(), 1.0f);
    EXPECT_EQ(Stage().FinishedJobCount(), 2u);
    // The counter is attached to the first job alone, so this checks that finishing the second job
    // does not make the first one report again.
    EXPECT_EQ(reports, 1);
}

TEST_F(HammerTest, ABlowDuringTheFlyInStaysWhereItDroveTheNail) {
    StartHost();
    // Five nails around the last one, which sits under the camera and so
    // flies in along the view.
    std::vector<std::string> nails;
    for (int i = 0; i < 5; ++i) nails.push_back(Nail("N" + std::to_string(i), -3.0f + 1.5f * i, -2.5f));
    nails.push_back(Nail("Last", 0, 0));
    MakeLevel(HammerLevel({nails}));
    env.Tick();
    const double start = env.Now();
    Stage().HandleReadyStage();
    Stage().HandleStartStage();
    PfNail& last = NailAt("Board/Nails0/Last");
    // The nail has been moved out for its flight by now, but OriginalPosition gives its resting
    // place, which the final check measures from.
    const vec3 home = last.OriginalPosition();
    WaitForJob(0);
    // It flies from 1.0 s to 1.5 s; the job starts before it lands.
    const double landing = start + 1.5;
    ASSERT_LT(env.Now(), landing - 0.3);
    PressAndAim(last.transform().position());
    double struck = -1;
    // Aims anew on each tick because the target is moving. If no blow falls, struck stays -1 and
    // would pass the time check below; the hit count assertion is what catches that case.
    for (int i = 0; i < 32 && struck < 0; ++i) {
        const int blows = Hammer().EventFiredCount();
        KeepAiming(last.transform().position(), 1);
        if (Hammer().EventFiredCount() > blows) struck = env.Now();
    }
    // Lifts the finger before the next blow, due 0.22 s after the first, can drive the nail
    // further.
    Release();
    ASSERT_EQ(last.CurrentHammerHitCount(), 1);
    EXPECT_LT(struck, landing - 0.1) << "the blow fell while the nail was still flying";
    // Runs well past the landing time, so a flight still in progress would have carried the nail
    // back to y 0.6. The expected height is 0.6 - 0.2 * 0.56 = 0.488.
    env.RunUntil(landing + 0.5);
    EXPECT_NEAR(glm::distance(last.transform().position(), glm::mix(home, last.FinishPosition(), 0.2f)), 0.0f,
                1e-5f)
        << "driven a fifth of the way, not flown back home";
}

TEST_F(HammerTest, TheIdleHintPointsFromTheHammerToTheFirstNailNotYetDriven) {
    StartHost();
    // Once A is driven, Near is nearer to the hammer, but Far comes first.
    MakeLevel(HammerLevel({{Nail("A", 3, 3), Nail("Far", -3, -3), Nail("Near", 2, 1.5f)}}));
    StartStage();
    JobHammer& job = Job();
    PfNail& a = NailAt("Board/Nails0/A");
    PressAndAim(a.transform().position());  // the touch also takes away the start-up hint
    HoldForBlows(5);
    Release();
    ASSERT_TRUE(job.IsNailFinished(&a));
    env.Tick();
    ASSERT_EQ(env.world.FindComponent<PfUITutorialCallToAction>(), nullptr);

    // Three idle seconds later the hint shows.
    PfUITutorialCallToAction* hint = nullptr;
    const double idleFrom = env.Now();
    for (int i = 0; i < 64 * 4 && !hint; ++i) {
        env.Tick();
        hint = env.world.FindComponent<PfUITutorialCallToAction>();
    }
    ASSERT_NE(hint, nullptr);
    EXPECT_NEAR(env.Now() - idleFrom, 3.0, 2 * JobWorld::kStep);
    EXPECT_TRUE(hint->isPending());
    EXPECT_EQ(hint->iterationCount(), 1);
    EXPECT_TRUE(hint->destroyOnTouch());
    // The hint can be destroyed while the loop below ticks, so it is held through a Ref that can
    // be tested, not through the raw pointer.
    const Ref<PfUITutorialCallToAction> shown(hint);
    const auto handAt = [&] {
        // The hand's position is compared directly with screen points, in pixels, so its z is
        // dropped.
        return vec2(shown->gameObject().FindChild("MoveRoot")->transform().position());
    };
    EXPECT_NEAR(glm::distance(handAt(), HammerOnScreen()), 0.0f, 0.5f);
    const vec2 far = ScreenOf(NailAt("Board/Nails0/Far").transform().position());
    bool reached = false;
    for (int i = 0; i < 64 * 4 && shown && !reached; ++i) {
        env.Tick();
        // Tested again after the tick, since that tick may have removed the hint and handAt would
        // then dereference nothing.
        reached = shown && glm::distance(handAt(), far) < 0.5f;
    }
    EXPECT_TRUE(reached) << "the hand drags to Far";
}

TEST_F(HammerTest, NoHintIsTakenOnceEveryNailIsDrivenOrWithoutNails) {
    StartHost();
    // The second job has no nails: it starts, and idles, with nothing to show.
    MakeLevel(HammerLevel({{Nail("A", 0, 0)}, {}}));
    StartStage();
    PressAndAim(NailAt("Board/Nails0/A").transform().position());
    HoldForBlows(5);
    Release();
    WaitForJob(1);
    // Seven seconds of ticks, more than twice the three idle seconds after which a hint would show
    // if there were a nail to point at.
    for (int i = 0; i < 64 * 7; ++i) {
        env.Tick();
        ASSERT_EQ(env.world.FindComponent<PfUITutorialCallToAction>(true), nullptr) << "frame " << i;
    }
    // A job without nails does not complete by itself; it is still running after the whole wait.
    EXPECT_TRUE(Job(1).JobStarted());
}

}  // namespace
}  // namespace wb::test
