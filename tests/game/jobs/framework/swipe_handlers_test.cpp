/*
 * Plays scripted touches against the input handlers of the job framework and checks the progress
 * or movement they report. The two fixtures each write a tool template, instantiate it, hook a
 * callback, initialize the tool and then make it usable; swipes come after that. A pointer script
 * uses one frame for a press, one for each drag step or held frame and one for a release, so the
 * tick counts in the tests follow from the scripts. The direction handler turns pixels into
 * progress, the path handler turns time held in the right direction into progress, and the drag
 * handler passes on raw offsets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/pointer_script.h"
#include "engine/path/path_component.h"
#include "engine/physics/collider.h"
#include "game/jobs/framework/input_handler_drag_offset.h"
#include "game/jobs/framework/input_handler_move_by_direction.h"
#include "game/jobs/framework/input_handler_move_by_path.h"
#include "game/jobs/framework/pf_tool_base.h"
#include "tests/game/jobs/framework/job_world.h"

namespace wb::test {
namespace {

// A swipe tool on a 1080 x 1920 screen: the camera at z = -10 looks at the
// origin, the markers lie one unit below and above it (so the swipe runs up
// the screen), a grip box that may be the touch object sits at (0, -3, 0)
// in front of a board.
class DirectionSwipe : public ::testing::Test {
protected:
    DirectionSwipe() { camera = &env.AddMainCamera(vec3(0, 0, -10), vec3(0.0f)); }

    // The defaults give an upward, forward-only swipe that may begin anywhere. With withTo false
    // the "To" object still exists in the template, but the handler has no reference to it.
    struct Options {
        bool backward = false;
        bool touchObject = false;
        vec3 from{0, -1, 0};
        vec3 to{0, 1, 0};
        bool withTo = true;
    };

    static std::string Vec(const vec3& v) {
        return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
    }

    // A failed ASSERT in here leaves only this helper, not the calling test, so the pointers may
    // still be null when the test goes on.
    void Make(const Options& o) {
        std::string settings = R"("_from": {"object": "From"}, "_allowBackwardProgress": )" +
                               std::string(o.backward ? "true" : "false");
        if (o.withTo) settings += R"(, "_to": {"object": "To"})";
        if (o.touchObject) settings += R"(, "_touchObjectForDrag": {"object": "Grip"})";
        env.Write("Prefabs/Test/Swipe", R"({"name": "Swipe", "components": [
            {"type": "InputHandlerMoveByDirection", "settings": {)" +
                                            settings + R"(}},
            {"type": "PfToolEmpty"}],
          "children": [{"name": "From", "position": )" +
                                            Vec(o.from) + R"(},
                       {"name": "To", "position": )" +
                                            Vec(o.to) + R"(},
                       {"name": "Grip", "position": [0, -3, 0], "components": [
                          {"type": "BoxCollider", "settings": {"size": [1, 1, 1]}},
                          {"type": "TouchObjectForDrag"}]},
                       {"name": "Board", "position": [0, 0, 3], "components": [
                          {"type": "BoxCollider", "settings": {"size": [20, 20, 1]}}]}]})");
        GameObject* object = env.library.Instantiate("Prefabs/Test/Swipe");
        ASSERT_NE(object, nullptr);
        tool = object->GetComponent<PfToolEmpty>();
        handler = object->GetComponent<InputHandlerMoveByDirection>();
        ASSERT_NE(handler, nullptr);
        // Keeps the reported progress values in order, so tests can count how often 1 was told or
        // see that nothing was.
        handler->OnInputMoving = [this](float p) { told.push_back(p); };
        tool->InitializeTool();
        tool->SetToolUsable(true);
    }

    // Usable only when the markers project to two different screen points; otherwise the
    // expectation inside fails.
    vec2 Direction() const {
        vec2 d;
        EXPECT_TRUE(handler->DirectionOnScreen(d));
        return d;
    }
    // Presses at `start`, moves `length` pixels at `degrees` off the swipe
    // direction in `frames` steps, and releases.
    void Swipe(vec2 start, float length, float degrees = 0, int frames = 20) {
        // Rotates the swipe direction counter-clockwise. For d = (0, 1) and 90 degrees the result
        // is (0 - 1, 0 + 0) = (-1, 0), a swipe to the left.
        const vec2 d = Direction();
        const float a = glm::radians(degrees);
        const vec2 turned(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
        env.pointer.Play(PointerScript().PressAt(start).DragTo(start + turned * length, frames).Release());
        // The press and the release take a frame each on top of the drag frames.
        env.Tick(frames + 2);
    }

    JobWorld env;
    Camera* camera = nullptr;
    PfToolEmpty* tool = nullptr;
    // Points into the world, so it is stale once the object is destroyed and until Make runs
    // again.
    InputHandlerMoveByDirection* handler = nullptr;
    // Grows across swipes and across PrepareInputHandler; a test that wants a fresh list clears
    // it.
    std::vector<float> told;
};

TEST_F(DirectionSwipe, TheWholeWayIs768PixelsOnA1080By1920ScreenAndA1098PixelSwipeFinishesIt) {
    Make({});
    EXPECT_FLOAT_EQ(handler->TargetDragMagnitude(), 768.0f);
    ExpectNear(vec3(Direction(), 0), vec3(0, 1, 0), 1e-4f);
    // Forward-only progress is pixels times 0.7 over 768. For 1097 pixels that is 767.9 / 768,
    // just under 1, and for 1098 it is 768.6 / 768, which has to be cut to exactly 1.
    Swipe(vec2(540, 300), 1097);
    EXPECT_NEAR(handler->TimeAtPath(), 1097 * 0.7f / 768, 1e-5f);
    EXPECT_LT(handler->TimeAtPath(), 1.0f);

    // Puts the progress back to 0, so the second swipe is measured over the whole way and not over
    // the sliver left by the first.
    handler->PrepareInputHandler();
    told.clear();
    Swipe(vec2(540, 300), 1098);
    EXPECT_EQ(handler->TimeAtPath(), 1.0f);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), 1.0f);
}

// One measured swipe: its angle off the direction, whether backward progress is allowed, the
// progress expected, and the progress to build up beforehand, where 0 means none.
struct AngleCase {
    float degrees;
    bool backward;
    float expected;  // progress after a 400-pixel swipe from `start`
    float start;
};

class SwipeAngle : public DirectionSwipe, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(SwipeAngle, OnlyTheMovementAlongTheDirectionCounts) {
    const AngleCase c = GetParam();
    Make({.backward = c.backward});
    // The first swipe is start * 768 pixels without the 0.7 factor, which is the scale when
    // backward progress is allowed: 0.6 * 768 = 460.8 pixels give 0.6. A case with a start above 0
    // therefore needs backward set to true.
    if (c.start > 0) {
        // Forward first, to have something to take back.
        Swipe(vec2(540, 300), c.start * 768.0f);
        ASSERT_NEAR(handler->TimeAtPath(), c.start, 1e-5f);
    }
    Swipe(vec2(540, 900), 400, c.degrees);
    EXPECT_NEAR(handler->TimeAtPath(), c.expected, 1e-4f);
    EXPECT_TRUE(std::isfinite(handler->TimeAtPath()));
}

// The part that counts is 400 * cos(angle): 200 pixels at 60 degrees, -200 at 120. Forward-only
// cases scale it by 0.7 / 768 and treat negative parts as 0. Backward cases use 1 / 768 and
// subtract, so 180 degrees from 0.6 leaves 0.6 - 0.521 = 0.079.
INSTANTIATE_TEST_SUITE_P(Cases, SwipeAngle,
                         ::testing::Values(AngleCase{0, false, 400 * 0.7f / 768, 0},
                                           AngleCase{60, false, 200 * 0.7f / 768, 0},  // half its length
                                           AngleCase{90, false, 0, 0}, AngleCase{135, false, 0, 0},
                                           AngleCase{60, true, 200.0f / 768, 0},
                                           AngleCase{180, true, 0.6f - 400.0f / 768, 0.6f},  // backwards
                                           AngleCase{120, true, 0.6f - 200.0f / 768, 0.6f}));

TEST_F(DirectionSwipe, ASwipeBegunOffTheTouchObjectNeverMoves) {
    Make({.touchObject = true});
    const vec2 grip(camera->WorldToScreenPoint(vec3(0, -3, 0)));
    // Had it counted, this swipe would have brought 700 * 0.7 / 768 = 0.64, so a progress of
    // exactly 0 shows that the starting point decides. The next swipe begins on the grip and does
    // count.
    Swipe(grip + vec2(300, 0), 700);
    EXPECT_EQ(handler->TimeAtPath(), 0.0f);
    EXPECT_TRUE(told.empty());
    Swipe(grip, 300);
    EXPECT_NEAR(handler->TimeAtPath(), 300 * 0.7f / 768, 1e-4f);
}

TEST_F(DirectionSwipe, PressingAgainContinuesWithTheRemainingLength) {
    Make({});
    // The first swipe gives 384 * 0.7 / 768 = 0.35 and leaves 0.65 * 768 = 499.2 pixels. The
    // second is divided by that remainder: 200 * 0.7 / 499.2 = 0.28, for 0.63 in total. Against
    // the full length it would add only 0.18.
    Swipe(vec2(540, 300), 384);
    EXPECT_NEAR(handler->TimeAtPath(), 0.35f, 1e-5f);
    EXPECT_NEAR(handler->RemainedTargetMagnitude(), 0.65f * 768, 1e-3f);
    Swipe(vec2(540, 300), 200);
    EXPECT_NEAR(handler->TimeAtPath(), 0.35f + 200 * 0.7f / (0.65f * 768), 1e-5f);
}

TEST_F(DirectionSwipe, OneIsToldOnceAndPreparingStartsAgain) {
    Make({});
    // 1500 * 0.7 = 1050 exceeds 768, so this swipe reaches the end; the second one then moves on a
    // finished handler and must not report 1 again.
    Swipe(vec2(540, 100), 1500, 0, 30);
    Swipe(vec2(540, 100), 500);
    EXPECT_EQ(std::count(told.begin(), told.end(), 1.0f), 1);
    // A second job served by the same tool reports 1 again.
    handler->PrepareInputHandler();
    EXPECT_EQ(handler->TimeAtPath(), 0.0f);
    Swipe(vec2(540, 100), 1500, 0, 30);
    // The list was not cleared, so the count covers both rounds, one report for each.
    EXPECT_EQ(std::count(told.begin(), told.end(), 1.0f), 2);
}

TEST_F(DirectionSwipe, MarkersOnOneScreenPointOrAMissingMarkerLeaveTheProgressAlone) {
    // The camera looks along z, so points at z = -1 and z = 2 on its axis both land on the screen
    // centre and their difference has no direction to normalize.
    for (const Options& o :
         {Options{.from = vec3(0, 0, -1), .to = vec3(0, 0, 2)},
          Options{.backward = true, .from = vec3(0, 0, -1), .to = vec3(0, 0, 2)}, Options{.withTo = false}}) {
        Make(o);
        vec2 d;
        EXPECT_FALSE(handler->DirectionOnScreen(d));
        // On the usual upward markers these 1000 pixels would be worth 0.91, so a progress of 0 is
        // not down to a short swipe.
        env.pointer.Play(PointerScript().PressAt(vec2(540, 300)).DragTo(vec2(540, 1300), 10).Release());
        env.Tick(12);
        EXPECT_EQ(handler->TimeAtPath(), 0.0f);
        EXPECT_TRUE(told.empty());
        // Removes the handler before the next round, so later touches do not reach it as well.
        env.world.Destroy(handler->gameObject());
        env.Tick();
    }
}

// A straight path up through the origin, seen by the same camera.
class PathSwipe : public ::testing::Test {
protected:
    PathSwipe() {
        // Has to come before the template is instantiated, since the template refers to
        // PathComponent by name.
        env.world.components().Add<PathComponent>();
        env.AddMainCamera(vec3(0, 0, -10), vec3(0.0f));
        env.Write("Prefabs/Test/Sew", R"({"name": "Sew", "components": [
            {"type": "InputHandlerMoveByPath", "settings": {"_path": {"object": "Path"}}},
            {"type": "PfToolEmpty"}],
          "children": [{"name": "Path", "components": [{"type": "PathComponent", "settings": {
              "controlPoints": [[0, -2, 0], [0, 0, 0], [0, 2, 0]]}}]}]})");
        GameObject* object = env.library.Instantiate("Prefabs/Test/Sew");
        tool = object->GetComponent<PfToolEmpty>();
        handler = object->GetComponent<InputHandlerMoveByPath>();
        handler->OnInputMoving = [this] { ++told; };
        tool->InitializeTool();
        tool->SetToolUsable(true);
    }

    JobWorld env;
    PfToolEmpty* tool = nullptr;
    InputHandlerMoveByPath* handler = nullptr;
    // Counts the callbacks; unlike the direction handler's callback, this one carries no progress
    // value.
    int told = 0;
};

TEST_F(PathSwipe, HeldAlignedBeyondTenPixelsTheProgressReachesOneAfterHalfASecond) {
    // Moved onto the spot in the first drag frame, then held there.
    env.pointer.Play(PointerScript().PressAt(vec2(540, 900)).DragTo(vec2(540, 960), 1).Hold(40));
    env.Tick();    // the press
    // Half a second is 32 frames, so a held, aligned finger adds 1/32 per frame and 31 frames give
    // 0.96875.
    env.Tick(31);  // 31 of the 32 frames of half a second
    EXPECT_NEAR(handler->GetCurrentTime(), 31.0f / 32, 1e-4f);
    env.Tick();
    EXPECT_NEAR(handler->GetCurrentTime(), 1.0f, 1e-4f);
    env.Tick(2);
    EXPECT_EQ(handler->GetCurrentTime(), 1.0f);
    const int toldAtOne = told;
    // The script holds for 40 frames and only 35 have run, so the finger is still down here. The
    // silence comes from the finished path, not from a release.
    env.Tick(3);
    EXPECT_EQ(told, toldAtOne) << "nothing more once at the end";
    ExpectNear(handler->GetCurrentPointAtPath(), vec3(0, 2, 0), 1e-3f);
}

TEST_F(PathSwipe, TenPixelsOrAgainstThePathCountNothing) {
    // Exactly ten pixels is still too little, since the offset must exceed that. The second script
    // goes 200 pixels, far enough but down the screen against the path.
    env.pointer.Play(PointerScript().PressAt(vec2(540, 900)).DragTo(vec2(540, 910), 1).Hold(10).Release());
    env.Tick(13);
    env.pointer.Play(PointerScript().PressAt(vec2(540, 900)).DragTo(vec2(540, 700), 1).Hold(10).Release());
    env.Tick(13);
    EXPECT_EQ(handler->GetCurrentTime(), 0.0f);
    EXPECT_EQ(told, 0);
}

TEST_F(PathSwipe, HeldAtSixtyDegreesItAdvancesAtHalfTheRate) {
    const vec2 press(540, 900);
    // An offset of about (86.6, 50) pixels, whose part along the upward path is half its length.
    const vec2 held = press + 100.0f * vec2(std::sin(glm::radians(60.0f)), std::cos(glm::radians(60.0f)));
    env.pointer.Play(PointerScript().PressAt(press).DragTo(held, 1).Hold(20));
    env.Tick(17);  // the press and 16 drag frames
    // 16 frames of 1/64 s at the full rate of 2 per second, halved by cos 60, make 0.25.
    EXPECT_NEAR(handler->GetCurrentTime(), 16 * 2 * 0.5f / 64, 1e-3f);
}

TEST_F(PathSwipe, QueriesClampTheirTimeAndPreparingStartsAgain) {
    ExpectNear(handler->GetPointAtPath(-3), vec3(0, -2, 0), 1e-3f);
    ExpectNear(handler->GetPointAtPath(7), vec3(0, 2, 0), 1e-3f);
    ExpectNear(handler->GetDirectionAtPath(2), vec3(0, 1, 0), 1e-3f);
    // NaN counts as time 0, where a plain clamp might let it through to the path evaluation.
    EXPECT_EQ(handler->GetPointAtPath(NAN), handler->GetPointAtPath(0));
    env.pointer.Play(PointerScript().PressAt(vec2(540, 900)).DragTo(vec2(540, 960), 1).Hold(10));
    env.Tick(12);
    EXPECT_GT(handler->GetCurrentTime(), 0.0f);
    // Called while the finger is still down, and read before another frame can add progress.
    handler->PrepareInputHandler();
    EXPECT_EQ(handler->GetCurrentTime(), 0.0f);
}

TEST(DragOffset, ReportsTheStartEachMovementAndTheEnd) {
    JobWorld env;
    env.Write("Prefabs/Test/Drag", R"({"name": "Drag", "components": [{"type": "InputHandlerDragOffset"}]})");
    auto* handler = env.library.Instantiate("Prefabs/Test/Drag")->GetComponent<InputHandlerDragOffset>();
    std::vector<vec3> starts, moves, ends;
    vec3 sum(0.0f);
    handler->OnDragStart = [&](const vec3& p) { starts.push_back(p); };
    handler->OnDrag = [&](const vec3& d) {
        moves.push_back(d);
        sum += d;
    };
    // The release carries its own last movement, here (10, -10), along with the final position.
    // That step does not go to OnDrag, which is why six moves are expected and the sum needs both
    // callbacks.
    handler->OnDragFinish = [&](const vec3& d, const vec3& p) {
        sum += d;
        ends.push_back(p);
    };
    handler->SetEnabled(true);
    env.pointer.Play(
        PointerScript().PressAt(vec2(100, 100)).DragTo(vec2(400, 700), 6).ReleaseAt(vec2(410, 690)));
    env.Tick(9);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], vec3(100, 100, 0));
    EXPECT_EQ(moves.size(), 6u);
    // The way from (100, 100) to (400, 700) in six steps is (50, 100) per frame.
    ExpectNear(moves[0], vec3(50, 100, 0), 1e-3f);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], vec3(410, 690, 0));
    ExpectNear(sum, vec3(310, 590, 0), 1e-3f);  // the movements add up to the whole touch
}

}  // namespace
}  // namespace wb::test
