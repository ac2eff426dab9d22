/*
 * Plays the screwdriver job with a held finger and checks how far each screw is driven, how the
 * tool moves between screws and when the job reports completion. Screw, ScrewJob and ScrewLevel
 * build the level text. A test makes the level, starts the stage, waits with WaitUntilUsable until
 * the tool sits on a screw, then drives it with Press, ticks and Release. A step is 1/64 s and the
 * press frame itself drives nothing, and the expected times are worked out from these two facts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/jobs/assembly/screwdriver/job_screw_driver.h"
#include "game/jobs/assembly/screwdriver/pf_screw.h"
#include "game/jobs/assembly/screwdriver/pf_tool_screw_driver.h"
#include "game/jobs/assembly/screwdriver/screwdriver_job_components.h"
#include "game/jobs/framework/obstacle_rotation_by_offset.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "tests/game/jobs/assembly/drag/drag_job_fixture.h"

namespace wb::test {
namespace {

// A screw of the shipped template standing on the board at x, z, driven
// straight down; `needed` overrides its driving time.
std::string Screw(std::string_view name, float x, float z, float needed = -1) {
    std::string json = R"({"template": "Prefabs/Element/PfScrew", "name": ")" + std::string(name) +
                       R"(", "position": [)" + std::to_string(x) + ", 0.5, " + std::to_string(z) + "]";
    // The default of -1 means no override, so the template's own time applies. The limit of -0.5
    // lets 0 and small negatives such as -0.25 through as real values to test.
    if (needed >= -0.5f)
        json += R"(, "overrides": [{"type": "PfScrew", "settings": {"_neededScrewTime": )" +
                std::to_string(needed) + "}}]";
    return json + "}";
}

std::string ScrewJob(std::string_view root = "Board/Screws") {
    return R"({"type": "JobScrewDriver", "settings": {"_tool": {"object": "ScrewDriver"},
        "_targetFurniture": {"object": "Board"}, "_screwRoot": {"object": ")" +
           std::string(root) + R"("}}})";
}

// The screws go under a "Screws" node on the board, which is the path ScrewJob names by default. A
// test that edits the returned text relies on this exact wording.
std::string ScrewLevel(const std::string& screws, const std::string& job = ScrewJob()) {
    return DragLevel(R"({"name": "Screws", "children": [)" + screws + "]}",
                     R"({"template": "Prefabs/Tool/PfToolScrewDriver", "name": "ScrewDriver",
                         "position": [3, 1, 3]})",
                     {job});
}

class ScrewDriverTest : public DragJobTest {
protected:
    ScrewDriverTest() { RegisterScrewDriverJobComponents(env.world.components()); }

    JobScrewDriver& ScrewJobAt(int index = 0) const { return Job<JobScrewDriver>(index); }
    PfToolScrewDriver& Tool() const { return Get<PfToolScrewDriver>("ScrewDriver"); }
    PfScrew& ScrewAt(std::string_view name) const {
        return Get<PfScrew>("Board/Screws/" + std::string(name));
    }

    // Waits until the screwdriver sits on its connected screw, usable.
    void WaitUntilUsable() {
        // Waits at most four seconds for both conditions, since the tool has to be connected to a
        // screw as well as usable. A failed assertion here leaves this helper and not the calling
        // test, as is usual for ASSERT macros in GoogleTest.
        for (int i = 0; i < 64 * 4 && !(Tool().GetToolUsable() && Tool().ConnectedScrew()); ++i) env.Tick();
        ASSERT_TRUE(Tool().GetToolUsable());
    }
    // The finger goes down anywhere (the screwdriver does not follow it).
    void Press() {
        env.pointer.PushPress(kFinger);
        env.Tick();
    }
    void Release() {
        env.pointer.PushRelease(kFinger);
        env.Tick();
    }

    // One fixed screen point serves for all presses, because what counts is whether the finger is
    // down and not where.
    static constexpr vec2 kFinger{300, 700};
};

TEST_F(ScrewDriverTest, OnlyActiveScrewsWithAMarkerAreFoundInOrderAndHiddenUntilPrepared) {
    // "Loose" has lost its marker; "Bare" is the screw itself with its
    // marker at its own origin.
    const std::string bare = R"({"name": "Bare", "position": [0, 0.5, 2], "components": [
        {"type": "PfScrew", "settings": {"_screwFinishPosition": {"object": "Board/Screws/Bare/Marker"},
                                         "_screwRenderer": {"object": "Board/Screws/Bare/Head"}}},
        {"type": "ObstacleRotationByOffset"}],
        "children": [{"name": "Marker", "components": [{"type": "SpriteRenderer"}]},
                     {"name": "Head", "components": [{"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
                                                     {"type": "MeshRenderer"}]}]})";
    const std::string loose =
        R"({"template": "Prefabs/Element/PfScrew", "name": "Loose", "position": [2, 0.5, 0],
            "overrides": [{"type": "PfScrew", "settings": {"_screwFinishPosition": null}}]})";
    // Puts B and the inactive screw one level deeper, so the expected order A, B, Bare shows that
    // the search goes down into Group before it moves on to Group's siblings.
    MakeLevel(ScrewLevel(Screw("A", -2, 0) + R"(, {"name": "Group", "children": [)" + Screw("B", 0, 0) +
                         R"(, {"template": "Prefabs/Element/PfScrew", "name": "Off", "active": false,
                               "position": [1, 0.5, 1]}]},)" +
                         loose + "," + bare));
    JobScrewDriver& job = ScrewJobAt();
    std::vector<std::string> names;
    for (const Ref<PfScrew>& screw : job.Screws()) names.push_back(screw->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "Bare"}));
    EXPECT_EQ(job.ScrewDriver(), &Tool());
    for (const Ref<PfScrew>& screw : job.Screws()) EXPECT_FALSE(screw->gameObject().activeSelf());
    EXPECT_FALSE(ScrewAt("Loose").OnScrewHitComplete) << "a screw without its marker is no work item";
    EXPECT_TRUE(ScrewAt("Loose").gameObject().activeSelf());
    // The marker lies on the screw's own position, so the vector between them has length zero.
    // Normalising it would divide by zero, and the direction must be a plain zero vector instead.
    const vec3 direction = ScrewAt("Bare").ScrewDirection();
    EXPECT_EQ(direction, vec3(0.0f)) << "a marker at the origin gives no direction, and no NaN";
    EXPECT_EQ(ScrewAt("A").ScrewDirection(), vec3(0, -1, 0));
}

// 0.25 s of holding sinks a 0.5 s screw half way; lifting keeps the share,
// the next press carries it on, and the last frame puts it in.
TEST_F(ScrewDriverTest, AQuarterSecondHoldSinksHalfWayAndTheNextPressCarriesOn) {
    StartHost();
    MakeLevel(ScrewLevel(Screw("A", -1, 0) + "," + Screw("B", 1, 0)));
    StartStage();
    WaitUntilUsable();
    PfScrew& a = ScrewAt("A");
    ASSERT_EQ(Tool().ConnectedScrew(), &a);
    const vec3 from = a.OriginalPosition(), to = a.FinishPosition();
    EXPECT_NEAR(glm::distance(from, to), 0.45f, 1e-5f);

    Press();
    ObstacleRotationByOffset& bit = *Tool().Rotator();
    EXPECT_TRUE(bit.IsRotating());
    EXPECT_TRUE(a.Rotator()->IsRotating());
    // The press frame drives nothing (the tool runs before its handler) and
    // the release frame still does: a hold of 17 frames drives 16.
    env.Tick(15);
    EXPECT_FLOAT_EQ(a.CurrentScrewHitTime(), 15 * JobWorld::kStep);
    // The tool rides down with the screw, placed on it before each frame's drive.
    ExpectNear(Tool().transform().position(), a.transform().position() + vec3(0, 0.45f / 32, 0));
    EXPECT_EQ(ScrewJobAt().PlayTimeForCallToAction(), 0.0f) << "driving resets the idle hint";
    // The release frame adds the sixteenth step: 16/64 is 0.25 s, half of the 0.5 s needed.
    Release();
    EXPECT_FLOAT_EQ(a.CurrentScrewHitTime(), 0.25f);
    EXPECT_FLOAT_EQ(a.GetCurrentScrewStatus(), 0.5f);
    ExpectNear(a.transform().position(), glm::mix(from, to, 0.5f));
    EXPECT_FALSE(bit.IsRotating());
    EXPECT_FALSE(a.Rotator()->IsRotating());
    env.Tick(20);
    EXPECT_FLOAT_EQ(a.GetCurrentScrewStatus(), 0.5f) << "nothing drives while the finger is up";

    Press();
    // The press frame is idle again, so 15 ticks bring the total to 31/64 s, one step short. The
    // next tick makes it 32/64 = 0.5 s and finishes the screw.
    env.Tick(15);
    EXPECT_FALSE(ScrewJobAt().IsScrewFinished(&a));
    env.Tick();
    EXPECT_TRUE(ScrewJobAt().IsScrewFinished(&a));
    ExpectNear(a.transform().position(), to);
    EXPECT_EQ(Tool().ConnectedScrew(), nullptr);
    EXPECT_FALSE(a.Rotator()->IsRotating());
    EXPECT_FALSE(Tool().GetToolUsable()) << "on its way to B";
}

TEST_F(ScrewDriverTest, AtSixtyFramesASecondTheScrewIsInOnThe30thOr31stFrameClampedToOne) {
    StartHost();
    MakeLevel(ScrewLevel(Screw("A", 0, 0)));
    StartStage();
    WaitUntilUsable();
    PfScrew& a = ScrewAt("A");
    std::vector<float> told;
    // The job listens through this same callback, so its listener is kept and called after the
    // share is recorded. Otherwise the job would miss the progress.
    const auto jobListener = a.OnScrewHitting;
    a.OnScrewHitting = [&](PfScrew* s, float share) {
        told.push_back(share);
        jobListener(s, share);
    };
    int reports = 0;
    vec3 reportedAt(0.0f);
    JobScrewDriver& job = ScrewJobAt();
    const auto stageHandler = job.OnJobComplete;
    job.OnJobComplete = [&](JobBase* j, bool ok) {
        ++reports;
        EXPECT_TRUE(ok);
        stageHandler(j, ok);
    };
    env.pointer.PushPress(kFinger);
    // Ticks the world directly to choose the step length. 1/60 has no exact binary form, so thirty
    // of them may add up to just under 0.5 and need one more frame, which is why 30 and 31 are
    // both accepted.
    env.world.Tick(1.0f / 60.0f);
    int frames = 0;
    while (!job.IsScrewFinished(&a) && frames < 40) {
        env.world.Tick(1.0f / 60.0f);
        ++frames;
    }
    reportedAt = a.transform().position();
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
    // One report per driving frame and none for the press frame, which is not counted in `frames`.
    ASSERT_EQ(static_cast<int>(told.size()), frames);
    EXPECT_EQ(told.back(), 1.0f);
    EXPECT_LT(told[told.size() - 2], 1.0f);
    EXPECT_FLOAT_EQ(job.CompleteAccuracy(), 1.0f);
    ExpectNear(reportedAt, a.FinishPosition());
    env.Tick(4);
    EXPECT_EQ(reports, 1);
}

TEST_F(ScrewDriverTest, BetweenScrewsTheToolIsUnusableForItsMoveAndAFingerKeptDownDrivesNothing) {
    StartHost();
    MakeLevel(ScrewLevel(Screw("A", -1, 0) + "," + Screw("B", 1.5f, 0)));
    StartStage();
    WaitUntilUsable();
    PfScrew& a = ScrewAt("A");
    PfScrew& b = ScrewAt("B");
    Press();
    for (int i = 0; i < 64 && !ScrewJobAt().IsScrewFinished(&a); ++i) env.Tick();
    ASSERT_TRUE(ScrewJobAt().IsScrewFinished(&a));
    const double done = env.Now();
    EXPECT_FALSE(Tool().GetToolUsable());
    EXPECT_FALSE(Tool().IsScrewDriverWorking()) << "the release was delivered";
    EXPECT_FALSE(Tool().Rotator()->IsRotating());
    EXPECT_EQ(ScrewJobAt().CurrentWorkingScrew(), 1);
    // The finger stays down all the while.
    env.RunUntil(done + 0.375);
    EXPECT_FALSE(Tool().GetToolUsable());
    EXPECT_EQ(Tool().ConnectedScrew(), nullptr);
    env.RunUntil(done + 0.4 + JobWorld::kStep);
    EXPECT_TRUE(Tool().GetToolUsable()) << "usable again 0.4 s later";
    EXPECT_EQ(Tool().ConnectedScrew(), &b);
    ExpectNear(Tool().transform().position(), b.transform().position());
    env.Tick(10);
    EXPECT_EQ(b.CurrentScrewHitTime(), 0.0f) << "the held finger does not drive the next screw";
    EXPECT_FALSE(b.Rotator()->IsRotating());

    // Lifting and pressing again is what starts B. The press frame drives nothing, so the 8 ticks
    // after it give exactly 8 steps.
    Release();
    Press();
    env.Tick(8);
    EXPECT_FLOAT_EQ(b.CurrentScrewHitTime(), 8 * JobWorld::kStep);
}

TEST_F(ScrewDriverTest, AScrewThatNeedsNoTimeIsInOnItsFirstDrivingFrame) {
    StartHost();
    MakeLevel(ScrewLevel(Screw("Zero", 0, 0, 0) + "," + Screw("Minus", 1, 0, -0.25f)));
    StartStage();
    WaitUntilUsable();
    for (const char* name : {"Zero", "Minus"}) {
        PfScrew& screw = ScrewAt(name);
        ASSERT_EQ(Tool().ConnectedScrew(), &screw) << name;
        Press();
        EXPECT_FALSE(screw.IsFinished()) << name;
        env.Tick();
        EXPECT_TRUE(ScrewJobAt().IsScrewFinished(&screw)) << name;
        ExpectNear(screw.transform().position(), screw.FinishPosition());
        // With a needed time of 0 or less there is nothing to divide by, so the share stays 0 even
        // though the screw is in. Completion is read from the job and the position instead.
        EXPECT_EQ(screw.GetCurrentScrewStatus(), 0.0f) << "no share without a driving time";
        Release();
        // After Zero the tool has to travel to Minus before the next press. After Minus no screw
        // is left to connect to, so there is nothing to wait for.
        if (std::string(name) == "Zero") WaitUntilUsable();
    }
    EXPECT_FLOAT_EQ(ScrewJobAt().CompleteAccuracy(), 1.0f);
}

TEST_F(ScrewDriverTest, TheScrewRootMovesToItsMarkerWhenThePreparationBegins) {
    StartHost();
    std::string json = ScrewLevel(Screw("A", 0, 0));
    const std::string root = R"("_screwRoot": {"object": "Board/Screws"})";
    json.replace(json.find(root), root.size(), root + R"(, "_moveScrewRootTo": {"object": "Board/Marker"})");
    // A replacement of length 0 inserts the text, which puts the marker before the "Screws" node
    // as its sibling on the board. The board lies 0.1 down, so the marker's world height is -0.1
    // and screw A, 0.5 above the root, starts at 0.4.
    json.replace(json.find(R"({"name": "Screws")"), 0, R"({"name": "Marker", "position": [1.5, 0, -1]}, )");
    MakeLevel(json);
    StartStage();
    ExpectNear(ScrewJobAt().ScrewRoot()->position(), vec3(1.5f, -0.1f, -1));
    // Prepared where the root went.
    ExpectNear(ScrewAt("A").OriginalPosition(), vec3(1.5f, 0.4f, -1));
}

TEST_F(ScrewDriverTest, TheStartUpHintIsAOneSecondTouch296PixelsAboveTheScrewDriver) {
    StartHost();
    MakeLevel(ScrewLevel(Screw("A", 0, 0)));
    StartStage();
    PfUITutorialCallToAction* hint = nullptr;
    // Looks before it ticks, so the hint is examined on the frame it is first found, for at most
    // two seconds.
    for (int i = 0; i < 64 * 2 && !hint; ++i) {
        hint = env.world.FindComponent<PfUITutorialCallToAction>();
        if (!hint) env.Tick();
    }
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->iterationCount(), 1);
    EXPECT_TRUE(hint->destroyOnTouch());
    const vec2 tool = ScreenOf(Tool().transform().position());
    const vec2 hand(hint->gameObject().FindChild("MoveRoot")->transform().position());
    EXPECT_NEAR(hand.x, tool.x, 0.5f);
    EXPECT_NEAR(hand.y, tool.y + 296.0f, 0.5f);
}

TEST_F(ScrewDriverTest, AnUnwiredJobStaysInert) {
    StartHost();
    // No screws under the root, then no screwdriver: the screws stay shown.
    MakeLevel(ScrewLevel(""));
    StartStage();
    EXPECT_TRUE(ScrewJobAt().Screws().empty());
    // The level does contain a screwdriver, yet the job reports none: without screws it counts as
    // unwired and takes no tool.
    EXPECT_EQ(ScrewJobAt().ScrewDriver(), nullptr);
    for (int i = 0; i < 64 * 5; ++i) {
        env.Tick();
        ASSERT_EQ(env.world.FindComponent<PfUITutorialCallToAction>(true), nullptr) << "frame " << i;
    }
    std::string json = ScrewLevel(Screw("A", 0, 0));
    const std::string tool = R"("_tool": {"object": "ScrewDriver"})";
    // Swaps the tool reference for another key, so `_tool` is left unset while the screw root
    // stays valid. This is the second way to be unwired, and here the screws must not be hidden.
    json.replace(json.find(tool), tool.size(), R"("_emptyTool": true)");
    MakeLevel(json);
    EXPECT_EQ(ScrewJobAt().ScrewDriver(), nullptr);
    EXPECT_TRUE(ScrewAt("A").gameObject().activeSelf());
    const vec3 at = ScrewAt("A").transform().position();
    Stage().HandleReadyStage();
    Stage().HandleStartStage();
    env.Tick(64 * 3);
    ExpectNear(ScrewAt("A").transform().position(), at);
    // Written as a negated comparison, so it holds for zero, for a negative value and for NaN
    // alike.
    EXPECT_FALSE(ScrewJobAt().CompleteAccuracy() > 0);
}

}  // namespace
}  // namespace wb::test
