/*
 * Plays paint levels in which a spray can colours a board or a turned piece handed over by an
 * earlier job. Level text is loaded and the stage started, then taps on colour swatches, finger
 * strokes and the finish button drive the job. A chosen colour runs from the swatch bar through
 * the job to the can, its spray and its brush, and the tests read it back at those places or from
 * the painted texture. Handed-over pieces come through JobParameter, whose entries have to be set
 * before the stage starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/paint/paint_sphere.h"
#include "engine/paint/paintable.h"
#include "engine/paint/paintable_texture.h"
#include "game/frame/afx_global.h"
#include "game/geometry/pf_object_woodturned.h"
#include "game/jobs/framework/job_parameter.h"
#include "game/jobs/surface/paint/job_paint.h"
#include "game/jobs/surface/paint/my_paint_from_code.h"
#include "game/jobs/surface/paint/paint_job_components.h"
#include "game/jobs/surface/paint/pf_tool_paint.h"
#include "game/jobs/surface/paint/pf_ui_choose_color.h"
#include "game/ui/effect_rotate.h"
#include "game/ui/pf_ui_button_finish.h"
#include "tests/game/jobs/surface/surface_job_fixture.h"

namespace wb::test {
namespace {

// The name matters: PaintJob refers to its tool as Can, so a replacement tool has to carry the
// same name.
constexpr const char* kCan = R"({"template": "Prefabs/Tool/PfToolPaint", "name": "Can"})";

// Extra follows the last setting directly, so text passed here starts with its own comma.
std::string PaintJob(std::string_view extra = "") {
    return JobNode(0, "JobPaint",
                   R"("_tool": {"object": "Can"}, "_targetFurniture": {"object": "Board"},
                      "_hideTargetAfterJobFinish": false)" +
                       std::string(extra));
}

// A turned piece, as the woodturning job hands it on: a cylinder with no collider.
constexpr const char* kTurned = R"({"name": "Turned", "position": [0, 0.6, 0], "components": [
    {"type": "PfObjectWoodturned"}, {"type": "MeshFilter", "settings": {"mesh": "Meshes/Cylinder.obj"}},
    {"type": "MeshRenderer", "settings": {"materials": ["Materials/Metal.mat"]}}]})";

// Compares channel by channel with a small tolerance, since palette values are fractions such as
// 195/255; the label tells which of several colour checks failed.
void ExpectColor(const Color& actual, const Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-6f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-6f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-6f) << what;
}

// Degrees between two rotations.
float AngleBetween(const quat& a, const quat& b) {
    // The dot product of two unit quaternions is the cosine of half the angle, hence the doubling:
    // 67.5 degrees gives about 0.831. The absolute value is there because q and -q are the same
    // rotation, and the cap at 1 because rounding just above it would make acos return NaN.
    const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
    return glm::degrees(2.0f * std::acos(d));
}

class PaintJobTest : public SurfaceJobTest {
protected:
    PaintJobTest() { RegisterPaintJobComponents(env.world.components()); }

    // Leaves reports uncounted; a test that needs them calls CountReports itself after the job is
    // ready.
    JobPaint& StartPaintLevel(const std::vector<std::string>& objects, std::string_view extra = "") {
        env.StartHost();
        MakeLevel(SurfaceLevel(objects, {PaintJob(extra)}));
        JobPaint& job = Job<JobPaint>();
        StartStage();
        WaitForJob(job);
        return job;
    }
    PfToolPaint& Can() const { return *root->FindChild("Can")->GetComponent<PfToolPaint>(); }
    // Taps the swatch on screen instead of calling the bar, so input handling is covered too. The
    // index is not checked and must be within the bar's buttons, and the bar must still be out of
    // the pool.
    void TapSwatch(const JobPaint& job, int index) {
        Tap(CentreOf(job.UIChooseColor()->Buttons()[static_cast<std::size_t>(index)]->gameObject()));
    }
};

TEST_F(PaintJobTest, PreparingPicksSwatchZeroWithOnePunchAndSwatchFiveMakesCanSprayAndBrushRed) {
    JobPaint& job = StartPaintLevel({PaintableBoard(), kCan});
    PfToolPaint& can = Can();
    ASSERT_EQ(job.ToolPaint(), &can);
    ASSERT_NE(job.UIChooseColor(), nullptr);
    const std::vector<Color> palette = AfxGlobal::GetPaintPalette();
    EXPECT_EQ(job.UIChooseColor()->CurrentButton(), 0);
    EXPECT_TRUE(job.UIChooseColor()->Buttons()[0]->IsSelected());
    ExpectColor(can.SprayColor(), palette[0], "orange at prepare");
    EXPECT_EQ(can.PunchCount(), 1) << "one punch from filling the bar, none from the job's own SetColor";

    TapSwatch(job, 5);
    // Written out instead of read from the palette, so a change to the sixth palette entry shows
    // up here.
    const Color red{195 / 255.0f, 0, 0, 1};
    ExpectColor(can.SprayColor(), red, "spray colour");
    ExpectColor(can.ParticleSpray()->startColor, red, "particles");
    ExpectColor(can.Painter()->PaintSphere()->Brush().color, red, "brush");
    ASSERT_NE(can.MaterialCan(), nullptr);
    ExpectColor(can.MaterialCan()->color, red, "can body");
    EXPECT_EQ(can.PunchCount(), 2);
    // Selection is exclusive: choosing swatch 5 must also clear swatch 0, which was selected at
    // prepare.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(job.UIChooseColor()->Buttons()[i]->IsSelected(), i == 5) << i;
    env.Tick(20);
    TapSwatch(job, 5);
    EXPECT_EQ(can.PunchCount(), 3) << "the chosen swatch again punches again";
}

TEST_F(PaintJobTest, ASecondSwatchWithinThePunchEndsItAndTheCanReturnsToItsOwnScale) {
    JobPaint& job = StartPaintLevel({PaintableBoard(), kCan});
    PfToolPaint& can = Can();
    // Filling the bar at prepare already punched the can. These frames let that punch run out, so
    // that base is the can's resting scale and not an inflated one.
    env.Tick(20);
    const vec3 base = can.transform().localScale();
    TapSwatch(job, 2);
    EXPECT_TRUE(can.IsPunching());
    EXPECT_NE(can.transform().localScale(), base) << "inflated during the punch";
    // This tap arrives while the can is still inflated. If the new punch took the current scale as
    // its starting point, the can would end up larger than base, which the exact comparison below
    // would catch.
    TapSwatch(job, 3);
    env.Tick(30);
    EXPECT_FALSE(can.IsPunching());
    EXPECT_EQ(can.transform().localScale(), base);
}

TEST_F(PaintJobTest, FinishingWithoutPaintingCompletesOnceWithAccuracyOne) {
    env.StartHost();
    MakeLevel(SurfaceLevel({PaintableBoard(), kCan}, {PaintJob()}));
    JobPaint& job = Job<JobPaint>();
    StartStage();
    WaitForJob(job);
    CountReports(job);
    EXPECT_EQ(reports, 0);
    // Two clicks before the button goes back to the pool (a double tap
    // within a frame): the job reports once, and the button goes grey.
    const auto click = job.ButtonFinish()->OnButtonClicked;
    click();
    EXPECT_FALSE(job.ButtonFinish()->GetEnabled());
    click();
    // Nearly a second of frames, enough for the job to finish and for a second report to appear if
    // the second click had caused one.
    env.Tick(60);
    EXPECT_EQ(reports, 1) << "a double tap reports once";
    EXPECT_FLOAT_EQ(job.CompleteAccuracy(), 1.0f);
    EXPECT_TRUE(Stage().IsJobFinished(&job));
    EXPECT_EQ(job.ButtonFinish(), nullptr) << "back in the pool";
    EXPECT_EQ(job.UIChooseColor(), nullptr);
}

TEST_F(PaintJobTest, TheFingerPaintsTheBoardWhereItIsInTheChosenColourAndLiftingStopsTheSpray) {
    JobPaint& job = StartPaintLevel({PaintableBoard("Board", 256), kCan});
    PfToolPaint& can = Can();
    PaintableTexture& layer = *root->FindChild("Board")->GetComponent<PaintableTexture>();
    EXPECT_EQ(layer.AlphaCount(), 0);
    TapSwatch(job, 6);
    // The can works at an offset from the finger (the touch offset ratio); aim it.
    const vec2 offset = can.GetTouchSimulatedPosition(vec2(0)) - vec2(0);
    // Subtracting the offset puts the can's working point, not the finger, over the board at (0.5,
    // 0, 0.5).
    Press(ScreenOf({0.5f, 0, 0.5f}) - offset);
    EXPECT_TRUE(can.ParticleSpray()->isEmitting());
    for (int i = 0; i < 10; ++i) MoveTo(finger + vec2(4, 0));
    EXPECT_GT(layer.AlphaCount(), 200);
    const Color blue{21 / 255.0f, 63 / 255.0f, 214 / 255.0f, 1};
    bool found = false;
    // Looks for the first clearly covered pixel; those at alpha 0.5 or below are skipped because
    // faint edges say little about the colour. The search stops at that pixel, so one sample
    // stands for the stroke.
    for (int y = 0; y < 256 && !found; ++y)
        for (int x = 0; x < 256 && !found; ++x) {
            const Color c = layer.texture()->GetPixel(x, y);
            if (c.a > 0.5f) {
                found = true;
                EXPECT_NEAR(c.r, blue.r, 0.02f);
                EXPECT_NEAR(c.b, blue.b, 0.02f);
            }
        }
    EXPECT_TRUE(found);
    Release();
    EXPECT_FALSE(can.ParticleSpray()->isEmitting());
    // Taken after the lift, so an increase over the next ten frames could only come from a spray
    // that kept running.
    const std::int64_t painted = layer.AlphaCount();
    env.Tick(10);
    EXPECT_EQ(layer.AlphaCount(), painted) << "no paint with the finger up";
}

TEST_F(PaintJobTest, AHandedOverPieceIsMadePaintableAndSpinsAt270DegreesASecondAndKeepsItsLastAngle) {
    env.StartHost();
    MakeLevel(
        SurfaceLevel({PaintableBoard(), kCan, kTurned},
                     {PaintJob(R"(, "_acceptPaintObjectFromPreviousJob": true, "_jobParamReceiveID": 7)")}));
    GameObject& turned = *root->FindChild("Turned");
    // The piece is stored under id 7, matching the job's receive id, before StartStage, because
    // the job fetches it while preparing.
    JobParameter::AddParameter(7, &turned);
    JobPaint& job = Job<JobPaint>();
    StartStage();
    WaitForJob(job);
    EXPECT_EQ(job.Woodturned(), turned.GetComponent<PfObjectWoodturned>());
    ASSERT_NE(turned.GetComponent<Paintable>(), nullptr);
    EXPECT_TRUE(turned.CompareTag("TagColliderForInputDetect"));
    EffectRotate* spin = turned.GetComponent<EffectRotate>();
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(spin->started());
    const quat before = turned.transform().rotation();
    // 16 frames of 1/64 s make 0.25 s, and 270 degrees a second over that time gives the 67.5
    // checked below.
    env.Tick(16);  // a quarter second
    EXPECT_NEAR(AngleBetween(before, turned.transform().rotation()), 67.5f, 0.01f);
    // This is the axis of the turn between the two samples. Its sign depends on the direction of
    // spin, so only the size of y is compared; the piece stands upright, so its own Y axis is also
    // the world's.
    const vec3 axis = glm::axis(turned.transform().rotation() * glm::inverse(before));
    EXPECT_NEAR(std::abs(axis.y), 1.0f, 1e-4f) << "about the local Y axis";

    Tap(CentreOf(job.ButtonFinish()->button()->gameObject()));
    env.Tick(40);
    EXPECT_TRUE(Stage().IsJobFinished(&job));
    EXPECT_FALSE(spin->started());
    // Read only after the spin has stopped, so the exact comparison 20 frames later would reveal
    // even a slight further turn.
    const quat last = turned.transform().rotation();
    env.Tick(20);
    EXPECT_EQ(turned.transform().rotation(), last) << "it keeps its last angle";
}

// One row of the test below: settings is the text added to the job, and why labels a failure with
// the case it came from.
struct NoHandOver {
    const char* settings;
    const char* why;
};

// Three ways of not asking for a piece: the setting left off with a good id, the setting on with
// the id left at 0, and the setting on with a negative id.
TEST_F(PaintJobTest, WithoutTheSettingOrAReceiveIdNothingIsFetchedAndNothingSpins) {
    env.StartHost();
    for (const NoHandOver& c :
         {NoHandOver{R"(, "_jobParamReceiveID": 7)", "setting off"},
          NoHandOver{R"(, "_acceptPaintObjectFromPreviousJob": true)", "id 0"},
          NoHandOver{R"(, "_acceptPaintObjectFromPreviousJob": true, "_jobParamReceiveID": -1)",
                     "negative id"}}) {
        MakeLevel(SurfaceLevel({PaintableBoard(), kCan, kTurned}, {PaintJob(c.settings)}));
        GameObject& turned = *root->FindChild("Turned");
        // The piece is stored under 7, 0 and -1 alike, so a job that did fetch in one of these
        // cases would find it and fail the checks, instead of passing because nothing was there.
        JobParameter::AddParameter(7, &turned);
        JobParameter::AddParameter(0, &turned);
        JobParameter::AddParameter(-1, &turned);
        StartStage();
        WaitForJob(Job<JobPaint>());
        EXPECT_EQ(Job<JobPaint>().PaintObject(), nullptr) << c.why;
        EXPECT_EQ(turned.GetComponent<Paintable>(), nullptr) << c.why;
        EXPECT_EQ(turned.GetComponent<EffectRotate>(), nullptr) << c.why;
        // The level goes before the next pass builds another with the same names, and Cleanup then
        // empties the parameters so that entries for the destroyed piece do not carry over.
        env.world.Destroy(*root);
        env.Tick();
        JobParameter::Cleanup();
    }
}

TEST_F(PaintJobTest, ACanWithoutBodyOrSprayStillTakesColoursAndPaints) {
    // Written without the template, so there is no can body and no particle spray, just what
    // painting needs. The painter's sphere setting points back at the can itself, which carries
    // the PaintSphere.
    const std::string bare = R"({"name": "Can", "components": [{"type": "PfToolPaint"},
        {"type": "InputHandlerMoveOnCollider", "settings": {"_useColliderDetect": true, "_distanceFromCollider": 0.5}},
        {"type": "MyPaintFromCode", "settings": {"_paintSphere": {"object": "Can"}}},
        {"type": "PaintSphere", "settings": {"_radius": 0.2}}]})";
    JobPaint& job = StartPaintLevel({PaintableBoard(), bare});
    PfToolPaint& can = Can();
    EXPECT_EQ(can.MaterialCan(), nullptr);
    TapSwatch(job, 5);
    ExpectColor(can.Painter()->PaintSphere()->Brush().color, {195 / 255.0f, 0, 0, 1}, "brush");
    Press(ScreenOf({0, 0, 0}));
    for (int i = 0; i < 5; ++i) MoveTo(finger + vec2(3, 0));
    Release();
    EXPECT_GT(root->FindChild("Board")->GetComponent<PaintableTexture>()->AlphaCount(), 0);
}

TEST(PfUIChooseColorTest, ABarWithoutSwatchesKeepsItsColourAndReportsTheFirstPaletteColour) {
    World world;
    GameObject& object = world.CreateObject("Bar");
    PfUIChooseColor& bar = object.AddComponent<PfUIChooseColor>();
    int changes = 0;
    // Set before the colours are handed over, so that a change announced during SetColorList would
    // be counted.
    bar.OnColorChanged = [&](const Color&) { ++changes; };
    bar.SetColorList(AfxGlobal::GetPaintPalette());
    EXPECT_EQ(changes, 0) << "fewer swatches than colours: nothing at all";
    const Color first = AfxGlobal::GetPaintPalette().front();
    EXPECT_EQ(bar.CurrentColor().r, first.r);
    EXPECT_EQ(bar.CurrentColor().g, first.g);
}

}  // namespace
}  // namespace wb::test

namespace wb::test {
namespace {

TEST_F(PaintJobTest, AQuickSwipeLeavesALineNotTwoDots) {
    env.StartHost();
    MakeLevel(SurfaceLevel({PaintableBoard("Board", 128), kCan}, {PaintJob()}));
    StartStage();
    WaitForJob(Job<JobPaint>());
    PaintableTexture& layer = *root->FindChild("Board")->GetComponent<PaintableTexture>();
    MyPaintFromCode& painter = *root->FindChild("Can")->GetComponent<MyPaintFromCode>();
    const vec3 up(0, 1, 0), from(-0.4f, 0, 0), to(0.4f, 0, 0);
    painter.PaintOnCollider(from, up);
    // Ends the stroke between the two points, so they are painted as separate dots and give the
    // coverage to compare against.
    painter.EndStroke();
    painter.PaintOnCollider(to, up);
    const std::int64_t dots = layer.AlphaCount();
    layer.Clear(Color::Clear());
    // The stroke at the right-hand point is still open after the clear. Ending it keeps the next
    // stamp from being joined to it, which would draw the line too early and spoil the value of
    // first.
    painter.EndStroke();
    painter.PaintOnCollider(from, up);
    const std::int64_t first = layer.AlphaCount();
    painter.PaintOnCollider(to, up);
    EXPECT_GT(layer.AlphaCount(), first) << first;
    // The points are 0.8 apart. Two stamps alone would cover about as much as dots, so passing
    // twice that figure takes further stamps between them.
    EXPECT_GT(layer.AlphaCount(), 2 * dots) << "stamps along the way";
}

}  // namespace
}  // namespace wb::test
