/*
 * Plays the grab-and-drop job with a simulated finger on a level built from JSON text. Loose, Bin
 * and GrabLevel assemble the objects, containers, hand and job, and after StartStage the tests
 * drive them through Press, HoldFrames and Release, or through Grab and CarryAndRelease. Holding
 * over an object takes the handler from InputDrag through InputGrabMotion to InputGrabObject, and
 * a release then either drops the object on a container of its id or sends it gliding back.
 * Results are read from the handler, the objects and the job's count and accuracy, often after
 * extra ticks that let a glide finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/jobs/assembly/grab/grab_job_components.h"
#include "game/jobs/assembly/grab/input_handler_grab_and_drop.h"
#include "game/jobs/assembly/grab/job_grab_and_drop.h"
#include "game/jobs/assembly/grab/pf_object_container.h"
#include "game/jobs/assembly/grab/pf_object_interactable.h"
#include "game/jobs/assembly/grab/pf_tool_grab_and_drop.h"
#include "game/jobs/framework/job_parameter.h"
#include "game/jobs/framework/pf_tool_hand_controller.h"
#include "game/ui/effect_particle_burst.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "tests/game/jobs/assembly/drag/drag_job_fixture.h"

namespace wb::test {
namespace {

// A loose box on the board at x, z with the given id.
std::string Loose(std::string_view name, float x, float z, int id = 1) {
    // The box is 0.6 high with its centre at 0.3, so it rests on the board's top at y 0. It
    // becomes a child of Objects, not of the board.
    return R"({"name": ")" + std::string(name) + R"(", "position": [)" + std::to_string(x) + ", 0.3, " +
           std::to_string(z) + R"(], "components": [
        {"type": "BoxCollider", "settings": {"size": [1, 0.6, 1]}},
        {"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
        {"type": "MeshRenderer", "settings": {"materials": ["Materials/Wood.mat"]}},
        {"type": "PfObjectInteractable", "settings": {"_id": )" +
           std::to_string(id) + "}}]}";
}

// A container on the board at x, z; `settings` adds to its own.
std::string Bin(std::string_view name, float x, float z, int id, const std::string& settings = "") {
    // The name goes into the highlight's path, so a bin must be a direct child of Board with a
    // name of its own. Markers From and To lie 1 apart along x, while Same coincides with From and
    // gives no direction.
    const std::string n(name);
    return R"({"name": ")" + n + R"(", "position": [)" + std::to_string(x) + ", 0.2, " + std::to_string(z) +
           R"(], "components": [
        {"type": "BoxCollider", "settings": {"size": [1.6, 0.4, 1.6]}},
        {"type": "PfObjectContainer", "settings": {"_id": )" +
           std::to_string(id) + R"(, "_rendererHighlight": {"object": "Board/)" + n + R"(/Light"})" +
           (settings.empty() ? "" : ", " + settings) + R"(}}],
        "children": [{"name": "Light", "components": [{"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
                                                      {"type": "MeshRenderer", "settings": {"materials": ["Materials/Wood.mat"]}}]},
                     {"name": "From", "position": [-0.5, 0.3, 0]}, {"name": "To", "position": [0.5, 0.3, 0]},
                     {"name": "Same", "position": [-0.5, 0.3, 0]}]})";
}

// The job's container is wired to Board/C1, so `bins` must contain one of that name. `extra` holds
// further job settings as bare key and value pairs, since the joining comma is added here.
std::string GrabLevel(const std::string& objects, const std::string& bins, int needed = 1,
                      const std::string& extra = "") {
    // Tilt and offset are zero, and the tests aim the hand simply by pressing at an object's
    // screen position.
    const std::string hand = R"({"name": "Hand", "components": [
        {"type": "PfToolGrabAndDrop", "settings": {"_handController": {"object": "Hand/Model"},
                                                   "simulatedDampening": -1}},
        {"type": "InputHandlerGrabAndDrop", "settings": {"simulatedTilt": [0, 0, 0], "simulatedOffset": [0, 0, 0]}}],
        "children": [{"name": "Model", "components": [{"type": "PfToolHandController"}]}]})";
    const std::string job = R"({"type": "JobGrabAndDrop", "settings": {"_tool": {"object": "Hand"},
        "_targetFurniture": {"object": "Board"}, "_rootOfGrabObject": {"object": "Objects"},
        "_container": {"object": "Board/C1"}, "_grabObjectNeeded": )" +
                            std::to_string(needed) + (extra.empty() ? "" : ", " + extra) + "}}";
    return DragLevel(bins, hand + R"(, {"name": "Objects", "children": [)" + objects + "]}", {job});
}

class GrabTest : public DragJobTest {
protected:
    // The level's JSON names these component types, so they have to be registered before MakeLevel
    // runs.
    GrabTest() { RegisterGrabJobComponents(env.world.components()); }

    JobGrabAndDrop& GrabJob() const { return Job<JobGrabAndDrop>(); }
    PfToolGrabAndDrop& Hand() const { return Get<PfToolGrabAndDrop>("Hand"); }
    InputHandlerGrabAndDrop& Handler() const { return *Hand().GrabHandler(); }
    PfObjectInteractable& ObjectAt(std::string_view name) const {
        return Get<PfObjectInteractable>("Objects/" + std::string(name));
    }
    PfObjectContainer& BinAt(std::string_view name) const {
        return Get<PfObjectContainer>("Board/" + std::string(name));
    }

    // Remembers the position, which HoldFrames and Release then reuse. It also runs one frame
    // itself, and that frame counts towards grab times.
    void Press(vec2 at) {
        finger = at;
        env.pointer.PushPress(at);
        env.Tick();
    }
    void HoldFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            env.pointer.PushMove(finger);
            env.Tick();
        }
    }
    void Release() {
        env.pointer.PushRelease(finger);
        env.Tick();
    }
    // Presses over the object and holds until the hand has it.
    void Grab(const PfObjectInteractable& object) {
        Press(ScreenOf(object.transform().position()));
        // The 64 frames are only a limit of one second: a grab needs 0.3 s, about 20 frames, once
        // the hand is on the object. If it never succeeds, the assertion below leaves only this
        // helper.
        for (int i = 0; i < 64 && Handler().Mode() != InputMode::InputGrabObject; ++i) HoldFrames(1);
        ASSERT_EQ(Handler().Mode(), InputMode::InputGrabObject);
    }
    // Carries what the hand holds over `to` in a few steps; releases there.
    void CarryAndRelease(const vec3& to) {
        // The target is projected once, before the carry. The sixth step has weight 1 and lands on
        // it, so the hand spends a frame over the target before the release.
        const vec2 from = finger, end = ScreenOf(to);
        for (int i = 1; i <= 6; ++i) {
            finger = glm::mix(from, end, i / 6.0f);
            HoldFrames(1);
        }
        Release();
    }

    vec2 finger{0.0f};
};

TEST_F(GrabTest, AGrabLeftPendingUnderItsTimeCompletesOnTheNextHold) {
    StartHost();
    MakeLevel(GrabLevel(Loose("A", -2, 0), Bin("C1", 2, 0, 1)));
    StartStage();
    PfObjectInteractable& a = ObjectAt("A");
    EXPECT_FLOAT_EQ(Handler().MaxGrabTime(), 0.3f);
    Press(ScreenOf(a.transform().position()));
    HoldFrames(1);
    ASSERT_EQ(Handler().Mode(), InputMode::InputGrabMotion) << "the hand's ray found the object";
    EXPECT_EQ(Handler().CurrentGrabObject(), &a);
    EXPECT_FALSE(a.gameObject().GetComponent<BoxCollider>()->enabled()) << "rays pass through it now";
    HoldFrames(11);  // 0.1875 s of closing in
    Release();
    EXPECT_EQ(Handler().Mode(), InputMode::InputGrabMotion) << "still pending";
    // These frames only push moves after the release, so no press is in effect and the grab time
    // stands still.
    HoldFrames(20);
    EXPECT_EQ(Handler().Mode(), InputMode::InputGrabMotion) << "nothing runs while the finger is up";
    EXPECT_FALSE(Hand().IsObjectGrabbing());

    // Anywhere: the hand keeps closing on the object it was after.
    Press(vec2(100, 100));
    // The press runs a frame of its own, which makes 12 in all, or 0.1875 s.
    EXPECT_NEAR(Handler().ElapsedGrabTime(), 12 * JobWorld::kStep, 1e-6f)
        << "11 frames before, the press's now";
    int frames = 0;
    while (Handler().Mode() == InputMode::InputGrabMotion && frames < 64) {
        HoldFrames(1);
        ++frames;
    }
    EXPECT_EQ(Handler().Mode(), InputMode::InputGrabObject);
    // 0.3 s is 19.2 frames of 1/64 s, so the grab completes on the 20th one counted: 12 so far and
    // 8 more.
    EXPECT_EQ(frames, 8) << "the remaining 0.1125 s";
    EXPECT_TRUE(Hand().IsObjectGrabbing());
    EXPECT_EQ(a.transform().parent(), &Hand().transform()) << "carried in the hand";
    EXPECT_TRUE(a.IsHalfTransparent());
    EXPECT_FLOAT_EQ(Hand().HandController()->IsGrab(), 3.0f);
}

TEST_F(GrabTest, ADropOnAContainerOfAnotherIdGlidesBackAndTheObjectCanBeGrabbedAgain) {
    StartHost();
    MakeLevel(GrabLevel(Loose("A", -2, 0), Bin("C1", 2, -2, 1) + "," + Bin("C2", 2, 2, 2)));
    StartStage();
    PfObjectInteractable& a = ObjectAt("A");
    // Taken before the grab, because this is the place the object has to return to.
    const vec3 home = a.transform().position();
    Grab(a);
    // The object has id 1 and C2 has id 2, so the drop is refused.
    CarryAndRelease(BinAt("C2").transform().position());
    EXPECT_FALSE(a.IsOnTheContainer());
    EXPECT_FALSE(a.IsHalfTransparent());
    EXPECT_FLOAT_EQ(Hand().HandController()->IsGrab(), 0.0f);
    // Parent and collider are back as soon as the finger lifts, while the position needs the glide
    // to finish: 40 ticks are 0.625 s.
    EXPECT_EQ(a.transform().parent(), a.OriginalParent());
    EXPECT_TRUE(a.gameObject().GetComponent<BoxCollider>()->enabled());
    env.Tick(40);
    ExpectNear(a.transform().position(), home);
    EXPECT_EQ(GrabJob().DroppedCount(), 0u);

    Grab(a);
    CarryAndRelease(BinAt("C1").transform().position());
    EXPECT_TRUE(a.IsOnTheContainer());
    EXPECT_FLOAT_EQ(GrabJob().CompleteAccuracy(), 1.0f);
}

TEST_F(GrabTest, AGlideBackThatOutlivesTheLevelSkipsQuietly) {
    StartHost();
    MakeLevel(GrabLevel(Loose("A", -2, 0), Bin("C1", 2, -2, 1) + "," + Bin("C2", 2, 2, 2)));
    StartStage();
    Grab(ObjectAt("A"));
    CarryAndRelease(BinAt("C2").transform().position());
    env.Tick();
    ASSERT_GT(env.tweens.activeCount(), 0u) << "on its way back";
    // The tweens belong to the environment, not to the level, so the glide is still active when
    // its object goes. The 64 ticks let it run out.
    env.world.Destroy(*root);
    env.Tick(64);
    EXPECT_EQ(env.tweens.activeCount(), 0u);
}

TEST_F(GrabTest, TheMatchingContainerLightsWhileTheObjectIsOverItAndTheDropLandsAtTheRayHit) {
    StartHost();
    // Two drops are needed, so the single one in this test leaves the job unfinished.
    MakeLevel(GrabLevel(Loose("A", -2, 0) + "," + Loose("B", -2, 2), Bin("C1", 2, 0, 1), 2));
    StartStage();
    PfObjectInteractable& a = ObjectAt("A");
    PfObjectContainer& bin = BinAt("C1");
    // A copy, because the material's own colour changes while the container is lit.
    const Color rest = bin.RendererHighlight()->material()->color;
    Grab(a);
    // Aiming off the centre tells a landing at the ray's hit point apart from one at the
    // container's middle. The steps are those of CarryAndRelease without its release, so that the
    // highlight can be looked at first.
    const vec2 from = finger, end = ScreenOf(bin.transform().position() + vec3(0.3f, 0, 0.2f));
    for (int i = 1; i <= 6; ++i) {
        finger = glm::mix(from, end, i / 6.0f);
        HoldFrames(1);
    }
    EXPECT_TRUE(bin.IsHighlight());
    EXPECT_FLOAT_EQ(bin.RendererHighlight()->material()->color.r, 1.0f);
    EXPECT_FLOAT_EQ(bin.RendererHighlight()->material()->color.a, 0.5f);
    Release();
    EXPECT_FALSE(bin.IsHighlight());
    EXPECT_FLOAT_EQ(bin.RendererHighlight()->material()->color.g, rest.g);
    env.Tick(40);
    // The hand's ray met the container's top (0.3 up, the board lying 0.1 down).
    EXPECT_NEAR(a.transform().position().y, 0.3f, 1e-3f);
    ExpectNear(a.transform().position(), Handler().CurrentContainerHitPoint(), 1e-3f);
    // The object ends up a sibling of the container, under the board.
    EXPECT_EQ(a.transform().parent(), bin.transform().parent()) << "kept beside the container";
}

TEST_F(GrabTest, WithTwoNeededTheFirstDropShowsNothingAndTheSecondCompletes) {
    StartHost();
    // The ids pair A with C1 and B with C2. The job itself is wired to C1 only, yet the drop on C2
    // counts as well.
    MakeLevel(GrabLevel(Loose("A", -2, -2) + "," + Loose("B", -2, 2, 2),
                        Bin("C1", 2, -2, 1) + "," + Bin("C2", 2, 2, 2), 2));
    StartStage();
    Grab(ObjectAt("A"));
    CarryAndRelease(BinAt("C1").transform().position());
    EXPECT_EQ(GrabJob().DroppedCount(), 1u);
    EXPECT_FALSE(GrabJob().CompleteAccuracy() > 0);
    // The frames give an effect time to appear, so its absence afterwards means something.
    env.Tick(4);
    EXPECT_EQ(env.world.FindComponent<PfEffectUnitTaskComplete>(), nullptr) << "no effect for the first drop";
    env.Tick(10);
    Grab(ObjectAt("B"));
    CarryAndRelease(BinAt("C2").transform().position());
    EXPECT_EQ(GrabJob().DroppedCount(), 2u);
    EXPECT_FLOAT_EQ(GrabJob().CompleteAccuracy(), 1.0f);
    EXPECT_NE(env.world.FindComponent<PfEffectUnitTaskComplete>(), nullptr);
}

TEST_F(GrabTest, AnObjectAlreadyDroppedDoesNotHideTheContainerFromTheNextDropAimedAtIt) {
    StartHost();
    MakeLevel(GrabLevel(Loose("A", -2, -2) + "," + Loose("B", -2, 2), Bin("C1", 2, 0, 1), 2));
    StartStage();
    const vec3 spot = BinAt("C1").transform().position();
    Grab(ObjectAt("A"));
    CarryAndRelease(spot);
    // Lets A finish its glide, so that it lies on the container at the very spot B is aimed at.
    env.Tick(40);
    ASSERT_EQ(GrabJob().DroppedCount(), 1u);
    Grab(ObjectAt("B"));
    CarryAndRelease(spot);
    EXPECT_EQ(Handler().CurrentGrabContainer(), &BinAt("C1")) << "the ray went on through A to the container";
    EXPECT_EQ(GrabJob().DroppedCount(), 2u);
    EXPECT_FLOAT_EQ(GrabJob().CompleteAccuracy(), 1.0f);
}

TEST_F(GrabTest, AFixedPositionLinesTheObjectUpFromItsMarkerAndMarkersAtOnePointGiveNoNaN) {
    StartHost();
    MakeLevel(GrabLevel(
        Loose("A", -2, -2) + "," + Loose("B", -2, 2),
        Bin("C1", 2, -2, 1, R"("_useFixedPosition": true, "_fixedPosition": {"object": "Board/C1/From"},
                                               "_fixedDirection": {"object": "Board/C1/To"})") +
            "," +
            Bin("C2", 2, 2, 1, R"("_useFixedPosition": true, "_fixedPosition": {"object": "Board/C2/From"},
                                               "_fixedDirection": {"object": "Board/C2/Same"})"),
        2));
    StartStage();
    PfObjectContainer& c1 = BinAt("C1");
    PfObjectContainer& c2 = BinAt("C2");
    ExpectNear(c1.GetFixedDirection(), vec3(1, 0, 0));
    // Normalising the zero vector between two equal markers would give NaN, so a plain zero is
    // expected here.
    EXPECT_EQ(c2.GetFixedDirection(), vec3(0.0f));
    PfObjectInteractable& a = ObjectAt("A");
    // The size comes from the mesh, not from the collider, which is only 0.6 high.
    ExpectNear(a.GetMeshSize(), vec3(1.0f));
    Grab(a);
    CarryAndRelease(c1.transform().position());
    env.Tick(40);
    // From + 1 along x, then less the mesh's minimum x (-0.5).
    const vec3 from = c1.GetFixedPosition();
    // C1 stands at x = 2 and From is 0.5 to its left, so from.x is 1.5 and the object ends at x =
    // 3.
    ExpectNear(a.transform().position(), vec3(from.x + 1.5f, from.y, from.z));
    PfObjectInteractable& b = ObjectAt("B");
    Grab(b);
    CarryAndRelease(c2.transform().position());
    env.Tick(40);
    EXPECT_TRUE(IsFinite(b.transform().position()));
    const vec3 from2 = c2.GetFixedPosition();
    // With no direction the step of one mesh size drops out, and only the correction for the
    // mesh's minimum remains: 1.5 + 0.5 = 2.
    ExpectNear(b.transform().position(), vec3(from2.x + 0.5f, from2.y, from2.z));
}

TEST_F(GrabTest, TheHandOverVariantCarriesOnlyTheHandedObjectAndCapsTheNeededDrops) {
    StartHost();
    // The gift has a mesh but no collider or grab component of its own.
    const std::string gift = R"({"name": "Gift", "position": [-2, 0.3, 2], "children": [
        {"name": "Body", "components": [{"type": "MeshFilter", "settings": {"mesh": "Meshes/Box.obj"}},
                                         {"type": "MeshRenderer", "settings": {"materials": ["Materials/Wood.mat"]}}]}]})";
    MakeLevel(
        GrabLevel(Loose("A", -2, -2, 4) + "," + gift, Bin("C1", 2, 0, 4), 3, R"("_jobParamReceiveID": 7)"));
    GameObject& handed = *root->FindChild("Objects/Gift");
    // The key matches _jobParamReceiveID in the level. The object is handed over before the stage
    // starts, and the job's list holds it straight afterwards.
    JobParameter::AddParameter(7, &handed);
    StartStage();
    JobGrabAndDrop& job = GrabJob();
    ASSERT_EQ(job.ObjectsToGrab().size(), 1u);
    PfObjectInteractable* grabbable = handed.GetComponent<PfObjectInteractable>();
    ASSERT_NE(grabbable, nullptr);
    EXPECT_EQ(job.ObjectsToGrab()[0].get(), grabbable);
    // The gift came without any id. It takes the 4 of container C1, without which the drop at the
    // end would not match.
    EXPECT_EQ(grabbable->ID(), 4) << "the container's id";
    EXPECT_EQ(job.NeededDrops(), 1u) << "three needed, one there is";
    ASSERT_NE(handed.GetComponent<BoxCollider>(), nullptr) << "a collider around its renderers";
    // A also has id 4 and would fit the container, so it is the disabled collider that keeps it
    // out of the job.
    EXPECT_FALSE(ObjectAt("A").gameObject().GetComponent<BoxCollider>()->enabled())
        << "the others cannot be picked up";

    Press(ScreenOf(ObjectAt("A").transform().position()));
    // Twice the time a grab takes, so staying in InputDrag shows that none ever began.
    HoldFrames(40);
    EXPECT_EQ(Handler().Mode(), InputMode::InputDrag);
    Release();

    Grab(*grabbable);
    CarryAndRelease(BinAt("C1").transform().position());
    EXPECT_TRUE(grabbable->IsOnTheContainer());
    EXPECT_FLOAT_EQ(job.CompleteAccuracy(), 1.0f);
}

TEST_F(GrabTest, TheHintDragsFromTheFirstObjectNotYetDroppedToTheContainerButNotWhileOneIsHeld) {
    StartHost();
    MakeLevel(GrabLevel(Loose("A", -2, -2) + "," + Loose("B", -2, 2), Bin("C1", 2, 0, 1), 2));
    StartStage();
    Grab(ObjectAt("A"));
    // Five seconds of holding, longer than the four allowed further down for the hint to appear
    // once the hand is empty.
    for (int i = 0; i < 64 * 5; ++i) {
        HoldFrames(1);
        ASSERT_EQ(env.world.FindComponent<PfUITutorialCallToAction>(), nullptr) << "frame " << i;
    }
    CarryAndRelease(BinAt("C1").transform().position());
    PfUITutorialCallToAction* hint = nullptr;
    for (int i = 0; i < 64 * 4 && !hint; ++i) {
        env.Tick();
        hint = env.world.FindComponent<PfUITutorialCallToAction>();
    }
    ASSERT_NE(hint, nullptr);
    // Dropping z leaves the hint's position in screen pixels, to be compared with B's to within
    // one pixel. A is already dropped, so B is the first object still waiting.
    const vec2 hand(hint->gameObject().FindChild("MoveRoot")->transform().position());
    EXPECT_NEAR(glm::distance(hand, ScreenOf(ObjectAt("B").transform().position())), 0.0f, 1.0f) << "from B";
}

TEST_F(GrabTest, APressOnTheInterfaceIsNotTheHands) {
    StartHost();
    MakeLevel(GrabLevel(Loose("A", -2, 0), Bin("C1", 2, 0, 1)));
    StartStage();
    PfObjectInteractable& a = ObjectAt("A");
    // The block covers 200 pixels around the very point that is pressed, and the hold is again
    // long enough for a full grab.
    Block(ScreenOf(a.transform().position()), 200);
    Press(ScreenOf(a.transform().position()));
    HoldFrames(40);
    EXPECT_FALSE(Handler().IsHandlerTouched());
    EXPECT_EQ(Handler().Mode(), InputMode::InputDrag);
    EXPECT_FALSE(Hand().IsObjectGrabbing());
}

TEST_F(GrabTest, AnUnwiredJobStaysInert) {
    StartHost();
    std::string json = GrabLevel(Loose("A", -2, 0), Bin("C1", 2, 0, 1));
    const std::string container = R"("_container": {"object": "Board/C1"})";
    // The text must match GrabLevel's wording exactly. If it did not, find would return npos and
    // replace would throw std::out_of_range.
    json.replace(json.find(container), container.size(), R"("_container": null)");
    MakeLevel(json);
    StartStage();
    EXPECT_TRUE(GrabJob().ObjectsToGrab().empty());
    // The level still names a tool, but without a container the job reports neither a tool nor
    // objects.
    EXPECT_EQ(GrabJob().GrabTool(), nullptr);
    for (int i = 0; i < 64 * 5; ++i) {
        env.Tick();
        ASSERT_EQ(env.world.FindComponent<PfUITutorialCallToAction>(true), nullptr) << "frame " << i;
    }
}

}  // namespace
}  // namespace wb::test
