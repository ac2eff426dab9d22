/*
 * Runs the tutorial templates in a headless world, frame by frame, to check when a hand or glow
 * moves, ends and reacts to a touch. ShowTutorial puts a template under a fresh job and starts it;
 * after that Tick advances the clock by 1/64 s per frame and Tap queues a touch for the next Tick
 * to deliver. Several tests set the time scale to zero, so progress there shows that the tutorial
 * counts real time. Tests that need other settings write a variant of a shipped template before it
 * is first loaded.
 */
#include <gtest/gtest.h>

#include "game/ui/pf_tutorial_hand.h"
#include "game/ui/pf_ui_tutorial_move_joystick.h"
#include "game/ui/tutorial_move_shift.h"
#include "tests/game/ui/ui_world.h"

namespace wb::test {
namespace {

// A job's always-shown tutorial: instantiated under the job, set to vanish on
// the first touch and started.
template <class T>
T* ShowTutorial(UiWorld& f, const char* path) {
    GameObject& job = f.world.CreateObject("Job");
    GameObject* tutorial = f.library.Instantiate(path, &job);
    if (!tutorial) return nullptr;
    // The shared behaviour is driven through TutorialBase, while the caller gets the concrete
    // component; a template that does not load gives null, which the tests assert against.
    auto* base = tutorial->GetComponent<TutorialBase>();
    base->SetDestroyOnMouseTouch(true);
    base->StartTutorial();
    return tutorial->GetComponent<T>();
}

TEST(TutorialHandTest, RepeatsItsMoveThreeTimesInRealTimeAndThenGoes) {
    UiWorld f;
    auto* hand = ShowTutorial<PfTutorialHand>(f, "Prefabs/Tutorial/PfTutorialHand");
    ASSERT_NE(hand, nullptr);
    f.world.SetTimeScale(0);  // the game may stand still meanwhile
    Transform& root = hand->gameObject().FindChild("MoveRoot")->transform();
    // Two frames in, the hand is still close to its start at 0.3 * 1440 = 432; half a second later
    // it is near the middle, 720.
    f.Tick(2);
    EXPECT_NEAR(root.position().x, 0.3f * 1440, 30);
    f.Tick(UiWorld::Frames(0.5));
    EXPECT_NEAR(root.position().x, 720, 30);
    EXPECT_NEAR(root.position().y, 0.38f * 2960, 0.5f);
    // Three moves of 1 s with 0.2 s after each, 0.5 s between the iterations.
    f.Tick(UiWorld::Frames(4.5) - UiWorld::Frames(0.5) - 2);
    // This is frame 288, 4.5 s in. The whole run takes 3 * 1.2 + 2 * 0.5 = 4.6 s, so the third
    // move is over but its pause is not, and it does not count yet. The 13 frames that follow
    // reach 4.7 s.
    EXPECT_TRUE(hand->gameObject().activeSelf());
    EXPECT_EQ(hand->iterated(), 2);
    f.Tick(UiWorld::Frames(0.2));
    EXPECT_FALSE(hand->gameObject().activeSelf());
    EXPECT_EQ(hand->iterated(), 3);
}

TEST(TutorialHandTest, TheFirstTouchHidesIt) {
    UiWorld f;
    auto* hand = ShowTutorial<PfTutorialHand>(f, "Prefabs/Tutorial/PfTutorialHand");
    ASSERT_NE(hand, nullptr);
    f.Tick(10);
    f.Tap({100, 100});
    f.Tick();
    EXPECT_FALSE(hand->gameObject().activeSelf());
}

TEST(MoveJoystickTest, WithNoTotalDurationTheHandSweepsUntilTheFirstTouchThenFinishesAndGoes) {
    UiWorld f;
    f.Write("Prefabs/Test/Joystick", R"({
      "template": "Prefabs/Tutorial/PfUITutorialMoveJoystick",
      "overrides": [{"type": "PfUITutorialMoveJoystick", "settings": {"_totalDuration": 0}}]
    })");
    auto* joystick = ShowTutorial<PfUITutorialMoveJoystick>(f, "Prefabs/Test/Joystick");
    ASSERT_NE(joystick, nullptr);
    ASSERT_EQ(joystick->nodes().size(), 4u);
    int finished = 0;
    joystick->OnTutorialFinished = [&] { ++finished; };
    // The joystick removes its whole object, so the test watches it through a Ref that turns empty
    // and leaves the raw pointer alone afterwards.
    Ref<GameObject> object(&joystick->gameObject());
    Transform& hand = joystick->gameObject().FindChild("HandRoot")->transform();

