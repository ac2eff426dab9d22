/*
 * Checks the arithmetic and timing of parts that turn or move by themselves against angles and
 * positions worked out by hand. A test writes a small template with the component's settings as
 * JSON, instantiates it in a headless world and then advances that world frame by frame. Turning
 * is read mostly from the component's own running angle, movement from the transform it writes.
 * The times given to RunUntil are on the world's clock, so a part that starts by itself has to be
 * made before the first tick for its samples to fall where expected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/jobs/framework/obstacle_move.h"
#include "game/jobs/framework/obstacle_rotation_by_offset.h"
#include "tests/game/jobs/framework/job_world.h"

namespace wb::test {
namespace {

class Motion : public ::testing::Test {
protected:
    // `components` is the inside of the JSON array. `extra` is pasted straight after the name, so
    // it has to start with a comma, as in `, "position": [1, 1, 1]`. T has to be one of the listed
    // components, since the result is dereferenced.
    template <class T>
    T& Make(const std::string& components, const std::string& extra = "") {
        // The counter gives each part a path of its own, because the library keeps what it has
        // loaded under a path.
        const std::string path = "Prefabs/Test/Part" + std::to_string(made++);
        env.Write(path, R"({"name": "Part")" + extra + R"(, "components": [)" + components + "]}");
        GameObject* part = env.library.Instantiate(path);
        EXPECT_NE(part, nullptr);
        return *part->GetComponent<T>();
    }
    // `settings` is a complete JSON object, braces included; the brace added behind it closes the
    // component.
    ObstacleRotationByOffset& Spinner(const std::string& settings, const std::string& extra = "") {
        return Make<ObstacleRotationByOffset>(
            R"({"type": "ObstacleRotationByOffset", "settings": )" + settings + "}", extra);
    }

    JobWorld env;
    int made = 0;
};

TEST_F(Motion, ASingleKeySpinsForEverWithAnglesKeptInOneTurn) {
    auto& screw = Spinner(R"({"_autoStart": true, "_rotationFrame": [
        {"rotationAnglePerSecond": [0, 0, 720], "duration": 1}]})");
    // 16 frames of 1/64 s are 0.25 s, and 720 * 0.25 = 180. The five seconds that follow add ten
    // whole turns, so the angle has to come back to 180.
    env.Tick(16);
    EXPECT_NEAR(screw.CurrentEulerAngle().z, 180.0f, 1e-3f);
    for (int i = 0; i < 64 * 5; ++i) {
        env.Tick();
        const float z = screw.CurrentEulerAngle().z;
        ASSERT_GE(z, 0.0f);
        // The upper bound is strict: a full turn has to read as 0, not as 360.
        ASSERT_LT(z, 360.0f);
    }
    EXPECT_NEAR(screw.CurrentEulerAngle().z, 180.0f, 0.05f) << "two turns a second";
    const vec3 written = screw.transform().localEulerAngles();
    // Angles read back from a transform may come as -180 instead of 180. Adding 360 before the
    // remainder maps both to 180.
    EXPECT_NEAR(std::fmod(written.z + 360.0f, 360.0f), 180.0f, 0.05f);
}

TEST_F(Motion, PingPongRunsTheEndKeysTwiceAndCountsACycleWhenTheFirstEndsOnTheWayBack) {
    auto& blade = Spinner(R"({"_autoStart": true, "_rotationFrame": [
        {"rotationAnglePerSecond": [0, 10, 0], "duration": 1},
        {"rotationAnglePerSecond": [0, 0, 10], "duration": 2}]})");
    // There and back over both keys: 2 * (1 + 2) seconds.
    EXPECT_FLOAT_EQ(blade.GetDurationForOneTime(), 6.0f);
    // Key and direction sampled in the middle of each second.
    std::vector<std::pair<int, bool>> seen;
    // The key changes fall at 1, 3, 5 and 6 s, so samples at the half seconds stay well clear of
    // them and a frame of rounding cannot pick the wrong key.
    for (int second = 0; second < 7; ++second) {
        env.RunUntil(second + 0.5);
        seen.emplace_back(blade.CurrentIndex(), blade.CurrentDirection());
    }
    const std::vector<std::pair<int, bool>> expected = {{0, true},  {1, true},  {1, true}, {1, false},
                                                        {1, false}, {0, false}, {0, true}};
    EXPECT_EQ(seen, expected) << "A, B, B, A, A, ...";
    EXPECT_EQ(blade.RotationTimes(), 1);
    // The rates keep their sign: y grows in both runs of A, z in both of B.
    EXPECT_NEAR(blade.CurrentEulerAngle().y, 25.0f, 0.1f);
    // By 6.5 s key A has run for 1 + 1 + 0.5 s and key B for 2 + 2 s, which at 10 degrees a second
    // gives y = 25 and z = 40.
    EXPECT_NEAR(blade.CurrentEulerAngle().z, 40.0f, 0.1f);
}

TEST_F(Motion, WithoutPingPongTheKeysWrapAndEachRoundCounts) {
    auto& disc = Spinner(R"({"_autoStart": true, "_rotationFrameIsPingPongLoop": false, "_rotationFrame": [
        {"rotationAnglePerSecond": [0, 10, 0], "duration": 1},
        {"rotationAnglePerSecond": [0, 20, 0], "duration": 1}]})");
    EXPECT_FLOAT_EQ(disc.GetDurationForOneTime(), 2.0f);
    // Two rounds of 10 + 20 degrees make 60, and half a second into the third adds 5.
    env.RunUntil(4.5);
    EXPECT_EQ(disc.RotationTimes(), 2);
    EXPECT_EQ(disc.CurrentIndex(), 0);
    EXPECT_NEAR(disc.CurrentEulerAngle().y, 65.0f, 0.1f);
}

TEST_F(Motion, RotatingOnceStopsInTheFrameAfterTheFirstCycle) {
    auto& bit = Spinner(R"({"_autoStart": true, "_rotateOnce": true, "_rotationFrameIsPingPongLoop": false,
        "_rotationFrame": [{"rotationAnglePerSecond": [0, 90, 0], "duration": 1}]})");
    env.RunUntil(1.0);
    EXPECT_EQ(bit.RotationTimes(), 1);
    // The cycle is counted in the frame that completes it, but the part still reports turning
    // until the next frame. That extra frame must add no angle, hence exactly one key's 90 degrees
    // below.
    EXPECT_TRUE(bit.IsRotating());
    env.Tick();
    EXPECT_FALSE(bit.IsRotating());
    const vec3 stopped = bit.CurrentEulerAngle();
    env.Tick(10);
    EXPECT_EQ(bit.CurrentEulerAngle(), stopped);
    EXPECT_NEAR(stopped.y, 90.0f, 1e-3f);
}

TEST_F(Motion, AFrameAcrossAKeyBoundaryTurnsEachKeyForItsShare) {
    auto& lathe = Spinner(R"({"_autoStart": true, "_rotationFrame": [
        {"rotationAnglePerSecond": [0, 0, 100], "duration": 0.04},
        {"rotationAnglePerSecond": [0, 0, 1000], "duration": 1}]})");
    // One long frame, past the fixed step of env.Tick, so that the boundary at 0.04 s falls inside
    // it. Using a single rate for the whole frame would give 6 or 60 degrees.
    env.world.Tick(0.06f);
    // 40 ms at 100 degrees a second, then 20 ms at 1000.
    EXPECT_NEAR(lathe.CurrentEulerAngle().z, 24.0f, 1e-3f);
    EXPECT_EQ(lathe.CurrentIndex(), 1);
}

TEST_F(Motion, TurningStartsFromTheObjectsAnglesAfterTheDelayAndAStopKeepsEverything) {
    auto& screw = Spinner(R"({"_rotationFrameDelayTime": 0.5, "_rotationFrame": [
        {"rotationAnglePerSecond": [0, 0, 64], "duration": 10}]})",
                          R"(, "rotation": [0, 0, 30])");
    env.Tick(8);
    EXPECT_FALSE(screw.IsRotating()) << "not started by itself";
    screw.StartRotation();
    // Stops one frame short of the delay. At 64 degrees a second each frame turns one degree, so
    // the checks below can count frames in degrees.
    env.RunUntil(env.Now() + 0.5 - JobWorld::kStep);
    EXPECT_EQ(screw.CurrentIndex(), -1) << "waiting for the delay";
    env.Tick();
    EXPECT_NEAR(screw.CurrentEulerAngle().z, 31.0f, 1e-3f) << "from its own 30 degrees";
    screw.StopRotation();
    env.Tick(20);
    EXPECT_NEAR(screw.transform().localEulerAngles().z, 31.0f, 1e-3f);
    // Starting again does not repeat the half-second delay: a single frame already adds its
    // degree.
    screw.StartRotation();
    env.Tick();
    EXPECT_NEAR(screw.CurrentEulerAngle().z, 32.0f, 1e-3f) << "goes on where it stopped";
    // The reset clears the angle but leaves the part turning, so the next frame shows 1 without
    // another start.
    screw.ResetRotation();
    env.Tick();
    EXPECT_NEAR(screw.CurrentEulerAngle().z, 1.0f, 1e-3f) << "from zero after a reset";
}

TEST_F(Motion, WorldSpaceTurningWritesWorldAngles) {
    env.Write("Prefabs/Test/Turned", R"({"name": "Holder", "rotation": [0, 90, 0], "children": [
        {"name": "Disc", "components": [{"type": "ObstacleRotationByOffset", "settings": {
            "_autoStart": true, "_rotateInWorldSpace": true,
            "_rotationFrame": [{"rotationAnglePerSecond": [0, 0, 64], "duration": 10}]}}]}]})");
    // The disc hangs under a holder turned by 90 degrees, which makes its local and world angles
    // differ. Make would put the component on the root, where the two could not be told apart.
    GameObject* holder = env.library.Instantiate("Prefabs/Test/Turned");
    ASSERT_NE(holder, nullptr);
    GameObject& disc = *holder->FindChild("Disc");
    env.Tick();
    ExpectNear(disc.transform().eulerAngles(),
               disc.GetComponent<ObstacleRotationByOffset>()->CurrentEulerAngle(), 1e-3f);
}

TEST_F(Motion, APingPongMoverReturnsAlongItsPathInReverse) {
    auto& prop = Make<ObstacleMoveBetweenTwoPoint>(R"({"type": "ObstacleMoveBetweenTwoPoint", "settings": {
        "_frame": [{"from": [0, 0, 0], "to": [1, 0, 0], "duration": 1}, {"from": [1, 0, 0], "to": [1, 1, 0], "duration": 1}]}})");
    EXPECT_TRUE(prop.IsMoving()) << "starts when created";
    // The way there and back takes 4 s, so the samples at 4.5 and 5.5 s check that the second
    // cycle repeats the first.
    const std::vector<std::pair<double, vec3>> samples = {{0.5, vec3(0.5f, 0, 0)}, {1.5, vec3(1, 0.5f, 0)},
                                                          {2.5, vec3(1, 0.5f, 0)}, {3.5, vec3(0.5f, 0, 0)},
                                                          {4.5, vec3(0.5f, 0, 0)}, {5.5, vec3(1, 0.5f, 0)}};
    for (const auto& [at, where] : samples) {
        env.RunUntil(at);
        ExpectNear(prop.transform().localPosition(), where, 0.02f);
    }
}

TEST_F(Motion, WithoutPingPongAMoverJumpsBackToItsFirstSegment) {
    auto& prop = Make<ObstacleMoveBetweenTwoPoint>(R"({"type": "ObstacleMoveBetweenTwoPoint", "settings": {
        "_isPingPongLoop": false, "_delayTime": 1, "_initialLocalPositionOffset": [0, 0, 2],
        "_frame": [{"from": [0, 0, 0], "to": [1, 0, 0], "duration": 1}, {"from": [1, 0, 0], "to": [1, 1, 0], "duration": 1}]}})");
    // The delay of 1 s shifts all samples, and the initial offset adds 2 to z throughout. The
    // first segment comes round again at 3 s, with a jump from (1, 1, 2) to (0, 0, 2).
    env.RunUntil(0.9);
    EXPECT_EQ(prop.run()._currentFrameIndex, -1) << "still waiting for the delay";
    for (const auto& [at, where] : std::vector<std::pair<double, vec3>>{
             {1.5, vec3(0.5f, 0, 2)}, {2.5, vec3(1, 0.5f, 2)}, {3.5, vec3(0.5f, 0, 2)}}) {
        env.RunUntil(at);
        ExpectNear(prop.transform().localPosition(), where, 0.02f);
    }
    prop.PauseMove();
    const vec3 paused = prop.transform().localPosition();
    env.Tick(20);
    EXPECT_EQ(prop.transform().localPosition(), paused);
}

TEST_F(Motion, AnOffsetMoverChainsItsSegmentsFromWhereTheObjectStands) {
    auto& prop = Make<ObstacleMoveByOffset>(R"({"type": "ObstacleMoveByOffset", "settings": {
        "_frameOffset": [{"offset": [2, 0, 0], "duration": 1}, {"offset": [0, 0, 3], "duration": 0.5}]}})",
                                            R"(, "position": [1, 1, 1])");
    // The segments are worked out by the time the template is instantiated, before any tick.
    ASSERT_EQ(prop.Frames().size(), 2u);
    EXPECT_EQ(prop.Frames()[0].from, vec3(1, 1, 1));
    EXPECT_EQ(prop.Frames()[0].to, vec3(3, 1, 1));
    EXPECT_EQ(prop.Frames()[1].from, vec3(3, 1, 1));
    EXPECT_EQ(prop.Frames()[1].to, vec3(3, 1, 4));
    // 0.25 s into the second segment is half of its 0.5 s, so z is 1 + 1.5.
    env.RunUntil(1.25);
    ExpectNear(prop.transform().localPosition(), vec3(3, 1, 2.5f), 0.05f);
}

TEST_F(Motion, SegmentsCanBeListedAddedAndRemoved) {
    auto& prop = Make<ObstacleMoveBetweenTwoPoint>(R"({"type": "ObstacleMoveBetweenTwoPoint", "settings": {
        "_startAtAwake": false}})");
    EXPECT_FALSE(prop.IsMoving());
    EXPECT_EQ(prop.GetFrameCount(), 0);
    // Starting with an empty list is allowed and stays in force: the segments added later move the
    // object without another start.
    prop.StartMove();
    env.Tick(5);
    EXPECT_EQ(prop.transform().localPosition(), vec3(0.0f)) << "no segments, nothing moves";
    // A segment with zero duration has to be passed within the frame, without a division by its
    // length in time and without costing a step.
    prop.AddFrame({vec3(0.0f), vec3(0, 2, 0), 0});
    prop.AddFrame({vec3(0, 2, 0), vec3(0, 4, 0), 1});
    EXPECT_EQ(prop.GetFrameCount(), 2);
    EXPECT_EQ(prop.GetFrame(1)->to, vec3(0, 4, 0));
    EXPECT_EQ(prop.GetFrame(2), nullptr);
    EXPECT_EQ(prop.GetFrame(-1), nullptr);
    env.Tick();
    ExpectNear(prop.transform().localPosition(),
               vec3(0, 2 + 2 * JobWorld::kStep, 0));  // through the empty one
    EXPECT_FALSE(prop.RemoveFrameKey(2));
    EXPECT_TRUE(prop.RemoveFrameKey(0));
    EXPECT_EQ(prop.GetFrameCount(), 1);
    prop.ClearFrames();
    EXPECT_EQ(prop.GetFrameCount(), 0);
    // The mover is still running when its list is emptied, and further frames have to cope with
    // that.
    env.Tick(3);
}

}  // namespace
}  // namespace wb::test
