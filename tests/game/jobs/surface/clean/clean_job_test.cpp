/*
 * Tests the job of rubbing a dirt layer off a board, from the counting of texels to the tools and
 * their sound. MakeCleanLevel builds a board with a paintable layer, a tool and a clean job; the
 * tests then remove dirt either through the pointer or with Erase, which hits exact counts. The
 * job compares the layer's remaining count with the count at its start, so changes meant to come
 * before the start must be made before StartStage. Once enough is gone the tool is blocked, and
 * completion is reported half a second later. The last test checks level files for dirt out of the
 * brush's reach.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/paint/paintable_texture.h"
#include "engine/paint/texel_stamp.h"
#include "game/audio/audio_manager.h"
#include "game/jobs/framework/obstacle_rotation_by_offset.h"
#include "game/jobs/surface/clean/clean_content_check.h"
#include "game/jobs/surface/clean/clean_job_components.h"
#include "game/jobs/surface/clean/job_clean.h"
#include "game/jobs/surface/clean/pf_tool_cleaner.h"
#include "game/jobs/surface/clean/pf_tool_grinder.h"
#include "game/jobs/surface/paint/paint_job_components.h"
#include "tests/game/jobs/surface/surface_job_fixture.h"

namespace wb::test {
namespace {

// Writes a clean job for the object named Board, using the tool object whose name is passed in.
// The extra settings are appended directly after the last one, so they must begin with a comma.
std::string CleanJob(std::string_view tool, std::string_view extra = "") {
    return JobNode(0, "JobClean",
                   R"("_tool": {"object": ")" + std::string(tool) +
                       R"("}, "_targetFurniture": {"object": "Board"}, "_hideTargetAfterJobFinish": false,
                       "_channelCounters": [{"object": "Board"}])" +
                       std::string(extra));
}

class CleanJobTest : public SurfaceJobTest {
protected:
    // The level mixes paintable layers with clean jobs and tools, so both sets of types are
    // registered before any level is made.
    CleanJobTest() {
        RegisterPaintJobComponents(env.world.components());
        RegisterCleanJobComponents(env.world.components());
    }

    // The tool name picks the prefab and is also the name the job refers to; anything but
    // "Grinder" gets the cleaner prefab, whose object is called Cleaner. The sound flag counts on
    // the first call only, because the host is not started again for later levels.
    JobClean& MakeCleanLevel(int textureSize, std::string_view tool, std::string_view extra = "",
                             bool withSound = false) {
        // One manager host per world: a second one would replace the first.
        if (!_hostStarted) env.StartHost(withSound);
        _hostStarted = true;
        const std::string toolNode =
            tool == "Grinder" ? ShippedTool("Prefabs/Tool/PfToolGrinder", "Grinder", "PfToolGrinder")
                              : ShippedTool("Prefabs/Tool/PfToolCleaner", "Cleaner", "PfToolCleaner");
        // The layer is textureSize texels on each side and starts fully dirty, so a size of 32
        // gives 1024 counted texels.
        MakeLevel(SurfaceLevel({PaintableBoard("Board", textureSize, "#5B4A32FF"), toolNode},
                               {CleanJob(tool, extra)}));
        return Job<JobClean>();
    }
    // Kept for the lifetime of the fixture, so a test that makes several levels in a loop starts
    // one host.
    bool _hostStarted = false;
    PaintableTexture& Layer() const { return *root->FindChild("Board")->GetComponent<PaintableTexture>(); }

    // Takes the alpha off the first n counted texels, as a brush would, and
    // tells the counter: the fixture for exact counts.
    void Erase(std::int64_t n) {
        // Texels already at or below the threshold are passed over, so a second call carries on
        // where the first one stopped. If n is larger than what is left, the loop ends with the
        // texture.
        PaintableTexture& layer = Layer();
        Texture& texture = *layer.texture();
        std::uint8_t* px = texture.data();
        // Each texel has four bytes with alpha last, so the index starts at 3 and moves on by 4.
        for (std::size_t i = 3; n > 0 && i < texture.pixels().size(); i += 4)
            if (px[i] > layer.CountThreshold()) {
                px[i] = 0;
                // The byte is written directly, so the layer's count has to be lowered by hand,
                // one for each texel, to stay equal to what the texture holds.
                layer.AddToCount(-1);
                --n;
            }
        // Tells the texture that its bytes were changed through the raw pointer.
        texture.MarkChanged();
    }
};

TEST(JobCleanRatioTest, TheErasedShareIsReckonedInDoublePrecision) {
    // With floats 3355445 of 33554435 texels left already counts as 90 % erased.
    const float ratio = 0.9f;
    // The first argument is the starting count and the second what is left. A tenth of 33554435 is
    // 3355443.5, so with 3355445 left the share is just short of 0.9 and with 3355443 just over
    // it. Counts of this size lie beyond the whole numbers a float can hold exactly.
    EXPECT_LT(JobClean::ErasedShare(33554435, 3355445), static_cast<double>(ratio));
    EXPECT_GE(JobClean::ErasedShare(33554435, 3355443), static_cast<double>(ratio));
    EXPECT_DOUBLE_EQ(JobClean::ErasedShare(1000, 100), 0.9);
}

TEST_F(CleanJobTest, AtAThousandTexelsTheJobCompletesAtAHundredLeftNotAHundredAndOneAndHalfASecondLater) {
    JobClean& job = MakeCleanLevel(32, "Cleaner");
    // Done before the stage starts, so the job takes 1000 as its starting count and a tenth of it
    // is exactly 100.
    Erase(24);  // 1024 - 24
    ASSERT_EQ(Layer().AlphaCount(), 1000);
    StartStage();
    WaitForJob(job);
    CountReports(job);
    EXPECT_EQ(job.StartAlphaCount(), 1000) << "right on the first frame";
    // 899 of 1000 is a share of 0.899, one texel short of the 0.9 needed.
    Erase(899);
    env.Tick(40);  // several checks
    EXPECT_FALSE(job.IsCleaned()) << "101 left";
    EXPECT_TRUE(job.Tool()->GetToolUsable());
    Erase(1);
    // The job does not check in each frame, so the loop steps until it notices and keeps the time
    // of that frame, from which the half second is measured.
    double cleanedAt = 0;
    for (int i = 0; i < 30 && !job.IsCleaned(); ++i) {
        env.Tick();
        cleanedAt = env.Now();
    }
    ASSERT_TRUE(job.IsCleaned());
    EXPECT_FALSE(job.Tool()->GetToolUsable()) << "unusable at once";
    EXPECT_EQ(reports, 0);
    // Stops one step before the half second is over; the two ticks that follow carry the clock
    // past it.
    env.RunUntil(cleanedAt + 0.5 - JobWorld::kStep);
    EXPECT_EQ(reports, 0) << "not before half a second";
    env.Tick(2);
    EXPECT_EQ(reports, 1);
    EXPECT_FLOAT_EQ(job.CompleteAccuracy(), 1.0f);
    EXPECT_EQ(Layer().AlphaCount(), 0) << "the last specks cleared";
    // Counts the texture's own bytes as well, because the layer's counter alone could say 0 while
    // specks were still visible.
    EXPECT_EQ(CountAlphaAbove(*Layer().texture(), Layer().CountThreshold()), 0);
}

// One way for a job to be finished from the start: extra job settings, a layer emptied beforehand,
// and the text shown when a check fails.
struct AtOnce {
    const char* settings;
    bool emptyLayer;
    const char* why;
};

TEST_F(CleanJobTest, ARatioOfZeroOrANothingToEraseLayerCompletesAtTheFirstCheckHalfASecondAfterTheStart) {
    // With a ratio of 0 an erased share of 0 is already enough. With an empty layer the starting
    // count is 0, so there is no share to work out from it.
    for (const AtOnce& c :
         {AtOnce{R"(, "_minimumEraseRatio": 0)", false, "ratio 0"}, AtOnce{"", true, "nothing to erase"}}) {
        JobClean& job = MakeCleanLevel(16, "Cleaner", c.settings);
        // Emptied before the stage starts, so the job never sees any dirt.
        if (c.emptyLayer) Layer().Clear(Color::Clear());
        StartStage();
        WaitForJob(job);
        // The fixture and its counter serve both rounds, so the report of the first must not count
        // in the second.
        reports = 0;
        CountReports(job);
        const double started = env.Now();
        EXPECT_TRUE(job.IsCleaned()) << c.why;
        env.RunUntil(started + 0.5 - JobWorld::kStep);
        EXPECT_EQ(reports, 0) << c.why;
        env.Tick(2);
        EXPECT_EQ(reports, 1) << c.why;
        EXPECT_FLOAT_EQ(job.CompleteAccuracy(), 1.0f) << c.why;
        // The old level goes away within a frame, before the next round makes one with the same
        // names.
        env.world.Destroy(*root);
        env.Tick();
    }
}

TEST_F(CleanJobTest, WithoutClearingTheLastSpecksStayAfterCompletion) {
    JobClean& job = MakeCleanLevel(16, "Cleaner", R"(, "_clearMaterialAfterJobFinish": false)");
    StartStage();
    WaitForJob(job);
    // Leaves 20 of 256 texels, so about 92 percent is erased. That is enough to complete the job,
    // and the 20 must still be there afterwards.
    Erase(256 - 20);
    env.Tick(60);
    EXPECT_TRUE(Stage().IsJobFinished(&job));
    EXPECT_EQ(Layer().AlphaCount(), 20);
}

TEST_F(CleanJobTest, ScrubbingThroughThePointerErasesTheLayerUntilTheJobCompletes) {
    JobClean& job = MakeCleanLevel(64, "Cleaner");
    StartStage();
    WaitForJob(job);
    const std::int64_t start = Layer().AlphaCount();
    EXPECT_EQ(start, 64 * 64);
    const PfToolCleaner& cleaner = *root->FindChild("Cleaner")->GetComponent<PfToolCleaner>();
    // The tool sits at an offset from the finger. Asking for the simulated position of a touch at
    // zero gives that offset, and taking it off a target makes the tool, not the finger, land
    // there.
    const vec2 offset = cleaner.GetTouchSimulatedPosition(vec2(0.0f));
    // Rows over the board's top (x and z from -1.9 to 1.9).
    for (float z = 1.8f; z >= -1.8f && !Stage().IsJobFinished(&job); z -= 0.2f) {
        Press(ScreenOf({-1.9f, 0, z}) - offset);
        for (float x = -1.9f; x <= 1.9f; x += 0.1f) MoveTo(ScreenOf({x, 0, z}) - offset);
        Release();
        EXPECT_LE(Layer().AlphaCount(), start);
    }
    env.Tick(60);
    EXPECT_TRUE(Stage().IsJobFinished(&job));
}

TEST_F(CleanJobTest, TheMopPlaysWhileTheSpongeIsOnThePieceStopsOffItAndStartsAgainBackOnIt) {
    // The last argument starts the host with sound, which the checks on the mop loop rely on.
    JobClean& job = MakeCleanLevel(32, "Cleaner", "", true);
    StartStage();
    WaitForJob(job);
    AudioManager* audio = GameAudio();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->loopMop(), nullptr);
    const PfToolCleaner& cleaner = *root->FindChild("Cleaner")->GetComponent<PfToolCleaner>();
    const vec2 offset = cleaner.GetTouchSimulatedPosition(vec2(0.0f));
    Press(ScreenOf({0, 0, 0}) - offset);
    // A move to the position the finger already has, followed by ten frames without any, checks
    // that the loop does not depend on the finger travelling.
    MoveTo(finger);
    env.Tick(10);
    EXPECT_TRUE(audio->loopMop()->isPlaying()) << "held still on the piece";
    // A z of 2.8 lies beyond the board's edge. The finger stays down from here until the release,
    // so the stop and the new start come from the position alone.
    MoveTo(ScreenOf({0, 0, 2.8f}) - offset);
    env.Tick(2);
    EXPECT_FALSE(audio->loopMop()->isPlaying()) << "off the piece";
    MoveTo(ScreenOf({0.3f, 0, 0}) - offset);
    env.Tick(2);
    EXPECT_TRUE(audio->loopMop()->isPlaying()) << "back on it";
    Release();
    EXPECT_FALSE(audio->loopMop()->isPlaying());
}

TEST_F(CleanJobTest, TheGrinderSpinsAndSparksOnlyWhileTheFingerIsDown) {
    JobClean& job = MakeCleanLevel(32, "Grinder");
    StartStage();
    WaitForJob(job);
    const PfToolGrinder& grinder = *root->FindChild("Grinder")->GetComponent<PfToolGrinder>();
    ASSERT_NE(grinder.RotatorSaw(), nullptr);
    ASSERT_NE(grinder.Particle(), nullptr);
    EXPECT_FALSE(grinder.RotatorSaw()->IsRotating());
    const std::int64_t start = Layer().AlphaCount();
    Press(ScreenOf({0, 0, 0}) - grinder.GetTouchSimulatedPosition(vec2(0.0f)));
    // Eight moves of 5 pixels grind a short line of 40 pixels, enough to take some texels off the
    // layer.
    for (int i = 0; i < 8; ++i) MoveTo(finger + vec2(5, 0));
    EXPECT_TRUE(grinder.RotatorSaw()->IsRotating());
    EXPECT_TRUE(grinder.Particle()->isEmitting());
    EXPECT_LT(Layer().AlphaCount(), start);
    Release();
    EXPECT_FALSE(grinder.RotatorSaw()->IsRotating());
    EXPECT_FALSE(grinder.Particle()->isEmitting());
}

}  // namespace
}  // namespace wb::test

namespace wb::test {
namespace {

// A level with one clean job on a cylinder seen from above, its dirt filled
// as `coverage` says.
std::string CylinderCleanLevel(std::string_view coverage) {
    // The coverage is the one part that varies. The job has an empty tool and its own camera
    // settings, as the level is handed to the content check and not played.
    return R"({"name": "Level", "children": [
        {"name": "Pot", "tag": "TagColliderForInputDetect", "components": [{"type": "PfFurnitureBase"},
            {"type": "MeshFilter", "settings": {"mesh": "Meshes/Cylinder.obj"}},
            {"type": "MeshRenderer", "settings": {"materials": ["Materials/Metal.mat"]}},
            {"type": "Paintable"},
            {"type": "PaintableTexture", "settings": {"_textureSize": 32, "_fillColor": "#553311FF",
                "_fillCoverage": ")" +
           std::string(coverage) + R"(", "_fillFacing": [0, 1, 0]}}]},
        {"name": "Job0", "components": [{"type": "JobClean", "settings": {"_emptyTool": true,
            "_channelCounters": [{"object": "Pot"}]}},
            {"type": "VirtualCamFreeLookHandler", "settings": {"_xAxisValue": 0, "_yAxisValue": 1,
                "_topRig": {"height": 6, "radius": 0.5}, "_middleRig": {"height": 3, "radius": 4},
                "_bottomRig": {"height": 0, "radius": 5}, "_lookAtObjectPosition": [0, 0, 0]}}]}]})";
}

// The camera looks down on the pot. Dirt limited to faces that point up passes, while the two
// wider coverages are reported.
TEST_F(CleanJobTest, TheContentCheckReportsDirtTheBrushCanNeverReach) {
    struct Case {
        const char* coverage;
        bool reported;
    };
    for (const Case& c : {Case{"All", true}, Case{"Covered", true}, Case{"Facing", false}}) {
        env.Write("Levels/Level1", CylinderCleanLevel(c.coverage));
        // All rounds write to the same path, so the library is cleared to make it read the new
        // text and not keep the level of the round before.
        env.library.Clear();
        const ContentErrors errors = CheckCleanJobsReachable(env.library);
        EXPECT_EQ(!errors.empty(), c.reported) << c.coverage;
        if (!errors.empty()) {
            // The error must lead to the level file and name the object, so that whoever reads it
            // can find the dirt.
            EXPECT_EQ(errors[0].file, "Levels/Level1");
            EXPECT_NE(errors[0].message.find("Pot"), std::string::npos) << errors[0].message;
        }
    }
}

}  // namespace
}  // namespace wb::test
