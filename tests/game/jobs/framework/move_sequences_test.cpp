/*
 * Runs the moves, rotations and switches attached to a job's prepare and finish halves, and checks
 * both where objects end up and how long the job waits for them. A test composes a level as JSON,
 * Start hooks up the journal and lets a stage begin the job, and the world is then run to chosen
 * times after that start. The journal's two prepare entries give the length of the wait, while the
 * transforms show the movement itself. The two are checked apart because some movements outlast
 * the half that began them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "game/jobs/framework/job_handle_event_base.h"
#include "tests/game/jobs/framework/level_fixture.h"

namespace wb::test {
namespace {

// A level with a drawer and one tool-less job whose move components are given.
std::string JobWithMoves(const std::string& moveComponents) {
    // `moveComponents` is pasted right behind the RecordingJob, so it has to start with a comma.
    // The expected positions in the tests build on the places given here: Drawer (0, 1, 0), Lid
    // (5, 0, 0) and Peg (0, 0, 5).
    return R"({"name": "Level", "children": [
        {"name": "Drawer", "position": [0, 1, 0]},
        {"name": "Lid", "position": [5, 0, 0]},
        {"name": "Peg", "position": [0, 0, 5]},
        {"name": "Nails", "components": [
            {"type": "RecordingJob", "settings": {"_emptyTool": true, "_showCTAAtStart": false}})" +
           moveComponents + "]}]}";
}

// One entry of a list of moves. `rest` holds the remaining keys without outer braces, and it must
// not be empty, because a comma is written before it.
std::string Move(const std::string& object, float duration, float delay, const std::string& rest) {
    return R"({"moveObject": {"_object": {"object": ")" + object + R"("}}, "moveDuration": )" +
           std::to_string(duration) + R"(, "moveDelay": )" + std::to_string(delay) + ", " + rest + "}";
}

class MoveSequences : public LevelTest {
protected:
    // Drives the level's job to its start; returns the time its prepare
    // halves began.
    double Start(GameObject& level) {
        // Job sets the journal pointer, so it has to come before Drive: the stage begins the job
        // inside that call, and the entry read below is written without a tick.
        job = &Job(level, "Nails");
        Drive({job});
        return journal.TimeOf("job0:before prepare done");
    }
    // Has a meaning only once the prepare half has ended, so run the world past that point first.
    // The names fit a level whose first driven job is the one of interest.
    double PrepareTook() const {
        return journal.TimeOf("job0:after prepare done") - journal.TimeOf("job0:before prepare done");
    }

    RecordingJob* job = nullptr;
};

TEST_F(MoveSequences, TheHalfWaitsForTheLongestMoveWithItsDelayOrRotationWithoutIt) {
    GameObject& level = MakeLevel(JobWithMoves(
        R"(, {"type": "JobHandleEventBase", "settings": {
        "_prepareMovingObject": [)" +
        Move("Drawer", 1, 0.5f, R"("method": "MoveByWorldSpace", "moveOffsetInWorld": [1, 0, 0])") + R"(],
        "_prepareRotatingObject": [{"rotateObject": {"_object": {"object": "Lid"}}, "rotateAngle": [0, 90, 0],
                                    "rotateDuration": 2, "rotateDelay": 1}]}})"));
    Transform& lid = Child(level, "Lid").transform();
    const double begun = Start(level);
    // The drawer needs 0.5 + 1 = 1.5 s and the rotation counts as 2 s, so the wait is 2 s. The
    // rotation really ends at 1 + 2 = 3 s, which leaves it unfinished here.
    env.RunUntil(begun + 2.5);
    EXPECT_GE(PrepareTook(), 2.0);
    // The half ends on the first frame at or after 2 s, so it may run over by less than one step.
    EXPECT_LT(PrepareTook(), 2.0 + JobWorld::kStep);
    // The angle is in radians. After 1.5 of its 2 s, a rotation at even speed would have 22.5
    // degrees left, about 0.39.
    EXPECT_LT(glm::angle(lid.rotation() * glm::inverse(QuatFromEuler(vec3(0, 90, 0)))), 0.5f)
        << "the rotation is still on its way when the half has ended";
    EXPECT_GT(glm::angle(lid.rotation() * glm::inverse(QuatFromEuler(vec3(0, 90, 0)))), 1e-3f);
    env.RunUntil(begun + 3.1);
    ExpectNear(lid.eulerAngles(), vec3(0, 90, 0), 1e-3f);
    ExpectNear(Child(level, "Drawer").transform().position(), vec3(1, 1, 0));
}

TEST_F(MoveSequences, AWorldOffsetMoveComesFromThePointOrGoesToIt) {
    // `firstFrame` is where the move sets out and `end` where it must finish. Coming from the
    // offset point runs from y = 2 down to the object's own y = 1; going to it runs the other way.
    struct Case {
        bool isMovingFrom;
        vec3 firstFrame, end;
    };
    int made = 0;
    for (const Case& c :
         {Case{true, vec3(0, 2, 0), vec3(0, 1, 0)}, Case{false, vec3(0, 1, 0), vec3(0, 2, 0)}}) {
        // Both rounds write entries with the same names, so the old ones have to go for the start
        // time to be that of this round.
        journal.entries.clear();
        const std::string rest =
            std::string(R"("method": "MoveByWorldSpace", "moveOffsetInWorld": [0, 1, 0], )") +
            R"("isMovingFrom": )" + (c.isMovingFrom ? "true" : "false");
        env.Write("Levels/Offset" + std::to_string(made),
                  JobWithMoves(R"(, {"type": "JobHandleEventBase", "settings": {"_prepareMovingObject": [)" +
                               Move("Drawer", 1, 0, rest) + "]}}"));
        // The number moves on only here, after the same one has named the file written above.
        GameObject& level = *env.library.Instantiate("Levels/Offset" + std::to_string(made++));
        Transform& drawer = Child(level, "Drawer").transform();
        env.Tick();
        const double begun = Start(level);
        // The first step is taken at once, one frame's time into the move.
        ExpectNear(drawer.position(), c.firstFrame + (c.end - c.firstFrame) * JobWorld::kStep, 1e-4f);
        env.RunUntil(begun + 0.5);
        // Half-way is y = 1.5 in both directions, so one check serves both cases.
        EXPECT_NEAR(drawer.position().y, 1.5f, 0.05f);
        env.RunUntil(begun + 1.2);
        // Compared exactly: the end has to be the destination itself, not the last interpolated
        // value.
        EXPECT_EQ(drawer.position(), c.end) << c.isMovingFrom;
    }
}

TEST_F(MoveSequences, OffsetCurvesBendThePathAndEndOnTheDestination) {
    GameObject& level = MakeLevel(
        JobWithMoves(R"(, {"type": "JobHandleEventBase", "settings": {
        "_prepareMovingObject": [)" +
                     Move("Drawer", 1, 0, R"("method": "MoveByWorldSpace", "moveOffsetInWorld": [2, 0, 0],
            "moveOffsetCurveY": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}, {"time": 1, "value": 0}]},
            "moveOffsetCurveZ": {"keys": []})") +
                     "]}}"));
    // The straight line keeps y at 1, and the curve adds 0, 1 and 0 at the start, middle and end,
    // so the peak is 2 and the last position is untouched by the curve.
    Transform& drawer = Child(level, "Drawer").transform();
    const double begun = Start(level);
    double highest = 0;
    float zSeen = 0;
    // Looks at each frame, since the peak and any stray z would not show in the final position.
    while (env.Now() < begun + 1.1) {
        env.Tick();
        highest = std::max<double>(highest, drawer.position().y);
        zSeen = std::max(zSeen, std::abs(drawer.position().z));
    }
    EXPECT_NEAR(highest, 2.0, 0.01) << "an arc one unit over the straight line";
    EXPECT_EQ(zSeen, 0.0f) << "a curve without keys offsets nothing";
    EXPECT_EQ(drawer.position(), vec3(2, 1, 0));
}

TEST_F(MoveSequences, ADirectionMoveFollowsTheScreenAtTheObjectsDepth) {
    // Level with the drawer and looking along +z, so that right on the screen is +x in the world
    // and the drawer ends at x = 2.
    env.AddMainCamera(vec3(0, 1, -10), vec3(0, 1, 0));
    GameObject& level = MakeLevel(
        JobWithMoves(R"(, {"type": "JobHandleEventBase", "settings": {
        "_prepareMovingObject": [)" +
                     Move("Drawer", 0.5f, 0,
                          R"("method": "MoveByDirection", "moveDirection": "Right", "moveMagnitude": 2)") +
                     "," +
                     Move("Lid", 0.5f, 0,
                          R"("method": "MoveByDirection", "moveDirection": "Forward", "moveMagnitude": 3)") +
                     "]}}"));
    const double begun = Start(level);
    env.RunUntil(begun + 1);
    ExpectNear(Child(level, "Drawer").transform().position(), vec3(2, 1, 0));
    // Forward follows the line from the camera through the object, not the camera's own axis. For
    // the lid that line is (5, -1, 10), so 3 units along it end near (6.34, -0.27, 2.67).
    const vec3 away = glm::normalize(vec3(5, 0, 0) - vec3(0, 1, -10));
    ExpectNear(Child(level, "Lid").transform().position(), vec3(5, 0, 0) + 3.0f * away);
}

TEST_F(MoveSequences, ATargetMoveGoesToItsTargetAndOneWithoutTargetStaysPut) {
    GameObject& level = MakeLevel(JobWithMoves(
        R"(, {"type": "JobHandleEventBase", "settings": {
        "_prepareMovingObject": [)" +
        Move("Drawer", 0.5f, 0, R"("method": "MoveToTargetObject", "targetPosition": {"object": "Lid"})") +
        "," + Move("Lid", 0.5f, 0, R"("method": "MoveToTargetObject")") + "]}}"));
    const double begun = Start(level);
    env.RunUntil(begun + 1);
    // The lid's own move has no target and leaves it in place, so the drawer's destination stays
    // at (5, 0, 0) for the whole move.
    EXPECT_EQ(Child(level, "Drawer").transform().position(), vec3(5, 0, 0));
    EXPECT_EQ(Child(level, "Lid").transform().position(), vec3(5, 0, 0));
    EXPECT_GE(PrepareTook(), 0.5) << "its time still counts";
}

TEST_F(MoveSequences, AnObjectSentBackReturnsToWhereItStoodWhenTheLevelWasMade) {
    GameObject& level = MakeLevel(JobWithMoves(R"(, {"type": "JobHandleEventBase", "settings": {
        "_prepareMoveToOriginal": [{"moveObject": {"_object": {"object": "Drawer"}}, "moveDuration": 0.5},
                                   {"moveObject": {"_jobParameterID": 4}, "moveDuration": 0.5}]}})"));
    Transform& drawer = Child(level, "Drawer").transform();
    // One record for each list entry, in order. An entry whose object cannot be found when the
    // level is made keeps an empty record.
    const auto& recorded = Get<JobHandleEventBase>(level, "Nails").prepare().moveToOriginalPosition;
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0], vec3(0, 1, 0));
    EXPECT_FALSE(recorded[1]) << "nothing was stored under the id when the level was made";
    // Displaced after the recording, so that returning means going to the recorded place and not
    // just staying.
    drawer.SetPosition(vec3(3, 3, 3));
    // The id now leads to the lid, but its record is still empty. The lid therefore has nowhere to
    // return to and must stay at (5, 0, 0).
    JobParameter::AddParameter(4, &Child(level, "Lid"));
    const double begun = Start(level);
    EXPECT_EQ(PrepareTook(), 0) << "sending back does not count in the wait";
    env.RunUntil(begun + 0.25);
    // Half of the 0.5 s has passed, so the drawer is still on its way although the half is long
    // over.
    EXPECT_NE(drawer.position(), vec3(0, 1, 0));
    env.RunUntil(begun + 0.6);
    EXPECT_EQ(drawer.position(), vec3(0, 1, 0));
    EXPECT_EQ(Child(level, "Lid").transform().position(), vec3(5, 0, 0));
}

TEST_F(MoveSequences, ShownHiddenAndColliderSwitchesActOnWholeSubtrees) {
    // Id 9 has nothing stored under it, so that entry finds no object and must not keep the others
    // from being handled. The cover is in both prepare lists to show their order, and the nail
    // starts inactive to show that the collider switches still reach it.
    GameObject& level = MakeLevel(R"({"name": "Level", "children": [
        {"name": "Cover", "active": false},
        {"name": "Board", "components": [{"type": "BoxCollider"}], "children": [
            {"name": "Plank", "components": [{"type": "BoxCollider"}, {"type": "SphereCollider"}], "children": [
                {"name": "Nail", "active": false, "components": [{"type": "SphereCollider"}]}]}]},
        {"name": "Nails", "components": [
            {"type": "RecordingJob", "settings": {"_emptyTool": true, "_showCTAAtStart": false}},
            {"type": "JobHandleEventBase", "settings": {
                "_prepareVisibleObjects": [{"_object": {"object": "Cover"}}, {"_jobParameterID": 9}],
                "_prepareInvisibleObjects": [{"_object": {"object": "Cover"}}],
                "_prepareDisableCollider": [{"_object": {"object": "Board"}}],
                "_finishVisibleObjects": [{"_object": {"object": "Cover"}}],
                "_finishEnableCollider": [{"_object": {"object": "Board/Plank"}}]}}]}]})");
    GameObject& cover = Child(level, "Cover");
    Start(level);
    EXPECT_FALSE(cover.activeSelf()) << "shown first, then hidden, in one frame";
    // Only the board is named in the list; the plank and the nail are reached as its descendants.
    EXPECT_FALSE(Get<BoxCollider>(level, "Board").enabled());
    EXPECT_FALSE(Get<BoxCollider>(level, "Board/Plank").enabled());
    EXPECT_TRUE(Get<SphereCollider>(level, "Board/Plank").enabled())
        << "only the first collider of each object";
    EXPECT_FALSE(Child(level, "Board/Plank/Nail").GetComponent<SphereCollider>()->enabled())
        << "inactive descendants too";

    // Finishing names the plank alone, so its subtree gets its colliders back while the board
    // above it stays off.
    job->Finish(0);
    env.RunUntil(env.Now() + 1);
    EXPECT_TRUE(cover.activeSelf());
    EXPECT_FALSE(Get<BoxCollider>(level, "Board").enabled());
    EXPECT_TRUE(Get<BoxCollider>(level, "Board/Plank").enabled());
    EXPECT_TRUE(Child(level, "Board/Plank/Nail").GetComponent<SphereCollider>()->enabled());
}

TEST_F(MoveSequences, AsynchronousComponentsRunAlongsideAndTheOthersOneAfterAnother) {
    GameObject& level = MakeLevel(JobWithMoves(
        R"(, {"type": "JobHandleEventBase", "settings": {"_prepareMovingObject": [)" +
        Move("Drawer", 0.5f, 0, R"("method": "MoveByWorldSpace", "moveOffsetInWorld": [1, 0, 0])") + R"(]}},
        {"type": "JobHandleEventBase", "settings": {"_runAsynchronous": true, "_prepareMovingObject": [)" +
        Move("Lid", 2, 0, R"("method": "MoveByWorldSpace", "moveOffsetInWorld": [0, 0, 4])") + R"(]}},
        {"type": "JobHandleEventBase", "settings": {"_prepareMovingObject": [)" +
        Move("Peg", 0.25f, 0, R"("method": "MoveByWorldSpace", "moveOffsetInWorld": [0, 1, 0])") + "]}}"));
    Transform& peg = Child(level, "Peg").transform();
    Transform& lid = Child(level, "Lid").transform();
    const double begun = Start(level);
    // The drawer is half-way through its 0.5 s, so the peg must not have set out.
    env.RunUntil(begun + 0.25);
    EXPECT_EQ(peg.position(), vec3(0, 0, 5)) << "the second waits for the first";
    env.RunUntil(begun + 1);
    // The wait is 0.5 + 0.25 s for the two components that run in turn. The asynchronous one takes
    // 2 s and does not count.
    EXPECT_GE(PrepareTook(), 0.75);
    // Each of the two can end up to a frame late, which makes two steps of slack.
    EXPECT_LT(PrepareTook(), 0.75 + 2 * JobWorld::kStep);
    EXPECT_LT(lid.position().z, 4.0f) << "still moving after the job's half ended";
    env.RunUntil(begun + 2.1);
    EXPECT_EQ(lid.position(), vec3(5, 0, 4));
    EXPECT_EQ(Child(level, "Drawer").transform().position(), vec3(1, 1, 0));
    EXPECT_EQ(peg.position(), vec3(0, 1, 5));
}

TEST_F(MoveSequences, AJobHandsItsPieceToALaterJobThroughTheParameterDictionary) {
    GameObject& level = MakeLevel(R"({"name": "Level", "children": [
        {"name": "Turned", "active": false, "components": [{"type": "PfFurnitureBase"}]},
        {"name": "Turning", "components": [{"type": "RecordingJob", "settings": {
            "_emptyTool": true, "_showCTAAtStart": false, "_jobParamHandOverID": 7}}]},
        {"name": "Painting", "components": [
            {"type": "RecordingJob", "settings": {"_emptyTool": true, "_showCTAAtStart": false,
                                                  "_jobParamReceiveID": 7}},
            {"type": "JobHandleEventBase", "settings": {
                "_prepareVisibleObjects": [{"_jobParameterID": 7}],
                "_prepareMovingObject": [{"moveObject": {"_jobParameterID": 7}, "moveDuration": 0.5,
                                          "method": "MoveByWorldSpace", "moveOffsetInWorld": [0, 0, 1]}]}}]}]})");
    RecordingJob& turning = Job(level, "Turning");
    RecordingJob& painting = Job(level, "Painting");
    GameObject& turned = Child(level, "Turned");
    // A selector with an id and no object of its own, so it can only find what the dictionary
    // holds at the moment it is asked.
    const ObjectSelector byId{7, {}};
    EXPECT_EQ(byId.CurrentObject(), nullptr) << "nothing is stored under the id yet";
    Drive({&turning, &painting});
    // What the turning job does with its result when it is done.
    JobParameter::AddParameter(turning.JobParamHandOverID(), &turned);
    // The piece has to be stored before this call, because finishing lets the painting job start
    // and its prepare half looks up id 7.
    turning.Finish(0);
    env.RunUntil(env.Now() + 2);
    EXPECT_EQ(JobParameter::GetParameter<PfFurnitureBase>(painting.JobParamReceiveID()),
              turned.GetComponent<PfFurnitureBase>());
    EXPECT_TRUE(turned.activeSelf());
    // The piece starts inactive at the origin, so reaching (0, 0, 1) shows that one id served both
    // the list that shows objects and the move.
    EXPECT_EQ(turned.transform().position(), vec3(0, 0, 1));
    EXPECT_EQ(JobParameter::GetParameter<RecordingJob>(7), nullptr) << "no such component on the piece";

    // The tick lets the destruction take effect before the dictionary is asked again.
    env.world.Destroy(turned);
    env.Tick();
    EXPECT_EQ(JobParameter::GetParameter(7), nullptr) << "a destroyed piece reads as none";
    JobParameter::AddParameter(8, &Child(level, "Turning"));
    JobParameter::RemoveParameter(8);
    EXPECT_EQ(JobParameter::GetParameter(8), nullptr);
    JobParameter::AddParameter(8, &Child(level, "Turning"));
    // Clears the whole dictionary, where RemoveParameter takes out one id. The entry is stored
    // again first, so that there is something to clear.
    JobParameter::Cleanup();
    EXPECT_EQ(JobParameter::GetParameter(8), nullptr);
}

}  // namespace
}  // namespace wb::test
