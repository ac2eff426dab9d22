/*
 * Plays a sheet-applying job from start to report in a small JSON level and checks what a player
 * would see. A drag along the roller's line sets the handler's progress, which unrolls the sheet,
 * moves the roller and, at the end, completes the job after a delay. Taps on the chooser change
 * the material of the sheet and its edges without touching that progress. The tests first start
 * the host, then build the level, then start the stage, since the job looks for its chooser and
 * materials in what the host provides. The last tests cover a job that lacks its parts and a line
 * without length.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/deform/bend_modifier.h"
#include "engine/render/renderable_mesh.h"
#include "game/frame/material_manager.h"
#include "game/jobs/framework/input_handler_move_by_direction.h"
#include "game/jobs/surface/deformo_runtime_bend.h"
#include "game/jobs/surface/sheet/job_apply_sheet.h"
#include "game/jobs/surface/sheet/pf_tool_sheet.h"
#include "game/jobs/surface/sheet/pf_ui_choose_sheet.h"
#include "game/ui/effect_particle_burst.h"
#include "game/ui/screens/ui_image_button.h"
#include "game/ui/ui_placement.h"
#include "tests/game/jobs/shaping/swipe_job_fixture.h"

namespace wb::test {
namespace {

using SheetType = DescriptorElement::SheetType;

// The parts of the level that a test may vary. Each string is pasted into the JSON as it stands,
// so `to` must be a JSON array and `tool` a whole node, while `sheetType` goes between quotes. A
// replacement tool has to keep the name Roller, because the job refers to it by that name.
struct SheetSetup {
    std::string sheetType = "Sheet1";
    std::string to = "[0, 2, -1]";
    std::string tool = R"({"template": "Prefabs/Tool/PfToolSheet", "name": "Roller", "overrides": [
        {"type": "InputHandlerMoveByDirection", "settings": {"_from": {"object": "Line/From"},
                                                            "_to": {"object": "Line/To"}}}]})";
    // When false, `_runtimeSheet` is written as null; the sheet object itself stays in the level,
    // so its material can still be checked.
    bool runtime = true;
};

// A board whose top takes a sheet rolled up by 360 degrees about its
// length, with two edge strips that take the same material; the roller's
// line runs up the screen from (0, -2, -1) to (0, 2, -1).
std::string SheetLevel(const SheetSetup& s) {
    return R"({"name": "Level", "children": [
        {"name": "Furniture", "components": [{"type": "PfFurnitureBase"}], "children": [
            {"name": "Sheet", "position": [0, 0, -0.55], "scale": [2, 4, 0.02], "components": [
                {"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
                {"type": "MeshRenderer", "settings": {"materials": ["Materials/Wood.mat"]}},
                {"type": "DeformoRuntimeBend", "settings": {"_bendAxis": "Y", "_bendAngleBegin": 360,
                                                            "_bendAngleEnd": 0}}]},
            {"name": "Edge A", "position": [1, 0, -0.55], "components": [
                {"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
                {"type": "MeshRenderer", "settings": {"materials": ["Materials/Wood.mat"]}}]},
            {"name": "Edge B", "position": [-1, 0, -0.55], "components": [
                {"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
                {"type": "MeshRenderer", "settings": {"materials": ["Materials/Wood.mat"]}}]}]},
        {"name": "Line", "children": [{"name": "From", "position": [0, -2, -1]},
                                      {"name": "To", "position": )" +
           s.to + R"(}]},
        )" +
           s.tool + R"(,
        {"name": "Job", "components": [{"type": "JobApplySheet", "settings": {
            "_tool": {"object": "Roller"}, "_targetFurniture": {"object": "Furniture"},
            "_hideTargetAfterJobFinish": false, "_currentSheetType": ")" +
           s.sheetType + R"(", "_runtimeSheet": )" +
           (s.runtime ? R"({"object": "Furniture/Sheet"})" : "null") +
           R"(, "_additionalSheet": [{"object": "Furniture/Edge A"}, {"object": "Furniture/Edge B"}]}}]},
        {"name": "Stage", "components": [{"type": "StageBase", "settings": {"_jobList": [{"object": "Job"}]}}]}]})";
}

class SheetJobTest : public SwipeJobTest {
protected:
    JobApplySheet& Job() const { return Get<JobApplySheet>("Job"); }
    PfToolSheet& Roller() const { return Get<PfToolSheet>("Roller"); }
    DeformoRuntimeBend& Sheet() const { return Get<DeformoRuntimeBend>("Furniture/Sheet"); }
    // Without a bend the result is -1, outside the 0 to 360 range of the sheet, so a missing bend
    // can't pass for a flat or a rolled one.
    float SheetAngle() const { return Sheet().Bend() ? Sheet().Bend()->angle() : -1.0f; }
    // Hands out the shared material, so tests can compare by pointer: two objects match when they
    // hold the very same material, not an equal copy.
    std::shared_ptr<Material> MaterialOn(std::string_view path) const {
        return Get<MeshRenderer>(path).sharedMaterial();
    }
    // Press and release each get a frame of their own, so the button sees the finger go down
    // before it goes up.
    void Tap(const GameObject& widget) {
        const vec2 at = ScreenPointOf(widget);
        env.pointer.PushPress(at);
        env.Tick();
        env.pointer.PushRelease(at);
        env.Tick();
    }
    // Drags from the line's start for its full length plus 30 pixels, so the stroke ends beyond
    // the point where progress reaches 1.
    void SwipeToEnd() {
        Press(ScreenOf(Roller().GetMoveDirectionFrom()));
        DragBy(vec2(0, PixelsFor(1.0f) + 30));
        Release();
    }
};

// The bend goes from 360 to 0 degrees with the progress, so 0.5 gives 360 - 0.5 * 360 = 180. The
// roller trails the point on the line by 0.03: the line's middle is y = -2 + 0.5 * 4 = 0, which
// puts it at y = -0.03.
TEST_F(SheetJobTest, DraggingHalfWayBendsTheSheetHalfWayAndPutsTheRollerJustBehindTheMiddle) {
    StartHost();
    MakeLevel(SheetLevel({}));
    ASSERT_EQ(Job().ToolSheet(), &Roller());
    StartStage(Job());
    EXPECT_FLOAT_EQ(SheetAngle(), 360.0f) << "rolled up";
    ExpectNear(Roller().transform().position(), vec3(0, -2.03f, -1));
    Press(ScreenOf(Roller().GetMoveDirectionFrom()));
    DragBy(vec2(0, PixelsFor(0.5f)));
    // Progress is checked first because the other values follow from it. An error of 1e-4 here is
    // 0.036 degrees of bend and 0.0004 units of travel, both within the tolerances below.
    ASSERT_NEAR(Roller().DirectionHandler()->TimeAtPath(), 0.5f, 1e-4f);
    EXPECT_NEAR(SheetAngle(), 180.0f, 0.05f);
    ExpectNear(Roller().transform().position(), vec3(0, -0.03f, -1), 1e-3f);
    ExpectNear(Roller().transform().forward(), vec3(0, 1, 0));
    Release();
}

TEST_F(SheetJobTest, TheJobCompletesPointTwoSecondsAfterTheDragReachesItsEnd) {
    StartHost();
    MakeLevel(SheetLevel({}));
    StartStage(Job());
    // Negative means that the end has not been seen yet. The callback below stores the time once,
    // so later frames of the overshoot don't move it.
    double endAt = -1;
    Press(ScreenOf(Roller().GetMoveDirectionFrom()));
    DragBy(vec2(0, PixelsFor(1.0f) + 30), [&] {
        if (endAt < 0 && Roller().DirectionHandler()->TimeAtPath() >= 1.0f) endAt = env.Now();
    });
    ASSERT_GE(endAt, 0);
    EXPECT_FLOAT_EQ(SheetAngle(), 0.0f);
    EXPECT_FLOAT_EQ(Job().CompleteAccuracy(), 1.0f);
    EXPECT_NE(env.world.FindComponent<PfEffectUnitTaskComplete>(), nullptr);
    Release();
    // Stops one step short of the delay to catch an early report. The second run goes two steps
    // past it, which leaves room for the report to land on a whole step.
    env.RunUntil(endAt + JobApplySheet::kCompleteDelay - JobWorld::kStep);
    EXPECT_EQ(reports, 0) << "not at once";
    env.RunUntil(endAt + JobApplySheet::kCompleteDelay + 2 * JobWorld::kStep);
    EXPECT_EQ(reports, 1);
    EXPECT_NEAR(reportedAt - endAt, JobApplySheet::kCompleteDelay, JobWorld::kStep + 1e-6);
}

// The chooser keeps one choice at a time: the chosen button is disabled and a new pick enables the
// former one again. Sheet5 and then Sheet2 are picked so that both the change from the job's own
// Sheet1 and the change between two picks are seen.
TEST_F(SheetJobTest, PickingSheetFivePutsItsMaterialOnTheSheetAndEveryEdgeAndDisablesItsButton) {
    Managers& host = StartHost();
    MakeLevel(SheetLevel({}));
    StartStage(Job());
    PfUIChooseSheet* chooser = Job().UIChooseSheet();
    ASSERT_NE(chooser, nullptr);
    const MaterialManager& materials = *host.Materials();
    EXPECT_EQ(MaterialOn("Furniture/Sheet"), materials.materialSheet1) << "the job's material from the start";
    EXPECT_FALSE(chooser->ButtonOf(SheetType::Sheet1)->GetButtonEnabled());

    Tap(chooser->ButtonOf(SheetType::Sheet5)->gameObject());
    EXPECT_EQ(chooser->CurrentSheetType(), SheetType::Sheet5);
    for (const char* path : {"Furniture/Sheet", "Furniture/Edge A", "Furniture/Edge B"})
        EXPECT_EQ(MaterialOn(path), materials.materialSheet5) << path;
    EXPECT_FALSE(chooser->ButtonOf(SheetType::Sheet5)->GetButtonEnabled());
    EXPECT_TRUE(chooser->ButtonOf(SheetType::Sheet5)->IsSelected());
    EXPECT_TRUE(chooser->ButtonOf(SheetType::Sheet1)->GetButtonEnabled());
    // The pick lives in the chooser and on the renderers; the job's configured type is not
    // overwritten by it.
    EXPECT_EQ(Job().CurrentSheetType(), SheetType::Sheet1) << "the job's setting stays";

    Tap(chooser->ButtonOf(SheetType::Sheet2)->gameObject());
    EXPECT_EQ(MaterialOn("Furniture/Sheet"), materials.materialSheet2);
    EXPECT_TRUE(chooser->ButtonOf(SheetType::Sheet5)->GetButtonEnabled());
    EXPECT_FALSE(chooser->ButtonOf(SheetType::Sheet5)->IsSelected());
    EXPECT_EQ(Roller().DirectionHandler()->TimeAtPath(), 0.0f) << "a tap on the chooser is no swipe";
}

// The chooser's first frame keeps the job's choice instead of going back to
// Sheet1 while the sheet shows another material.
TEST_F(SheetJobTest, TheChooserShowsTheJobsMaterialFromItsFirstFrame) {
    Managers& host = StartHost();
    SheetSetup setup;
    // Any type but Sheet1 would do: with Sheet1, a chooser that fell back to its default would
    // look the same as one that kept the job's choice.
    setup.sheetType = "Sheet3";
    MakeLevel(SheetLevel(setup));
    StartStage(Job());
    env.Tick(3);
    ASSERT_NE(Job().UIChooseSheet(), nullptr);
    PfUIChooseSheet& chooser = *Job().UIChooseSheet();
    EXPECT_EQ(chooser.CurrentSheetType(), SheetType::Sheet3);
    EXPECT_FALSE(chooser.ButtonOf(SheetType::Sheet3)->GetButtonEnabled());
    EXPECT_TRUE(chooser.ButtonOf(SheetType::Sheet1)->GetButtonEnabled());
    EXPECT_EQ(MaterialOn("Furniture/Sheet"), host.Materials()->materialSheet3);
}

TEST_F(SheetJobTest, ReportsAfterCompletionLeaveTheSheetAndTheChooserGoesBackAtTheFinish) {
    StartHost();
    MakeLevel(SheetLevel({}));
    StartStage(Job());
    // Held from before the finish, since the job's own pointer is null afterwards. The reference
    // still being set shows that the chooser was put away rather than destroyed.
    const Ref<PfUIChooseSheet> chooser(Job().UIChooseSheet());
    SwipeToEnd();
    // A late report sent straight to the tool. If it were still taken, the sheet would roll up
    // again to 360 - 0.3 * 360 = 252 degrees.
    Roller().OnSheetApplied(0.3f);
    EXPECT_FLOAT_EQ(SheetAngle(), 0.0f);
    env.RunUntil(env.Now() + 1.0);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(Job().UIChooseSheet(), nullptr);
    ASSERT_TRUE(chooser);
    EXPECT_FALSE(chooser->gameObject().activeInHierarchy()) << "back in the pool";
}

// Each pass leaves out one of the two things the job needs and keeps the other: first the right
// tool without a runtime sheet, then a runtime sheet with a tool of another type. In both the job
// must take no chooser, change no material and report nothing after a full swipe.
TEST_F(SheetJobTest, WithoutASheetRuntimeOrWithAnotherToolTheJobStaysUnwired) {
    const std::string otherTool =
        R"({"name": "Roller", "components": [{"type": "PfToolEmpty"}, {"type": "InputHandlerMoveByDirection",
            "settings": {"_from": {"object": "Line/From"}, "_to": {"object": "Line/To"}}}]})";
    for (const bool withRuntime : {false, true}) {
        SCOPED_TRACE(withRuntime ? "another tool" : "no runtime");
        StartHost();
        SheetSetup setup;
        setup.runtime = withRuntime;
        if (withRuntime) setup.tool = otherTool;
        GameObject& level = MakeLevel(SheetLevel(setup));
        EXPECT_EQ(Job().ToolSheet(), nullptr);
        const Material* before = MaterialOn("Furniture/Sheet").get();
        StartStage(Job());
        EXPECT_EQ(env.world.FindComponent<PfUIChooseSheet>(), nullptr) << "no chooser taken";
        EXPECT_EQ(MaterialOn("Furniture/Sheet").get(), before);
        // The start of the line is given as a point because the second pass has no PfToolSheet to
        // ask for its marker.
        Press(ScreenOf(vec3(0, -2, -1)));
        DragBy(vec2(0, PixelsFor(1.0f) + 30));
        Release();
        env.RunUntil(env.Now() + 1.0);
        EXPECT_EQ(reports, 0);
        // The level goes before the next pass builds its own, so objects of the same names from
        // two levels don't stand side by side.
        env.world.Destroy(level);
        env.Tick();
    }
}

// Both ends of the roller's line on one point: the roller stays on it,
// unturned, instead of taking a NaN direction.
TEST_F(SheetJobTest, ARollerLineWithoutLengthLeavesTheRollerOnItsPointUnturned) {
    StartHost();
    SheetSetup setup;
    // Equal to the From marker, so the line's direction is the zero vector and can't be
    // normalised.
    setup.to = "[0, -2, -1]";
    MakeLevel(SheetLevel(setup));
    // A turn of 30 degrees tells a rotation left alone from one that was reset to identity.
    Roller().transform().SetRotation(QuatFromEuler({0, 30, 0}));
    const quat turned = Roller().transform().rotation();
    StartStage(Job());
    // Exactly on the marker: the 0.03 of trailing distance needs a direction, and here there is
    // none.
    ExpectNear(Roller().transform().position(), vec3(0, -2, -1));
    EXPECT_EQ(Roller().transform().rotation(), turned);
    Roller().OnSheetApplied(0.5f);
    ExpectNear(Roller().transform().position(), vec3(0, -2, -1));
}

}  // namespace
}  // namespace wb::test
