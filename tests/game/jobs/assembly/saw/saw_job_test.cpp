// The saw-and-assembly job through the scripted pointer: boards ride to the
// blade, a long enough press cuts, the piece flies into its part's place, an
// uncut board is replaced, and releases the saw did not press never cut.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/input/pointer.h"
#include "engine/paint/paintable.h"
#include "engine/paint/register_paint_components.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/flow_components.h"
#include "game/flow/stage_base.h"
#include "game/geometry/geometry_components.h"
#include "game/jobs/assembly/saw/job_saw_and_assembly.h"
#include "game/jobs/assembly/saw/pf_object_assembly.h"
#include "game/jobs/assembly/saw/pf_tool_table_saw.h"
#include "game/jobs/assembly/saw/saw_components.h"
#include "game/ui/pf_ui_button_finish.h"
#include "game/ui/pool_access.h"
#include "tests/game/jobs/framework/job_world.h"

namespace wb::test {
namespace {

// One table row: the cuts of a whole job and the accuracy they must add up to after averaging and
// boosting.
struct BoostCase {
    std::vector<std::pair<float, float>> cuts;  // (part length, cut length)
    float expected;
};

class SawAccuracyTest : public ::testing::TestWithParam<BoostCase> {};

// The expected values are written to four decimals, 0.974675 as 0.9747 for instance, so the
// tolerance is half a unit of the last digit.
TEST_P(SawAccuracyTest, EachCutScoresByItsErrorAndTheMeanIsBoosted) {
    EXPECT_NEAR(JobSawAndAssembly::AccuracyOfCuts(GetParam().cuts), GetParam().expected, 5e-5f);
}

// The raw scores in these rows fit 1 - error / 0.999: an error of 0.5 gives 0.4995 and one of
// 0.6993 gives 0.3. The factor is applied to the mean and not to single cuts, as the first row
// shows. An error of 1.7 must stop at 0 instead of going negative, and an empty list must give 0,
// since a mean over no cuts would otherwise divide by zero.
INSTANTIATE_TEST_SUITE_P(Cuts, SawAccuracyTest,
                         ::testing::Values(BoostCase{{{1.0f, 1.0f}, {1.0f, 0.5f}},
                                                     0.9747f},  // 1 and 0.4995: 0.74975 x 1.3
                                           BoostCase{{{1.0f, 1.04995f}}, 0.9975f},  // 0.95 x 1.05
                                           BoostCase{{{1.0f, 1.6993f}}, 0.45f},     // 0.3 x 1.5
                                           BoostCase{{{1.0f, 0.2008f}}, 0.3f},      // 0.2 x 1.5
                                           BoostCase{{{0.8f, 2.5f}}, 0.0f},  // a whole unit off or more
                                           BoostCase{{}, 0.0f}));

// The samples show the factors 1.05 at 0.95, 1.5 at 0.3, 1.3 at 0.74975 and 1.1 at 0.8. A perfect
// mean stays at 1, although 1.05 would carry it past the top of the range.
TEST(SawBoost, FollowsTheFourBands) {
    EXPECT_NEAR(JobSawAndAssembly::BoostAccuracy(0.95f), 0.9975f, 1e-6f);
    EXPECT_NEAR(JobSawAndAssembly::BoostAccuracy(0.3f), 0.45f, 1e-6f);
    EXPECT_NEAR(JobSawAndAssembly::BoostAccuracy(0.74975f), 0.974675f, 1e-6f);
    EXPECT_NEAR(JobSawAndAssembly::BoostAccuracy(0.8f), 0.88f, 1e-6f);
    EXPECT_FLOAT_EQ(JobSawAndAssembly::BoostAccuracy(1.0f), 1.0f);
}

// Two missing parts of different lengths under a root, the shipped saw at the
// origin, one saw job and a stage.
std::string SawLevel(const std::string& jobSettings = "") {
    // The x scales 1.0 and 0.6 are the lengths the cutting tests expect back. jobSettings is
    // pasted straight after the last setting of the job, so a non-empty value has to begin with a
    // comma.
    return R"({"name": "Level", "children": [
        {"name": "Shelf", "position": [6, 0, 0], "components": [{"type": "PfFurnitureBase"}], "children": [
            {"name": "Parts", "components": [{"type": "PfObjectAssembly", "settings": {"_isRoot": true}}], "children": [
                {"name": "Long", "position": [0, 1.5, 0], "scale": [1.0, 0.08, 0.4], "components": [
                    {"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
                    {"type": "MeshRenderer", "settings": {"materials": ["Materials/Furniture/AssemblyTarget.mat"]}},
                    {"type": "PfObjectAssembly"}, {"type": "ShatterUvMapper"}]},
                {"name": "Short", "position": [0, 0.8, 0], "scale": [0.6, 0.08, 0.4], "components": [
                    {"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
                    {"type": "MeshRenderer", "settings": {"materials": ["Materials/Furniture/AssemblyTarget.mat"]}},
                    {"type": "PfObjectAssembly"}, {"type": "ShatterUvMapper"}]}]}]},
        {"template": "Prefabs/Tool/PfToolTableSaw", "name": "Saw"},
        {"name": "Job", "components": [{"type": "JobSawAndAssembly", "settings": {
            "_tool": {"object": "Saw"}, "_rootAssembly": {"object": "Shelf/Parts"},
            "_ingredientMaterial": "Materials/Furniture/WoodPine.mat")" +
           jobSettings + R"(}}]},
        {"name": "Stage", "components": [{"type": "StageBase", "settings": {"_jobList": [{"object": "Job"}]}}]}]})";
}

class SawTest : public ::testing::Test {
protected:
    SawTest() {
        std::filesystem::copy(std::filesystem::path(WB_CONTENT_DIR) / "Textures",
                              env.content.path() / "Textures", std::filesystem::copy_options::recursive);
        // Registration comes before any level is instantiated because the level text names its
        // components by type. The paint components are needed for the test that makes pieces
        // paintable.
        ComponentRegistry& registry = env.world.components();
        RegisterFlowComponents(registry);
        RegisterGeometryComponents(registry);
        RegisterSawComponents(registry);
        RegisterPaintComponents(registry);
        env.AddMainCamera(vec3(0, 5, -4), vec3(0, 1, 0));
    }

    // Leaves the level with its job started and a board on the way. A failed ASSERT in here
    // returns from this helper only, so the calling test goes on.
    void StartJob(const std::string& json = SawLevel()) {
        env.StartHost();
        env.Write("Levels/Saw", json);
        root = env.library.Instantiate("Levels/Saw");
        ASSERT_NE(root, nullptr);
        env.Tick();
        Stage().HandleReadyStage();
        Stage().HandleStartStage();
        // The stage takes a while to start its job. The bound of 400 ticks, 6.25 s at 64 ticks a
        // second, turns a job that never starts into a failure instead of a hang.
        for (int i = 0; i < 400 && !Job().JobStarted(); ++i) env.Tick();
        ASSERT_TRUE(Job().JobStarted());
    }
    // These accessors look objects up by the names written in SawLevel and dereference the result
    // unchecked, so they are valid only after StartJob has set root, and a renamed object has to
    // be renamed here too.
    JobSawAndAssembly& Job() const { return *root->FindChild("Job")->GetComponent<JobSawAndAssembly>(); }
    StageBase& Stage() const { return *root->FindChild("Stage")->GetComponent<StageBase>(); }
    PfToolTableSaw& Saw() const { return *root->FindChild("Saw")->GetComponent<PfToolTableSaw>(); }
    PfObjectAssembly& Part(const char* name) const {
        return *root->FindChild(std::string("Shelf/Parts/") + name)->GetComponent<PfObjectAssembly>();
    }

    // The board's guide line ahead of the blade, along the plane's normal.
    float GuideDistance() const {
        vec3 line;
        const PfObjectAssembly* board = Saw().CurrentWorkingIngredient();
        // With no board or no guide line the distance is made huge, so that RideToTheBlade's test
        // for a small distance fails and it keeps waiting.
        if (!board || !board->GuideLinePosition(line)) return 1e9f;
        // The sign matters: positive while the line has still to reach the blade, negative once it
        // has passed.
        return glm::dot(line - Saw().SplitPoint(), Saw().SplitNormal());
    }
    // Ticks until the board has carried its guide line onto the blade.
    void RideToTheBlade() {
        // Waits up to 10 s. The margin of 0.012 is slightly more than 0.7 / 64 = 0.0109, the
        // one-frame overshoot allowed in the passed-board test, so the ride ends about one frame
        // short of the exact line.
        for (int i = 0; i < 64 * 10 && !(Saw().IsMovingIngredient() && GuideDistance() <= 0.012f); ++i)
            env.Tick();
        ASSERT_TRUE(Saw().IsMovingIngredient());
    }
    // Down for `frames` frames of the fixed step (the press frame not
    // counted), then up: the saw has timed frames / 64 s at the release.
    void Hold(int frames, vec2 at = vec2(540, 1100)) {
        // Runs frames + 1 ticks in total: the untimed press frame, frames - 1 ticks of holding and
        // the release frame. Hold(32) therefore times exactly 32 / 64 = 0.5 s.
        env.pointer.PushPress(at);
        env.Tick();
        for (int i = 1; i < frames; ++i) env.Tick();
        env.pointer.PushRelease(at);
        env.Tick();
    }

    JobWorld env;
    // Owned by the world and null until StartJob has run.
    GameObject* root = nullptr;
};

TEST_F(SawTest, APressOf049SecondsDoesNotCutAndOneOf05SecondsDoes) {
    StartJob();
    RideToTheBlade();
    PfObjectAssembly* board = Saw().CurrentWorkingIngredient();
    // 31 / 64 = 0.484 is the longest hold below the limit that whole frames can give, and one
    // frame more lands on 0.5 exactly, so the pair shows that the limit itself already cuts.
    Hold(31);  // 0.484 s
    EXPECT_NEAR(Saw().ElapsedSawing(), 31.0f / 64, 1e-6f);
    EXPECT_EQ(Job().FinishedCount(), 0u);
    EXPECT_EQ(Saw().CurrentWorkingIngredient(), board);
    EXPECT_TRUE(Saw().IsMovingIngredient()) << "a press too short lets the board move on";
    // Keeps the first release and the second press in separate frames.
    env.Tick();
    Hold(32);  // 0.5 s
    EXPECT_NEAR(Saw().ElapsedSawing(), 0.5f, 1e-6f);
    env.Tick(2);
    EXPECT_EQ(Job().FinishedCount(), 1u);
    // The board rides on between the two presses, so the cut may miss by more than the 0.03
    // allowed where the first press cuts.
    EXPECT_NEAR(Job().FinishedLength(&Part("Long")), 1.0f, 0.05f);
}

TEST_F(SawTest, TwoPartsOfDifferentLengthsAreCutAndFlyIntoPlace) {
    StartJob();
    // The order matters: the job lays the board for Long first and the one for Short after it.
    for (const char* name : {"Long", "Short"}) {
        RideToTheBlade();
        Hold(36);
        // FinishedLength is negative as long as the part has no piece.
        for (int i = 0; i < 64 && Job().FinishedLength(&Part(name)) < 0; ++i) env.Tick();
        ASSERT_GE(Job().FinishedLength(&Part(name)), 0) << name;
        EXPECT_EQ(Saw().CurrentWorkingIngredient(), nullptr) << "the saw lets go of a cut board";
        EXPECT_FALSE(Saw().IsMovingIngredient());
        // Presses between boards do nothing.
        Hold(40);
        EXPECT_EQ(Job().FinishedCount(), std::string(name) == "Long" ? 1u : 2u);
    }
    // Gives the last piece time to fly home, after which both placeholder parts are expected to be
    // hidden and the stage to count the job as finished.
    env.RunUntil(env.Now() + 1.5);
    EXPECT_NEAR(Job().FinishedLength(&Part("Long")), 1.0f, 0.03f);
    EXPECT_NEAR(Job().FinishedLength(&Part("Short")), 0.6f, 0.03f);
    EXPECT_FALSE(Part("Long").gameObject().activeSelf());
    EXPECT_FALSE(Part("Short").gameObject().activeSelf());
    EXPECT_GT(Job().CompleteAccuracy(), 0.97f);
    EXPECT_TRUE(Stage().IsJobFinished(&Job()));
}

TEST_F(SawTest, ABoardNeverCutIsReplacedAndATapJustAfterItPassedLaysNoSecondOne) {
    StartJob();
    PfObjectAssembly* first = Saw().CurrentWorkingIngredient();
    ASSERT_NE(first, nullptr);
    const float length = first->GetMeshLength();
    EXPECT_NEAR(length, 2.0f, 1e-4f) << "a board twice its part's length";
    // The Ref turns false once the board is destroyed, while the raw pointer would dangle.
    const Ref<PfObjectAssembly> firstRef(first);
    for (int i = 0; i < 64 * 10 && Saw().CurrentWorkingIngredient(); ++i) env.Tick();
    // The saw drops a board after its length plus one unit has gone by, here 2 + 1 = 3. The check
    // runs once a frame, so it may overshoot by one frame's ride.
    EXPECT_NEAR(Saw().IngredientPassedLength(), length + 1, 0.7f / 64 + 1e-4f);
    EXPECT_EQ(Job().BoardsLaid(), 1);
    // Both taps fall in the gap before the replacement is laid. If a tap ordered a board of its
    // own, the count would reach 3.
    Hold(2);
    Hold(2);
    env.RunUntil(env.Now() + 0.6);
    EXPECT_EQ(Job().BoardsLaid(), 2);
    EXPECT_FALSE(firstRef) << "the passed board is flung off and goes";
    ASSERT_NE(Saw().CurrentWorkingIngredient(), nullptr);
    // At 0.7 units a second the second board needs over 4 s to pass, so no third one is due within
    // these 2 s.
    env.RunUntil(env.Now() + 2);
    EXPECT_EQ(Job().BoardsLaid(), 2);
}

TEST_F(SawTest, AReleaseBecauseTheJobEndedNeverCuts) {
    StartJob();
    RideToTheBlade();
    env.pointer.PushPress(vec2(540, 1100));
    // One press frame and 39 timed ones make 0.61 s, so an ordinary release here would cut. The
    // press ends through SetToolUsable alone, as no release is ever pushed.
    env.Tick(40);
    Saw().SetToolUsable(false);
    env.Tick(3);
    EXPECT_EQ(Job().FinishedCount(), 0u);
    EXPECT_NE(Saw().CurrentWorkingIngredient(), nullptr);
    EXPECT_FALSE(Saw().IsPressed());
}

TEST_F(SawTest, AReleaseWhosePressLandedOnTheInterfaceOnlyStopsTheBlade) {
    StartJob();
    auto* button = GameObjectPool()->PopupUIButtonFinish<PfUIButtonFinish>(nullptr);
    ASSERT_NE(button, nullptr);
    env.Tick();
    const vec2 onButton = button->button()->gameObject().GetComponent<RectTransform>()->screenRect().center();
    // A short press early on: the saw's timer keeps running after it.
    for (int i = 0; i < 64 && !Saw().IsMovingIngredient(); ++i) env.Tick();
    // 8 / 64 = 0.125 s is too short to cut, but it sets the timer going.
    Hold(8);
    RideToTheBlade();
    // Without this the test would prove nothing: the elapsed time must already be enough for a
    // cut, so that only the place of the next press can prevent it.
    ASSERT_GT(Saw().ElapsedSawing(), 0.5f);
    Hold(2, onButton);
    EXPECT_EQ(Job().FinishedCount(), 0u);
    EXPECT_TRUE(Saw().IsMovingIngredient());
}

TEST_F(SawTest, ABoardGoneBeforeItsDelayedStartIsSkippedQuietly) {
    StartJob();
    PfObjectAssembly* board = Saw().CurrentWorkingIngredient();
    ASSERT_NE(board, nullptr);
    // The board has been laid but has not begun to move, so the delayed start finds it gone. The
    // second that follows covers that delay.
    env.world.Destroy(board->gameObject());
    env.RunUntil(env.Now() + 1);
    EXPECT_EQ(Saw().CurrentWorkingIngredient(), nullptr);
    EXPECT_FALSE(Saw().IsMovingIngredient());
}

TEST_F(SawTest, WithPaintableSawedObjectsEachPlacedPieceIsReadyForAPaintJob) {
    StartJob(SawLevel(R"(, "_makeSawedObjectPaintable": true)"));
    RideToTheBlade();
    Hold(36);
    for (int i = 0; i < 64 && Job().FinishedCount() == 0; ++i) env.Tick();
    ASSERT_EQ(Job().FinishedCount(), 1u);
    PfObjectAssembly* piece = nullptr;
    // The level's own parts sit under the shelf as well, so IsIngredient is what tells the cut
    // piece from them.
    for (PfObjectAssembly* p : root->FindChild("Shelf")->GetComponentsInChildren<PfObjectAssembly>())
        if (p->IsIngredient()) piece = p;
    ASSERT_NE(piece, nullptr) << "the piece flies into the furniture";
    EXPECT_NE(piece->gameObject().GetComponent<Paintable>(), nullptr);
    EXPECT_EQ(piece->gameObject().tag(), "TagColliderForInputDetect");
}

TEST_F(SawTest, AJobWithoutABoardMaterialStaysInert) {
    std::string json = SawLevel();
    const std::string material = R"("_ingredientMaterial": "Materials/Furniture/WoodPine.mat")";
    // Another setting takes the place of the material so that the commas around it stay valid. If
    // the text in SawLevel changes, find returns npos and replace throws instead of testing the
    // wrong level.
    json.replace(json.find(material), material.size(), R"("_makeSawedObjectPaintable": false)");
    // StartJob still asserts that the job starts: inert means that it never takes hold of the saw,
    // which is why the saw's finish callback is empty below.
    StartJob(json);
    env.Tick(64);
    EXPECT_EQ(Job().ToolTableSaw(), nullptr);
    EXPECT_EQ(Job().BoardsLaid(), 0);
    EXPECT_FALSE(Saw().OnIngredientSawingFinished);
}

}  // namespace
}  // namespace wb::test