    // Half a sweep: the eased curve is at one half, so is the hand along the path.
    f.Tick(64);
    const vec2 middle = joystick->PointAtDistance(0.5f * joystick->totalLength());
    EXPECT_NEAR(glm::distance(vec2(hand.position()), middle), 0, 1.0f);
    f.Tick(64 * 10);
    EXPECT_TRUE(object);
    EXPECT_EQ(finished, 0);

    f.Tap({10, 10});
    f.Tick();
    EXPECT_EQ(finished, 1);
    f.Tick();
    EXPECT_FALSE(object);
}

TEST(MoveJoystickTest, TheShippedHandSweepsThreeTimesAndIsRemovedAfterSixSeconds) {
    UiWorld f;
    auto* joystick = ShowTutorial<PfUITutorialMoveJoystick>(f, "Prefabs/Tutorial/PfUITutorialMoveJoystick");
    ASSERT_NE(joystick, nullptr);
    Ref<GameObject> object(&joystick->gameObject());
    f.world.SetTimeScale(0);
    // Six seconds are 384 frames: at 383 the object must still be there, and three more leave room
    // for its removal.
    f.Tick(UiWorld::Frames(6) - 1);
    EXPECT_TRUE(object);
    f.Tick(3);
    EXPECT_FALSE(object);
}

TEST(MoveJoystickTest, PointsAlongThePathAreClampedToItsEnds) {
    UiWorld f;
    auto* joystick = ShowTutorial<PfUITutorialMoveJoystick>(f, "Prefabs/Tutorial/PfUITutorialMoveJoystick");
    ASSERT_NE(joystick, nullptr);
    const auto& nodes = joystick->nodes();
    EXPECT_EQ(joystick->PointAtDistance(-5), nodes.front());
    EXPECT_EQ(joystick->PointAtDistance(joystick->totalLength() + 5), nodes.back());
    const float first = glm::distance(nodes[0], nodes[1]);
    // A quarter of the first segment's length must land a quarter of the way between its nodes,
    // and the full length on the node where two segments meet.
    EXPECT_NEAR(glm::distance(joystick->PointAtDistance(first * 0.25f), glm::mix(nodes[0], nodes[1], 0.25f)),
                0, 1e-3f);
    EXPECT_NEAR(glm::distance(joystick->PointAtDistance(first), nodes[1]), 0, 1e-3f);
}

TEST(MoveShiftTest, TheSidesGlowInTurnFirstAfterHalfASecondThenEveryTwoInRealTime) {
    UiWorld f;
    auto* shift = ShowTutorial<TutorialMoveShift>(f, "Prefabs/Tutorial/TutorialMoveShift");
    ASSERT_NE(shift, nullptr);
    f.world.SetTimeScale(0);
    Image* left = shift->gameObject().FindChild("Left")->GetComponent<Image>();
    ASSERT_NE(left, nullptr);
    // The first glow is due at frame 32, between the checks at 30 and 33; the change two seconds
    // later is due at frame 160, between those at 158 and 161.
    f.Tick(UiWorld::Frames(0.5) - 2);
    EXPECT_EQ(shift->currentCircle(), nullptr);
    f.Tick(3);
    EXPECT_EQ(shift->currentCircle(), left);
    EXPECT_FALSE(shift->isLeft());
    f.Tick(UiWorld::Frames(2) - 3);
    EXPECT_EQ(shift->currentCircle(), left);
    f.Tick(3);
    EXPECT_EQ(shift->currentCircle(), shift->gameObject().FindChild("Right")->GetComponent<Image>());
    EXPECT_EQ(left->transform().localScale(), vec3(1)) << "the left circle has its size back";
}

TEST(TutorialBaseTest, ATutorialThatPausesTheGameStopsTimeWhileShown) {
    UiWorld f;
    f.Write("Prefabs/Test/Pausing", R"({
      "template": "Prefabs/Tutorial/PfTutorialHand",
      "overrides": [{"type": "PfTutorialHand", "settings": {"_pauseTime": true}}]
    })");
    auto* hand = ShowTutorial<PfTutorialHand>(f, "Prefabs/Test/Pausing");
    ASSERT_NE(hand, nullptr);
    // The scale is zero as soon as the tutorial has started, with no frame in between; the touch
    // must both hide the hand and put the scale back to one.
    EXPECT_FLOAT_EQ(f.world.time().timeScale, 0);
    f.Tap({500, 500});
    f.Tick();
    EXPECT_FALSE(hand->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(f.world.time().timeScale, 1);
}

}  // namespace
}  // namespace wb::test
