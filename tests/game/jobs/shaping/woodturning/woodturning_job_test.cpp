// The woodturning job through the scripted pointer: the chisel follows the
// drag in the working plane, cuts the bar, switches through the menu, and the
// finish button ends the job once.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/archive/archive_manager.h"
#include "game/frame/managers.h"
#include "game/geometry/pf_object_woodturned.h"
#include "game/jobs/framework/job_parameter.h"
#include "tests/game/jobs/shaping/woodturning/woodturning_fixture.h"

namespace wb::test {
namespace {

// One chisel step for a drag of `pixels` on the 1920-pixel-long test screen.
float StepFor(float pixels, float ratio) {
    // A drag over the whole screen length moves the chisel by 2 / ratio, so a larger ratio means a
    // slower chisel: 100 pixels give 200 / 2880 = 0.069 at ratio 1.5 and 200 / 9600 = 0.021 at
    // ratio 5.
    return pixels * 2.0f / (ratio * 1920.0f);
}

TEST_F(WoodturningTest, ADragOf100PixelsMovesTheChisel0069InTheAirAnd0021RightAfterACut) {
    StartJob();
    Press();
    const vec3 before = At();
    Drag({0, 100});
    EXPECT_NEAR(At().z - before.z, StepFor(100, 1.5f), 1e-5f);
    EXPECT_NEAR(At().z - before.z, 0.069f, 0.0005f);
    EXPECT_NEAR(At().x, before.x, 1e-5f);

    // Returns on the frame in which the handler switched to its cutting ratio, so the next drag is
    // the first to move at the slow rate.
    ASSERT_TRUE(PushUntilCut());
    const vec3 inWood = At();
    // Sideways, so that the depth limit cannot shorten the step being measured.
    Drag({100, 0});
    EXPECT_NEAR(At().x - inWood.x, StepFor(100, 5), 1e-5f);
    EXPECT_NEAR(At().x - inWood.x, 0.021f, 0.0005f);
}

TEST_F(WoodturningTest, AFingerHeldStillMovesAndCutsNothing) {
    StartJob();
    Press();
    ASSERT_TRUE(PushUntilCut());
    const vec3 at = At();
    // A copy, because the bar's own contour changes with each cut.
    const std::vector<vec2> profile = Wood().profile().Contour();
    // Each of these frames sends a move of length zero. Such a move has no direction, and
    // normalising it would give NaN, which is what the finite check looks for.
    for (int i = 0; i < 5; ++i) Drag({0, 0});
    EXPECT_TRUE(std::isfinite(At().x) && std::isfinite(At().y) && std::isfinite(At().z));
    EXPECT_EQ(At(), at);
    EXPECT_EQ(Wood().profile().Contour(), profile);
    Drag({0, 20});
    EXPECT_GT(At().z, at.z) << "the chisel still follows a moving finger";
}

TEST_F(WoodturningTest, TheFinishButtonIsClickableOnlyAfterHalfASecondOfCuttingFrames) {
    StartJob();
    int reports = 0;
    bool succeeded = false;
    // Assigned after StartJob and in place of whatever handler was set, so from here on the
    // reports reach just this test.
    Job().OnJobComplete = [&](JobBase*, bool ok) {
        ++reports;
        succeeded = ok;
    };
    PfUIButtonFinish& button = *Job().ButtonFinish();
    EXPECT_FALSE(button.GetEnabled());
    Press();
    ASSERT_TRUE(PushUntilCut());
    // Along the bar in the wood: every frame takes a sliver off.
    while (Job().CuttingTime() < 0.3f) {
        Slide({60, 0});
        // x 0.8 is the end of the bar. Past it nothing is cut, the cutting time stands still and
        // the loop would not end.
        ASSERT_LT(At().x, 0.8f);
        EXPECT_FALSE(button.GetEnabled()) << Job().CuttingTime();
    }
    // The finger has to be up first, because the tap uses the same pointer.
    Release();
    TapFinish();
    env.Tick(3);
    EXPECT_FALSE(Job().FinishTapped()) << "a tap on the disabled button does nothing";
    EXPECT_EQ(reports, 0);

    // Tapping leaves `finger` alone, so the drag resumes where it was lifted, and the cutting time
    // goes on from about 0.3 s.
    Press(finger);
    float last = Job().CuttingTime();
    while (!button.GetEnabled()) {
        Slide({60, 0});
        ASSERT_LT(At().x, 0.8f);
        // Checked on every frame: the button and the threshold must change together, neither early
        // nor a frame late.
        EXPECT_TRUE(button.GetEnabled() == (Job().CuttingTime() >= JobWoodTurning::kCuttingTimeToFinish));
        // Keeps the time of the last frame with the button still disabled. Together with the time
        // after the loop it brackets the threshold: below 0.5 before, at least 0.5 after.
        if (!button.GetEnabled()) last = Job().CuttingTime();
    }
    EXPECT_LT(last, 0.5f);
    EXPECT_GE(Job().CuttingTime(), 0.5f);
    Release();
    TapFinish();
    env.Tick(3);
    EXPECT_TRUE(Job().FinishTapped());
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(succeeded);
    ASSERT_NE(Job().Woodturned(), nullptr);
    // 7 is the `_jobParamHandOverID` written in the level; the finished piece is handed on under
    // it while the bar itself is hidden.
    EXPECT_EQ(JobParameter::GetParameter(7), &Job().Woodturned()->gameObject());
    EXPECT_FALSE(Wood().gameObject().activeSelf());

    // A second tap (the button's own callback, as a quick double tap) reports nothing more.
    if (auto again = button.OnButtonClicked) again();
    env.Tick(3);
    EXPECT_EQ(reports, 1);
    // Cutting stopped with the tap.
    EXPECT_FALSE(Handler().GetEnabled());
}

TEST_F(WoodturningTest, ASwitchPutsTheNewChiselWhereTheOldOneStoodAndASecondSwitchMeanwhileIsIgnored) {
    StartJob();
    ASSERT_EQ(Tool().CurrentChisel(), ChiselType::Chisel1);
    Press();
    // Moves the chisel about 0.11 along the bar and 0.08 towards it, which stays in the air as the
    // tip starts 0.3 off the surface.
    for (int i = 0; i < 4; ++i) Drag({40, 30});
    Release();
    const vec3 stood = At();
    // Were the chisel still at its main position, the check below could not tell a carried-over
    // place from a reset one.
    ASSERT_NE(stood, Tool().MainPosition());
    PfUIWoodTurningChiselMenu& menu = *Job().MenuChisel();
    Tap(CentreOf(*menu.ButtonOf(ChiselType::Chisel3)));
    // Inside the running switch's 0.3 s: refused, and the menu shows the chisel in use.
    Tap(CentreOf(*menu.ButtonOf(ChiselType::Chisel4)));
    // Long enough for the 0.3 s switch to finish, and for a wrongly queued second switch to show.
    env.RunUntil(env.Now() + 0.5);
    EXPECT_EQ(Tool().CurrentChisel(), ChiselType::Chisel3);
    EXPECT_EQ(menu.CurrentChiselType(), ChiselType::Chisel3);
    // The archive keeps the choice as a plain number, and the refused Chisel4 must not have
    // overwritten it.
    EXPECT_EQ(Managers::Instance()->Archive()->Items().chiselType, 3);
    EXPECT_NEAR(glm::distance(Chisel(ChiselType::Chisel3).transform().position(), stood), 0, 1e-4f);
    EXPECT_FALSE(Chisel(ChiselType::Chisel1).gameObject().activeSelf());
    EXPECT_FALSE(Chisel(ChiselType::Chisel4).gameObject().activeSelf());
    EXPECT_TRUE(Handler().GetEnabled());
    EXPECT_FALSE(menu.ButtonOf(ChiselType::Chisel3)->GetButtonEnabled())
        << "the chosen chisel cannot be chosen again";
    // The new chisel works.
    Press();
    const vec3 from = At();
    Drag({0, 50});
    EXPECT_GT(At().z, from.z);
}

TEST_F(WoodturningTest, ADragOverTheInterfaceDoesNotMoveTheChiselAndTheLastPositionBeforeItIsKept) {
    StartJob();
    const vec2 menuButton = CentreOf(*Job().MenuChisel()->ButtonOf(ChiselType::Chisel2));
    // Starts 300 pixels left of the menu button, clear of the menu, so the first drag moves the
    // chisel normally.
    Press(menuButton - vec2(300, 0));
    Drag({0, 30});
    const vec3 before = At();
    const vec2 offUi = finger;
    // Pushed straight to the pointer instead of through Drag, so `finger` keeps the last place off
    // the interface. Two moves are sent: one onto the button and one within it.
    env.pointer.PushMove(menuButton);
    env.Tick();
    env.pointer.PushMove(menuButton + vec2(0, 20));
    env.Tick();
    EXPECT_EQ(At(), before);
    // 90 pixels above the last place off the interface. The chisel must move by those 90 alone,
    // 180 / 2880 = 0.0625, as if the detour over the menu had not happened.
    finger = offUi + vec2(0, 90);
    env.pointer.PushMove(finger);
    env.Tick();
    EXPECT_NEAR(glm::distance(At(), before), StepFor(90, 1.5f), 1e-5f);
}

TEST_F(WoodturningTest, WithNoWoodLeftToKeepACutSeversTheBarAndThePartNearerTheMiddleStays) {
    StartJob(WoodturningLevel(ChiselRack(0)));
    // The chisel stands 1.2 from the axis with its tip 0.3 off a bar of radius 0.4, so the tip
    // reaches 0.5 ahead. Stopping at z -0.48 puts it at 0.02, just across the axis, which a
    // severing cut needs.
    EXPECT_NEAR(Handler().MaxY(), 0.48f, 1e-6f);
    Press(vec2(100, 300));
    // Along the bar to x 0.5 in the air, then into the wood as far as it goes.
    for (int i = 0; i < 24; ++i) Drag({30, 0});
    // 24 drags of 30 pixels are 720 pixels, and 1440 / 2880 = 0.5. The finger is now at x 820, so
    // the first Slide below lifts it and sets it down at 740 without moving the chisel.
    ASSERT_NEAR(At().x, 0.5f, 0.01f);
    for (int i = 0; i < 80 && Wood().profile().contour_DEL.empty(); ++i) Slide({0, 100});
    ASSERT_EQ(Wood().profile().contour_DEL.size(), 1u);
    EXPECT_LE(At().z, -0.48f + 1e-5f) << "the blade stops 0.02 past the axis";
    float maxX = -1;
    for (const vec2& p : Wood().profile().Contour()) maxX = std::max(maxX, p.x);
    EXPECT_NEAR(Wood().profile().Contour().front().x, -0.8f, 1e-5f);
    // The blade works around x 0.5 and takes a gap out of the bar: what stays runs from -0.8 to
    // below 0.45 and so holds the middle, and the severed part begins beyond 0.55.
    EXPECT_LT(maxX, 0.45f);
    float severedMin = 1;
    for (const vec2& p : Wood().profile().contour_DEL[0]) severedMin = std::min(severedMin, p.x);
    EXPECT_GT(severedMin, 0.55f);
    // The severed part also lives on as an object of its own in the world.
    EXPECT_NE(env.world.FindObject("ObjectCutOff"), nullptr);
}

TEST_F(WoodturningTest, ABarCutFlatEnablesTheFinishAtOnceAndItsTapFailsTheJobWithAccuracy0) {
    // A chisel wider than the bar that stops 0.005 short of the axis: one push
    // leaves a needle, flat in two directions.
    StartJob(WoodturningLevel(ChiselRack(
        0.025f,
        R"(, {"path": "Chisel1", "type": "PfWoodturningChisel", "settings": {"ChiselSize": [1.0, 0.5]}})")));
    int reports = 0;
    // Starts as true, so that the later check for false can be met by a report alone.
    bool succeeded = true;
    Job().OnJobComplete = [&](JobBase*, bool ok) {
        ++reports;
        succeeded = ok;
    };
    Press(vec2(400, 200));
    for (int i = 0; i < 200 && Job().WoodIsValid(); ++i) Slide({0, 150});
    ASSERT_FALSE(Job().WoodIsValid());
    // Rules out the usual way to enable the button, half a second of cutting; the invalid wood
    // must have done it.
    EXPECT_LT(Job().CuttingTime(), 0.5f);
    EXPECT_TRUE(Job().ButtonFinish()->GetEnabled())
        << "a flat bar cannot be cut any more, so the button comes at once";
    Release();
    TapFinish();
    env.Tick(3);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(Job().CompleteAccuracy(), 0);
    // The piece object is still made for a failed job, but without a usable mesh, and nothing is
    // stored under id 7.
    ASSERT_NE(Job().Woodturned(), nullptr);
    EXPECT_FALSE(Job().Woodturned()->HasValidMesh());
    EXPECT_EQ(JobParameter::GetParameter(7), nullptr) << "a failed piece is not handed on";
}

struct StoredChisel {
    // Signed and unchecked, as read from the archive, so values such as -2 can occur.
    std::int32_t stored;
    DescriptorElement::WoodturningChiselType expected;
};

// Adds a parameter to the woodturning fixture, so each case gets its own world and archive.
class WoodturningStoredChiselTest : public WoodturningTest,
                                    public ::testing::WithParamInterface<StoredChisel> {};

TEST_P(WoodturningStoredChiselTest, TheSavedChiselIsInUseAndAValueOutsideTheFourPicksTheFirst) {
    env.StartHost();
    // Has to come after the host, which owns the archive, and before the level, whose tool picks
    // its chisel from it. StartJob does both in one go, so its steps are written out here.
    Managers::Instance()->Archive()->Items().chiselType = GetParam().stored;
    MakeLevel(WoodturningLevel());
    env.Tick();
    // Checked before the stage starts: the choice is made on the level's first frame and does not
    // wait for the job.
    EXPECT_EQ(Tool().CurrentChisel(), GetParam().expected);
    EXPECT_EQ(Tool().CurrentChiselObject()->transform().position(), Tool().MainPosition());
    Stage().HandleReadyStage();
    Stage().HandleStartStage();
    for (int i = 0; i < 400 && !Job().JobStarted(); ++i) env.Tick();
    // The menu is read once the job has started, and must agree with the tool.
    EXPECT_EQ(Job().MenuChisel()->CurrentChiselType(), GetParam().expected);
}

// 3 and 4 are taken as they are; 0 lies just below the range, 9 above it and -2 is negative, and
// all three fall back to Chisel1.
INSTANTIATE_TEST_SUITE_P(Saved, WoodturningStoredChiselTest,
                         ::testing::Values(StoredChisel{3, DescriptorElement::WoodturningChiselType::Chisel3},
                                           StoredChisel{4, DescriptorElement::WoodturningChiselType::Chisel4},
                                           StoredChisel{0, DescriptorElement::WoodturningChiselType::Chisel1},
                                           StoredChisel{9, DescriptorElement::WoodturningChiselType::Chisel1},
                                           StoredChisel{-2,
                                                        DescriptorElement::WoodturningChiselType::Chisel1}));

TEST_F(WoodturningTest, TheToolsUsabilitySwitchesAllFourChiselHandlers) {
    StartJob();
    // The tool's own handler is that of the chisel in use, yet usability must reach the other
    // three too, or a later switch would bring in a chisel in the wrong state.
    EXPECT_EQ(Tool().InputHandler(), Tool().HandlerOf(ChiselType::Chisel1));
    for (ChiselType type :
         {ChiselType::Chisel1, ChiselType::Chisel2, ChiselType::Chisel3, ChiselType::Chisel4})
        EXPECT_TRUE(Tool().HandlerOf(type)->GetEnabled()) << static_cast<int>(type);
    Tool().SetToolUsable(false);
    for (ChiselType type :
         {ChiselType::Chisel1, ChiselType::Chisel2, ChiselType::Chisel3, ChiselType::Chisel4})
        EXPECT_FALSE(Tool().HandlerOf(type)->GetEnabled()) << static_cast<int>(type);
}

TEST_F(WoodturningTest, AChiselWithoutAnEffectPointTakesItsReachFromItsOutline) {
    StartJob(WoodturningLevel(ChiselRack(
        0.12f,
        R"(, {"path": "Chisel3", "type": "PfWoodturningChisel", "settings": {"_effectPosition": null}})")));
    EXPECT_NEAR(Chisel(ChiselType::Chisel3).GetMaxY(), 0.58f, 1e-6f);
    // The handler's limit must follow the chisel's reach, since it is what stops the drag. With no
    // effect point, the effect position falls back to zero.
    EXPECT_NEAR(Tool().HandlerOf(ChiselType::Chisel3)->MaxY(), 0.58f, 1e-6f);
    EXPECT_EQ(Chisel(ChiselType::Chisel3).GetWoodturningEffectPosition(), vec3(0.0f));
}

TEST_F(WoodturningTest, AJobWithoutItsGuideStaysInert) {
    std::string json = WoodturningLevel();
    const std::string guide = R"(, "_objWoodTurningGuide": {"object": "Guide"})";
    // The text to erase begins with the comma before the key, which leaves valid JSON. It must
    // match the level's text exactly, or `erase` throws.
    json.erase(json.find(guide), guide.size());
    // StartJob still asserts that the job has started: without its guide it does not hold up the
    // stage, but sets up no tool, button, menu or cutting callback.
    StartJob(json);
    EXPECT_EQ(Job().ToolChisel(), nullptr);
    EXPECT_EQ(Job().ButtonFinish(), nullptr);
    EXPECT_EQ(Job().MenuChisel(), nullptr);
    EXPECT_FALSE(Tool().OnCutting);
    EXPECT_TRUE(Wood().gameObject().activeSelf()) << "nothing was hidden for a job that will not run";
}

}  // namespace
}  // namespace wb::test
