/*
 * Plays a job in which dragging a handle along a path straightens a bent rod. BendLevel turns a
 * BendSetup into level JSON, and BendJobTest finds the job, handle, rod and knob in it by name. A
 * test starts the host, makes the level, starts the stage and only then drags. The drag's progress
 * along its path goes from the handle to the job, which sets the rod's angle and passes the same
 * progress to the knob's bulge. Completions are counted in the fixture's reports.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/deform/bend_modifier.h"
#include "engine/deform/bulge_modifier.h"
#include "game/jobs/framework/input_handler_move_by_direction.h"
#include "game/jobs/surface/bend/job_apply_bend.h"
#include "game/jobs/surface/bend/pf_tool_bendable_object.h"
#include "game/jobs/surface/deformo_runtime_bend.h"
#include "game/jobs/surface/deformo_runtime_bulge.h"
#include "game/ui/effect_particle_burst.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "tests/game/jobs/shaping/swipe_job_fixture.h"

namespace wb::test {
namespace {

// The three things the tests vary in BendLevel. The defaults describe a job that works, so a test
// changes just the field it is about.
struct BendSetup {
    // Chooses the angle range: true uses the job's own 30 to 0, false leaves the rod its 90 to 0.
    bool overrideAngle = true;
    // JSON of the whole tool object. A replacement must keep the name "Handle", because the job's
    // _tool setting refers to it.
    std::string tool = R"({"template": "Prefabs/Tool/PfToolBendableObject", "name": "Handle", "overrides": [
        {"type": "InputHandlerMoveByDirection", "settings": {"_from": {"object": "Drag/From"},
                                                            "_to": {"object": "Drag/To"}}}]})";
    // When false, the job's _bendObject is written as null while the rod itself stays in the
    // level.
    bool bendObject = true;
};

// A rod bent by 90 degrees straightens to 0 (or, overridden, from 30), with
// a bulge on a knob beside it fed through the job's relay; the drag runs up
// the screen from (0, -2, -1) to (0, 2, -1).
std::string BendLevel(const BendSetup& s) {
    // The setup's values are spliced in as raw JSON, so null, true and false stand without quotes.
    // The job's 30 and 0 are written in either case and take effect only with the override flag
    // set.
    return R"({"name": "Level", "children": [
        {"name": "Furniture", "components": [{"type": "PfFurnitureBase"}], "children": [
            {"name": "Rod", "scale": [0.2, 3, 0.2], "components": [
                {"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
                {"type": "MeshRenderer", "settings": {"materials": ["Materials/Steel.mat"]}},
                {"type": "DeformoRuntimeBend", "settings": {"_bendAxis": "Y", "_bendAngleBegin": 90,
                                                            "_bendAngleEnd": 0}}]},
            {"name": "Knob", "position": [2, 0, 0], "components": [
                {"type": "MeshFilter", "settings": {"mesh": "Meshes/Sphere.obj"}},
                {"type": "DeformoRuntimeBulge", "settings": {"_radiusRangeFrom": [0, 0, 0],
                                                             "_radiusRangeTo": [1, 1, 1]}}]}]},
        {"name": "Drag", "children": [{"name": "From", "position": [0, -2, -1]},
                                      {"name": "To", "position": [0, 2, -1]}]},
        )" +
           s.tool + R"(,
        {"name": "Job", "components": [{"type": "JobApplyBend", "settings": {
            "_tool": {"object": "Handle"}, "_targetFurniture": {"object": "Furniture"},
            "_hideTargetAfterJobFinish": false, "_bendObject": )" +
           (s.bendObject ? R"({"object": "Furniture/Rod"})" : "null") + R"(, "_overrideBendAngle": )" +
           (s.overrideAngle ? "true" : "false") + R"(, "_bendAngleFrom": 30, "_bendAngleTo": 0}},
            {"type": "DeformoRuntimeEventBulge", "settings": {"_bulge": {"object": "Furniture/Knob"}}}]},
        {"name": "Stage", "components": [{"type": "StageBase", "settings": {"_jobList": [{"object": "Job"}]}}]}]})";
}

// Finds the level's parts by the names used in BendLevel, so a renamed object there must be
// renamed here as well.
class BendJobTest : public SwipeJobTest {
protected:
    JobApplyBend& Job() const { return Get<JobApplyBend>("Job"); }
    PfToolBendableObject& Handle() const { return Get<PfToolBendableObject>("Handle"); }
    DeformoRuntimeBend& Rod() const { return Get<DeformoRuntimeBend>("Furniture/Rod"); }
    // Gives -1 while the rod has no bend. No test expects that angle, so a missing bend shows up
    // as a failed comparison instead of a null access.
    float RodAngle() const { return Rod().Bend() ? Rod().Bend()->angle() : -1.0f; }
    // Uses -1 on all axes for a missing bulge, outside the range from 0 to 1 that the knob is
    // blended over. The knob object itself has to exist.
    vec3 KnobBulge() const {
        const BulgeModifier* bulge = root->FindChild("Furniture/Knob")->GetComponent<BulgeModifier>();
        return bulge ? bulge->amount() : vec3(-1.0f);
    }
    // Takes the start point from the handle and projects it to the screen, so it works only in
    // levels whose tool is a PfToolBendableObject.
    void PressAtStart() { Press(ScreenOf(Handle().BendFrom())); }
};

TEST_F(BendJobTest, AnOverrideOfThirtyToZeroShowsThirtyAtTheStartAndFifteenAtHalfTheDrag) {
    StartHost();
    MakeLevel(BendLevel({}));
    ASSERT_EQ(Job().ToolBendableObject(), &Handle());
    StartStage(Job());
    EXPECT_FLOAT_EQ(RodAngle(), 30.0f);
    PressAtStart();
    // Half of the path gives 30 + (0 - 30) * 0.5 = 15 degrees, and the knob's range from 0 to 1
    // gives 0.5. The path position is asserted first, so a drag that missed its length is not
    // mistaken for a wrong blend.
    DragBy(vec2(0, PixelsFor(0.5f)));
    ASSERT_NEAR(Handle().DirectionHandler()->TimeAtPath(), 0.5f, 1e-4f);
    EXPECT_NEAR(RodAngle(), 15.0f, 0.01f);
    ExpectNear(KnobBulge(), vec3(0.5f), 1e-3f);
    EXPECT_EQ(reports, 0);
    Release();
}

TEST_F(BendJobTest, TheEndOfTheDragShowsTheEffectCompletesOnceAndFurtherDragsChangeNothing) {
    StartHost();
    MakeLevel(BendLevel({}));
    StartStage(Job());
    bool effectWithTheEnd = false;
    PressAtStart();
    // The drag goes 30 pixels past the end to be sure of reaching it. The callback looks for the
    // effect during the drag, once the path time is at 1, since checking after the release would
    // not show that it came with the drag.
    DragBy(vec2(0, PixelsFor(1.0f) + 30), [&] {
        if (!effectWithTheEnd && Handle().DirectionHandler()->TimeAtPath() >= 1.0f)
            effectWithTheEnd = env.world.FindComponent<PfEffectUnitTaskComplete>() != nullptr;
    });
    Release();
    EXPECT_TRUE(effectWithTheEnd) << "the unit effect in the frame the drag ends";
    EXPECT_FLOAT_EQ(RodAngle(), 0.0f);
    EXPECT_FLOAT_EQ(Job().CompleteAccuracy(), 1.0f);
    env.Tick(2);
    EXPECT_EQ(reports, 1);
    // Feeds progress straight to the handle, past the pointer and the path. If the job still took
    // it, the rod would go back to 30 * 0.6 = 18 degrees.
    Handle().OnBendApplying(0.4f);
    EXPECT_FLOAT_EQ(RodAngle(), 0.0f) << "a completed job takes no more progress";
    env.Tick(2);
    EXPECT_EQ(reports, 1);
}

TEST_F(BendJobTest, ADragStoppedAtEightyPercentLeavesThePartThereAndTheHintComesBackAfterThreeSeconds) {
    StartHost();
    BendSetup setup;
    // Without the override the rod runs over its own range, so 80 percent of the path leaves 90 *
    // 0.2 = 18 degrees.
    setup.overrideAngle = false;
    MakeLevel(BendLevel(setup));
    StartStage(Job());
    EXPECT_FLOAT_EQ(RodAngle(), 90.0f);
    PressAtStart();
    DragBy(vec2(0, PixelsFor(0.8f)));
    Release();
    ASSERT_NEAR(Handle().DirectionHandler()->TimeAtPath(), 0.8f, 1e-4f);
    EXPECT_NEAR(RodAngle(), 18.0f, 0.01f);
    env.Tick(4);
    EXPECT_EQ(env.world.FindComponent<PfUITutorialCallToAction>(), nullptr) << "the first hint went on touch";
    // The idle time is measured from here, a few frames after the release. The checks at 2.8 and
    // 3.2 seconds leave 0.2 on either side of the three seconds, which covers those frames.
    const double idleFrom = env.Now();
    env.RunUntil(idleFrom + 2.8);
    EXPECT_EQ(env.world.FindComponent<PfUITutorialCallToAction>(), nullptr);
    env.RunUntil(idleFrom + 3.2);
    EXPECT_NE(env.world.FindComponent<PfUITutorialCallToAction>(), nullptr);
    EXPECT_EQ(reports, 0);
}

TEST_F(BendJobTest, WithoutABendObjectOrWithAnotherToolTheDragChangesNothing) {
    // An object with the same name and the same drag path but a different tool type, so the
    // pointer input still has something to act on.
    const std::string otherTool =
        R"({"name": "Handle", "components": [{"type": "PfToolEmpty"}, {"type": "InputHandlerMoveByDirection",
            "settings": {"_from": {"object": "Drag/From"}, "_to": {"object": "Drag/To"}}}]})";
    // One setup breaks the job at a time: first the right tool without a bend object, then a bend
    // object with the wrong tool. In both the job reports no bendable tool and leaves the rod at
    // its own 90 degrees, even though the override flag is set.
    for (const bool withBend : {false, true}) {
        SCOPED_TRACE(withBend ? "another tool" : "no bend object");
        StartHost();
        BendSetup setup;
        setup.bendObject = withBend;
        if (withBend) setup.tool = otherTool;
        GameObject& level = MakeLevel(BendLevel(setup));
        EXPECT_EQ(Job().ToolBendableObject(), nullptr);
        StartStage(Job());
        // No check follows the call itself; it has to get through while ToolBendableObject() is
        // null.
        Job().ShowCallToActionTutorial(false);
        EXPECT_FLOAT_EQ(RodAngle(), 90.0f) << "no override applied";
        // The start of the path is given as a literal point, because Handle() has no
        // PfToolBendableObject to find in the second round.
        Press(ScreenOf(vec3(0, -2, -1)));
        DragBy(vec2(0, PixelsFor(1.0f) + 30));
        Release();
        env.Tick(4);
        EXPECT_FLOAT_EQ(RodAngle(), 90.0f);
        EXPECT_EQ(reports, 0);
        // The level is destroyed and a frame run before the next round builds objects with the
        // same names.
        env.world.Destroy(level);
        env.Tick();
    }
}

}  // namespace
}  // namespace wb::test
