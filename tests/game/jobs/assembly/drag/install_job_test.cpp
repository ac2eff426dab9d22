/*
 * Plays the drag-and-drop install job with simulated pointer input and checks where parts end up,
 * what blinks and when completion is reported. Builders assemble the level as JSON text: Part and
 * Place make the nodes, and InstallLevel nests them and points the job at them by path. A test
 * makes the level, in most cases starts the stage, moves parts with Drag and reads the live
 * components through PartAt and PlaceAt. Parts may be shuffled while the level is made, so
 * positions are read back from the components. Glides take time, hence the ticks between a drop
 * and a position check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/archive/random_generator.h"
#include "game/jobs/assembly/install/install_job_components.h"
#include "game/jobs/assembly/install/job_install_by_drag_and_drop.h"
#include "game/jobs/assembly/install/pf_installing_object_by_drag.h"
#include "game/jobs/assembly/install/pf_installing_object_target_position.h"
#include "game/jobs/assembly/install/pf_tool_install_by_drag.h"
#include "game/jobs/framework/job_content_check.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "tests/game/jobs/assembly/drag/drag_job_fixture.h"

namespace wb::test {
namespace {

// A mesh node without a collider of its own. Part uses it for the indicator and Place for the
// plate, so neither child changes the collider sizes the drag tests count on.
std::string Box(std::string_view name, std::string_view material = "Materials/Wood.mat") {
    return R"({"name": ")" + std::string(name) + R"(", "components": [
        {"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
        {"type": "MeshRenderer", "settings": {"materials": [")" +
           std::string(material) + R"("]}}]})";
}

// A loose part on the board at x, z, with its indicator.
std::string Part(std::string_view name, float x, float z, std::string_view id = "a") {
    // The name has to stay the first key, because InstallLevel cuts it out of the text by
    // position. The indicator path holds only if the part ends up under the "Parts" node that
    // InstallLevel creates.
    const std::string n(name);
    return R"({"name": ")" + n + R"(", "position": [)" + std::to_string(x) + ", 0.3, " + std::to_string(z) +
           R"(], "components": [
        {"type": "BoxCollider", "settings": {"size": [1, 0.4, 1]}}, {"type": "Rigidbody"},
        {"type": "PfInstallingObjectByDrag", "settings": {"_id": ")" +
           std::string(id) + R"(", "_indicator": {"object": "Parts/)" + n + R"(/Light"}}}],
        "children": [)" +
           Box("Light") + "]}";
}

// A place on the board at x, z; `settings` adds to its own.
std::string Place(std::string_view name, float x, float z, std::string_view id = "a",
                  const std::string& settings = "") {
    // The trigger is 1.2 wide against the part's 1, so a centred part leaves a rim of 0.1 on each
    // side. An empty `settings` adds no comma, which keeps the JSON valid; otherwise
    // `"_ignoreMaterialEffect": true` comes out as `"_id": "a", "_ignoreMaterialEffect": true`.
    const std::string n(name);
    return R"({"name": ")" + n + R"(", "position": [)" + std::to_string(x) + ", 0.15, " + std::to_string(z) +
           R"(], "components": [
        {"type": "BoxCollider", "settings": {"isTrigger": true, "size": [1.2, 0.3, 1.2]}},
        {"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
        {"type": "MeshRenderer", "settings": {"materials": ["Materials/Glass.mat"]}},
        {"type": "PfInstallingObjectTargetPosition", "settings": {"_id": ")" +
           std::string(id) + "\"" + (settings.empty() ? "" : ", " + settings) + R"(}}],
        "children": [)" +
           Box("Plate") + "]}";
}

// Joins the nodes and writes the job's two reference lists in the order given, so index i in
// `_installingObjects` is parts[i]. The lists may differ in ids or length; tests use that to build
// levels the job cannot finish. `mode` is passed on as the tool's `_installPosition`.
std::string InstallLevel(const std::vector<std::string>& parts, const std::vector<std::string>& places,
                         const std::string& mode = "TargetPosition") {
    std::string partNodes, placeNodes, partRefs, placeRefs;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        partNodes += (i ? "," : "") + parts[i];
        // The text opens with `{"name": "`, which is 10 characters, so the name starts at index 10
        // and runs to the next quote. For part P the quote is found at 11, which gives a length of
        // 1 and the reference "Parts/P".
        const std::string name = parts[i].substr(10, parts[i].find('"', 10) - 10);
        partRefs += (i ? "," : "") + std::string(R"({"object": "Parts/)") + name + "\"}";
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
        placeNodes += (i ? "," : "") + places[i];
        const std::string name = places[i].substr(10, places[i].find('"', 10) - 10);
        placeRefs += (i ? "," : "") + std::string(R"({"object": "Board/)") + name + "\"}";
    }
    const std::string tool = R"({"name": "Installer", "position": [0, 2, 0], "components": [
        {"type": "PfToolInstallByDrag", "settings": {"_pivot": {"object": "Installer/Pivot"},
                                                     "_installPosition": ")" +
                             mode + R"("}},
        {"type": "InputHandlerDragAndInstall"}], "children": [{"name": "Pivot"}]})";
    const std::string job =
        R"({"type": "JobInstallByDragAndDrop", "settings": {"_tool": {"object": "Installer"},
        "_targetFurniture": {"object": "Board"}, "_installingObjects": [)" +
        partRefs + R"(], "_installingTargets": [)" + placeRefs + "]}}";
    // Places become children of the board, while the parts stand beside it under a root of their
    // own. A place therefore sinks with the board, from 0.15 to a world height of 0.05, and a part
    // keeps its height of 0.3.
    return DragLevel(placeNodes, tool + R"(, {"name": "Parts", "children": [)" + partNodes + "]}", {job});
}

class InstallTest : public DragJobTest {
protected:
    // The component types must be registered before a level that names them is made. The fixed
    // seed makes the shuffle of the parts the same on each run.
    InstallTest() {
        RegisterInstallJobComponents(env.world.components());
        RandomGenerator::Instance().Seed(7);
    }

    JobInstallByDragAndDrop& InstallJob() const { return Job<JobInstallByDragAndDrop>(); }
    // Looks the part up by its node path and not by where it stands, since the shuffle can put P
    // where Q was written.
    PfInstallingObjectByDrag& PartAt(std::string_view name) const {
        return Get<PfInstallingObjectByDrag>("Parts/" + std::string(name));
    }
    PfInstallingObjectTargetPosition& PlaceAt(std::string_view name) const {
        return Get<PfInstallingObjectTargetPosition>("Board/" + std::string(name));
    }

    // Presses on the part, drags it in eight steps over `to` and holds there
    // a frame; `beforeRelease` runs while it is over the target.
    template <class F>
    void Drag(const PfInstallingObjectByDrag& part, const vec3& to, F&& beforeRelease) {
        // Both screen points are taken before the press. The start comes from the part's current
        // position, so the press finds it after a shuffle or an earlier glide as well.
        const vec2 from = ScreenOf(part.transform().position());
        const vec2 end = ScreenOf(to);
        env.pointer.PushPress(from);
        env.Tick();
        // Starts at 1 because the press already covered the starting point. Step 4 is half way and
        // step 8 gives a factor of exactly 1, so the last move lies on `end`. The tick after each
        // move lets the tool handle it as a frame of its own.
        for (int i = 1; i <= 8; ++i) {
            env.pointer.PushMove(glm::mix(from, end, i / 8.0f));
            env.Tick();
        }
        beforeRelease();
        // Released at the point of the last move, so the drop is decided over the same spot that
        // `beforeRelease` has just looked at.
        env.pointer.PushRelease(end);
        env.Tick();
    }
    void Drag(const PfInstallingObjectByDrag& part, const vec3& to) {
        Drag(part, to, [] {});
    }
    // Counts over everything recorded since the last haptics->Clear(), so a test compares running
    // totals: 1 after the first installation, still 1 after a refused drop, 2 after the second.
    int InstalledPulses() const {
        int n = 0;
        for (const auto& e : haptics->entries()) n += e.type == HapticType::MediumImpact ? 1 : 0;
        return n;
    }
};

TEST_F(InstallTest, EitherPartFitsEitherPlaceOfItsIdAndATakenPlaceSendsThePartBackUncelebrated) {
    // Both orders: the first part to the second place, then the first place;
    // and the other way round.
    StartHost(true);
    for (const bool crossed : {true, false}) {
        SCOPED_TRACE(crossed ? "crossed" : "straight");
        // Made anew for each order, because an installed part stays installed. The components have
        // to be fetched again after this, as the earlier references belong to the previous level.
        MakeLevel(InstallLevel({Part("P", -2, -2), Part("Q", -2, 2)}, {Place("S", 2, -2), Place("T", 2, 2)}));
        StartStage();
        JobInstallByDragAndDrop& job = InstallJob();
        PfInstallingObjectByDrag& p = PartAt("P");
        PfInstallingObjectByDrag& q = PartAt("Q");
        PfInstallingObjectTargetPosition& first = PlaceAt(crossed ? "T" : "S");
        PfInstallingObjectTargetPosition& second = PlaceAt(crossed ? "S" : "T");
        // Both places share the id "a", so P may go to either one; the pairing by list index does
        // not bind it.
        ASSERT_EQ(job.InstallableFor(&p).size(), 2u);
        haptics->Clear();

        Drag(p, first.transform().position(), [&] {
            EXPECT_TRUE(p.IsIndicatorShown()) << "over a place of its id";
            EXPECT_TRUE(first.IsBlinking());
            EXPECT_TRUE(second.IsBlinking());
        });
        EXPECT_TRUE(p.IsInstalled());
        EXPECT_TRUE(first.HasInstallingObject());
        EXPECT_FALSE(p.IsIndicatorShown());
        EXPECT_FALSE(first.IsBlinking());
        EXPECT_FALSE(second.IsBlinking());
        EXPECT_EQ(InstalledPulses(), 1);
        // The part counts as installed on the release frame, but it still has to glide to the
        // place. Its position is compared after 20 frames for that reason.
        env.Tick(20);
        ExpectNear(p.transform().position(), first.transform().position());

        // The taken place: Q goes back to where it was picked up, in silence.
        const vec3 home = q.transform().position();
        // Aimed at the place's rim, which the installed part leaves uncovered.
        const vec3 rim = first.transform().position() + vec3(0.56f, 0.1f, 0.56f);
        Drag(q, rim, [&] {
            EXPECT_FALSE(first.IsBlinking()) << "taken: it does not blink";
            EXPECT_TRUE(q.IsIndicatorShown()) << "the ray meets the taken place first";
        });
        EXPECT_FALSE(q.IsInstalled());
        EXPECT_EQ(InstalledPulses(), 1) << "no installed pulse for a drop that does not install";
        env.Tick(20);
        ExpectNear(q.transform().position(), home);
        EXPECT_TRUE(q.PartCollider()->enabled()) << "it can be picked up again";

        // A drop on the board, not on a place, sends it back too.
        Drag(q, vec3(0, 0, 0));
        EXPECT_FALSE(q.IsInstalled());
        env.Tick(20);
        ExpectNear(q.transform().position(), home);

        int reports = 0;
        double reportedAt = 0;
        // The stage's own handler is kept and called from the replacement. Without that call the
        // stage would not hear of the completion while the test counts it.
        const auto stageHandler = job.OnJobComplete;
        job.OnJobComplete = [&](JobBase* j, bool ok) {
            ++reports;
            reportedAt = env.Now();
            stageHandler(j, ok);
        };
        Drag(q, second.transform().position());
        const double dropped = env.Now();
        EXPECT_TRUE(q.IsInstalled());
        EXPECT_EQ(InstalledPulses(), 2);
        EXPECT_FLOAT_EQ(job.CompleteAccuracy(), 1.0f);
        // 64 frames are one second, enough to pass the 0.7 s delay and to show that no second
        // report follows it.
        env.Tick(64);
        EXPECT_EQ(reports, 1);
        EXPECT_NEAR(reportedAt - dropped, 0.7, 2 * JobWorld::kStep) << "0.7 s after the last drop";
    }
}

TEST_F(InstallTest, GlidesAndTheSlideInThatOutliveTheLevelSkipQuietly) {
    StartHost();
    MakeLevel(InstallLevel({Part("P", -2, 0), Part("Q", -2, 2)}, {Place("S", 2, 0), Place("T", 2, 2)}));
    env.Tick();
    Stage().HandleReadyStage();
    Stage().HandleStartStage();
    // Into the tool's slide-in, then the level goes.
    for (int i = 0; i < 64 * 4 && !Get<PfToolInstallByDrag>("Installer").gameObject().activeSelf(); ++i)
        env.Tick();
    env.Tick(4);
    ASSERT_GT(env.tweens.activeCount(), 0u);
    env.world.Destroy(*root);
    // Runs a full second without the level, so tweens and delayed calls that would have touched
    // its objects come due now.
    env.Tick(64);

    MakeLevel(InstallLevel({Part("P", -2, 0), Part("Q", -2, 2)}, {Place("S", 2, 0), Place("T", 2, 2)}));
    StartStage();
    PfInstallingObjectByDrag& p = PartAt("P");
    // The two drops start different animations, a glide back and a glide in. The level is
    // destroyed before both have had time to end, and the tween count must then fall to zero.
    Drag(p, vec3(0, 0, -3));                                 // nowhere: it glides back
    Drag(PartAt("Q"), PlaceAt("S").transform().position());  // installed: it glides in, then wobbles
    ASSERT_GT(env.tweens.activeCount(), 0u);
    env.world.Destroy(*root);
    env.Tick(64);
    EXPECT_EQ(env.tweens.activeCount(), 0u);
}

TEST_F(InstallTest, APartIsPickedUpOnlyWhenItIsTheFirstHitAndAnInstalledOneStaysPut) {
    StartHost();
    MakeLevel(InstallLevel({Part("P", -2, 0)}, {Place("S", 2, 0)}));
    StartStage();
    PfInstallingObjectByDrag& p = PartAt("P");
    PfInstallingObjectTargetPosition& s = PlaceAt("S");
    Drag(p, s.transform().position());
    ASSERT_TRUE(p.IsInstalled());
    // Waits out the glide, so that `installed` is the resting position and the second drag begins
    // with a press on the part where it now lies.
    env.Tick(40);
    const vec3 installed = p.transform().position();
    Drag(p, vec3(-3, 0, -3));
    env.Tick(40);
    ExpectNear(p.transform().position(), installed);
}

TEST_F(InstallTest, AReleaseOverTheInterfaceStillDrops) {
    StartHost();
    MakeLevel(InstallLevel({Part("P", -2, 0), Part("Q", -2, 2)}, {Place("S", 2, 0), Place("T", 2, 2)}));
    StartStage();
    PfInstallingObjectByDrag& p = PartAt("P");
    PfInstallingObjectTargetPosition& s = PlaceAt("S");
    // Covers the target and not the part, so the press still reaches the part while the release
    // lands on the blocked area.
    Block(ScreenOf(s.transform().position()), 120);
    Drag(p, s.transform().position());
    EXPECT_TRUE(p.IsInstalled());
    EXPECT_TRUE(s.HasInstallingObject());
}

TEST_F(InstallTest, HitPositionPutsThePartWhereTheRayMetThePlace) {
    StartHost();
    MakeLevel(InstallLevel({Part("P", -2, 0)}, {Place("S", 2, 0)}, "HitPosition"));
    StartStage();
    PfInstallingObjectByDrag& p = PartAt("P");
    // Off the place's centre at x 2, z 0 but inside its half width of 0.6, so the two install
    // positions give clearly different results.
    const vec3 aim(2.3f, 0.3f, 0.2f);
    Drag(p, aim);
    ASSERT_TRUE(p.IsInstalled());
    env.Tick(40);
    // Where the camera's ray through the aim meets the trigger's top face
    // (the board lies 0.1 down, so the face is at 0.2).
    const vec3 eye(0, 10, 0);
    // Stretches the ray from the eye down to height 0.2: 9.8 / 9.7 is about 1.0103, which takes
    // the aim to roughly (2.324, 0.2, 0.202). That is about 0.41 from the place's centre, well
    // over the 0.2 asked for below.
    const vec3 onFace = eye + (aim - eye) * ((10 - 0.2f) / (10 - 0.3f));
    ExpectNear(p.transform().position(), onFace, 1e-3f);
    EXPECT_GT(glm::distance(onFace, PlaceAt("S").transform().position()), 0.2f) << "not the place's centre";
}

TEST_F(InstallTest, PlacesBlinkOnTheirOwnMaterialsSavingTheExcludedSubtreeUnlessTheyIgnoreTheEffect) {
    StartHost();
    MakeLevel(InstallLevel(
        {Part("P", -2, -2), Part("Q", -2, 2)},
        {Place("S", 2, -2, "a", R"("_excludeFromApplyMaterialRoot": {"object": "Board/S/Plate"})"),
         Place("T", 2, 2, "a", R"("_ignoreMaterialEffect": true)")}));
    StartStage();
    PfInstallingObjectTargetPosition& s = PlaceAt("S");
    PfInstallingObjectTargetPosition& t = PlaceAt("T");
    // A place has two renderers, its own and the plate's. S excludes the plate and keeps one; T
    // still lists both, because ignoring the effect does not shorten the list.
    ASSERT_EQ(s.BlinkingRenderers().size(), 1u) << "the plate is left out";
    EXPECT_EQ(t.BlinkingRenderers().size(), 2u);
    MeshRenderer& plateOfS = Get<MeshRenderer>("Board/S/Plate");
    MeshRenderer& ownOfT = Get<MeshRenderer>("Board/T");
    const Color tColor = ownOfT.sharedMaterial()->color;
    const Color plateColor = plateOfS.sharedMaterial()->color;
    MeshRenderer& ownOfS = *s.BlinkingRenderers().front();
    EXPECT_FLOAT_EQ(ownOfS.material()->color.a, 0.0f) << "resting: fully transparent green";

    PfInstallingObjectByDrag& p = PartAt("P");
    float highest = 0;
    Drag(p, vec3(0, 0, 0), [&] {
        // Holds for 32 frames, half a second, over bare board between the places. The alpha rises
        // and falls, so the highest value seen is kept and the result does not hang on the frame
        // at which the blink peaks.
        for (int i = 0; i < 32; ++i) {
            env.pointer.PushMove(ScreenOf(vec3(0, 0, 0)));
            env.Tick();
            highest = std::max(highest, ownOfS.material()->color.a);
        }
    });
    EXPECT_NEAR(highest, 0.5f, 0.05f) << "up to the target colour in 0.5 s";
    EXPECT_FLOAT_EQ(ownOfS.material()->color.a, 0.0f) << "back at rest after the drop";
    EXPECT_FALSE(plateOfS.isInstance(0)) << "the excluded plate keeps its shared material";
    EXPECT_EQ(plateOfS.sharedMaterial()->color.r, plateColor.r);
    EXPECT_FALSE(ownOfT.isInstance(0)) << "the ignoring place never changes";
    EXPECT_EQ(ownOfT.sharedMaterial()->color.a, tColor.a);
}

TEST_F(InstallTest, TheShuffleLeavesOnePartWhereItWasAndPutsTwoInEitherOrder) {
    MakeLevel(InstallLevel({Part("P", -2, 0)}, {Place("S", 2, 0)}));
    ExpectNear(PartAt("P").transform().position(), vec3(-2, 0.3f, 0));
    bool swapped = false, kept = false;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        // Seeded before the level is made, because the shuffle has already moved the parts when
        // MakeLevel returns.
        RandomGenerator::Instance().Seed(seed);
        MakeLevel(InstallLevel({Part("P", -2, 0), Part("Q", -2, 2)}, {Place("S", 2, 0), Place("T", 2, 2)}));
        const vec3 p = PartAt("P").transform().position();
        const bool pAtHome = glm::distance(p, vec3(-2, 0.3f, 0)) < 1e-4f;
        EXPECT_TRUE(pAtHome || glm::distance(p, vec3(-2, 0.3f, 2)) < 1e-4f);
        (pAtHome ? kept : swapped) = true;
        // Sorting removes the drawn order and leaves the indices themselves, so {0, 1} proves that
        // none is missing or doubled. The flags after the loop need both orders to turn up within
        // the 12 seeds.
        std::vector<std::int32_t> order = InstallJob().ShuffledIndex();
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::vector<std::int32_t>{0, 1}));
    }
    EXPECT_TRUE(swapped);
    EXPECT_TRUE(kept);
}

TEST_F(InstallTest, FewerPlacesThanPartsOfAnIdIsAContentProblemAndAPartWithoutPlacesHasNone) {
    // Q has id "b" and no place carries it, while "a" has two places for one part. Spare places
    // are no problem, so one entry is expected, and it names "b".
    MakeLevel(InstallLevel({Part("P", -2, 0), Part("Q", -2, 2, "b")}, {Place("S", 2, 0), Place("T", 2, 2)}));
    const std::vector<std::string> problems = InstallJob().ContentProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("\"b\""), std::string::npos) << problems[0];
    EXPECT_TRUE(InstallJob().InstallableFor(&PartAt("Q")).empty());
    EXPECT_EQ(InstallJob().InstallableFor(&PartAt("P")).size(), 2u);
    // Now two parts share "a" but only S has that id. The place with "b" has no part, which adds
    // no second problem.
    MakeLevel(InstallLevel({Part("P", -2, 0), Part("Q", -2, 2)}, {Place("S", 2, 0), Place("T", 2, 2, "b")}));
    EXPECT_EQ(InstallJob().ContentProblems().size(), 1u);
    MakeLevel(InstallLevel({Part("P", -2, 0), Part("Q", -2, 2)}, {Place("S", 2, 0), Place("T", 2, 2)}));
    EXPECT_TRUE(InstallJob().ContentProblems().empty());
}

TEST_F(InstallTest, TheContentCheckNamesALevelWhoseInstallJobCanNeverComplete) {
    // The fixture's world ships Levels/Level1 to 3 as empty levels.
    env.Write("Levels/Level2",
              InstallLevel({Part("P", -2, 0), Part("Q", -2, 2, "b")}, {Place("S", 2, 0), Place("T", 2, 2)}));
    // Level3 holds a matching set of parts and places, so the single error below also shows that a
    // job that can be completed is not reported.
    env.Write("Levels/Level3",
              InstallLevel({Part("P", -2, 0), Part("Q", -2, 2)}, {Place("S", 2, 0), Place("T", 2, 2)}));
    const ContentErrors errors = CheckJobContent(env.library);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "Levels/Level2");
    EXPECT_EQ(errors[0].pointer, "/children/3/components/0") << "the job's component";
    EXPECT_NE(errors[0].message.find("can never complete"), std::string::npos) << errors[0].message;
}

TEST_F(InstallTest, APartWithoutAPlaceOfItsIdGoesBackAndTheJobStaysOpen) {
    StartHost();
    MakeLevel(InstallLevel({Part("P", -2, 0), Part("Q", -2, 2, "b")}, {Place("S", 2, 0), Place("T", 2, 2)}));
    StartStage();
    PfInstallingObjectByDrag& q = PartAt("Q");
    // Read after the stage has started, since the shuffle may have exchanged P and Q; home is
    // where Q stands now, not where the level text put it.
    const vec3 home = q.transform().position();
    Drag(q, PlaceAt("T").transform().position(), [&] { EXPECT_FALSE(q.IsIndicatorShown()); });
    EXPECT_FALSE(q.IsInstalled());
    env.Tick(30);
    ExpectNear(q.transform().position(), home);
}

TEST_F(InstallTest, UnwiredJobsStayInertAndTakeNoHint) {
    StartHost();
    // Lists of different lengths.
    std::string json = InstallLevel({Part("P", -2, 0)}, {Place("S", 2, 0)});
    // Has to match the text InstallLevel writes, character for character. If it does not, find
    // returns npos and replace throws std::out_of_range. The swap leaves one part against two
    // targets.
    const std::string targets = R"("_installingTargets": [{"object": "Board/S"}])";
    json.replace(json.find(targets), targets.size(),
                 R"("_installingTargets": [{"object": "Board/S"}, {"object": "Board/S"}])");
    MakeLevel(json);
    StartStage();
    EXPECT_EQ(InstallJob().InstallTool(), nullptr);
    EXPECT_TRUE(PartAt("P").gameObject().activeSelf()) << "not hidden by an unwired job";
    // Checked on each of 320 frames, five seconds in all, so a hint that showed only briefly would
    // be caught too.
    for (int i = 0; i < 64 * 5; ++i) {
        env.Tick();
        ASSERT_EQ(env.world.FindComponent<PfUITutorialCallToAction>(true), nullptr) << "frame " << i;
    }
    Drag(PartAt("P"), PlaceAt("S").transform().position());
    EXPECT_FALSE(PartAt("P").IsInstalled());
}

TEST_F(InstallTest, TheHintDragsFromTheNextPartToAFreePlaceOfItsId) {
    StartHost();
    MakeLevel(InstallLevel({Part("P", -2, -2), Part("Q", -2, 2)}, {Place("S", 2, -2), Place("T", 2, 2)}));
    StartStage();
    PfUITutorialCallToAction* hint = nullptr;
    // Searches before it ticks, so the loop ends on the frame in which the hint is first found.
    // The hand is then still at the start of its movement, where the check below expects it.
    for (int i = 0; i < 64 * 2 && !hint; ++i) {
        hint = env.world.FindComponent<PfUITutorialCallToAction>();
        if (!hint) env.Tick();
    }
    ASSERT_NE(hint, nullptr);
    // The hint begins with the first index of the shuffled order, which need not be part 0, so the
    // expected part is looked up through that order.
    const std::size_t first = static_cast<std::size_t>(InstallJob().ShuffledIndex().front());
    const PfInstallingObjectByDrag& part = *InstallJob().InstallingObjects()[first];
    const vec2 hand(hint->gameObject().FindChild("MoveRoot")->transform().position());
    EXPECT_NEAR(glm::distance(hand, ScreenOf(part.transform().position())), 0.0f, 1.0f);
}

}  // namespace
}  // namespace wb::test
