// The bot's shared swipe on a bare direction handler: strokes along the
// direction the markers show, several when one does not fit on the screen,
// from the touch object when there is one.

#include <gtest/gtest.h>

#include <string>

#include "app/autoplay/direction_swipe.h"
#include "app/autoplay/drag_strategy.h"
#include "app/autoplay/job_strategies.h"
#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/frame/my_helper.h"
#include "game/frame/tag_name.h"
#include "game/jobs/assembly/transform_by_drag/job_object_clone.h"
#include "game/jobs/assembly/transform_by_drag/job_repair_by_drag.h"
#include "game/jobs/assembly/transform_by_drag/job_transform_object_by_drag.h"
#include "game/jobs/framework/input_handler_move_by_direction.h"
#include "game/jobs/framework/job_empty.h"
#include "game/jobs/framework/pf_tool_base.h"
#include "tests/game/jobs/framework/job_world.h"

namespace wb::test {
namespace {

// Sets up one tool with a direction handler and steps the bot's swipe against it by hand. The
// camera looks straight along z at the origin, so markers at z = 0 keep their x and y directions
// on screen.
class SharedSwipe : public ::testing::Test {
protected:
    SharedSwipe() { camera = &env.AddMainCamera(vec3(0, 0, -10), vec3(0.0f)); }

    // Markers at `from` and `to`; with a grip, the swipe begins on the box at (2, -2, 0).
    void Make(const std::string& from, const std::string& to, bool grip = false) {
        // A new path for each call, so a second template doesn't replace the first under the same
        // name.
        const std::string path = "Prefabs/Test/Swipe" + std::to_string(++_made);
        // The grip box is part of the template in both cases; `grip` decides just whether the
        // handler refers to it.
        env.Write(path, R"({"name": "Swipe", "components": [
            {"type": "InputHandlerMoveByDirection", "settings": {"_from": {"object": "From"},
                "_to": {"object": "To"})" +
                            std::string(grip ? R"(, "_touchObjectForDrag": {"object": "Grip"})" : "") +
                            R"(}}, {"type": "PfToolEmpty"}],
          "children": [{"name": "From", "position": )" +
                            from + R"(}, {"name": "To", "position": )" + to + R"(},
              {"name": "Grip", "position": [2, -2, 0], "components": [
                  {"type": "BoxCollider", "settings": {"size": [0.6, 0.6, 0.6]}}, {"type": "TouchObjectForDrag"}]}]})");
        GameObject* object = env.library.Instantiate(path);
        // The assertion needs a function without a return value, which is why the results go into
        // the fields below.
        ASSERT_NE(object, nullptr);
        tool = object->GetComponent<PfToolEmpty>();
        handler = object->GetComponent<InputHandlerMoveByDirection>();
        tool->InitializeTool();
        tool->SetToolUsable(true);
    }
    // Steps the bot and the world until the handler is at 1 (or the frames run out).
    int PlayToTheEnd(int maxFrames = 400) {
        // Returns the frames used. The limit keeps a swipe that makes no headway from looping
        // forever, so callers check the progress themselves afterwards.
        int frame = 0;
        for (; frame < maxFrames && handler->TimeAtPath() < 1.0f; ++frame) {
            // The step comes before the tick: it queues pointer events, and the tick delivers them
            // to the handler. Swapped, the handler would see each move a frame late.
            swipe.Step(*handler, tool->GetToolUsable(), *camera, env.pointer);
            env.Tick();
        }
        return frame;
    }

    JobWorld env;
    Camera* camera = nullptr;
    // Both pointers belong to the object that Make created in the world; they are null until then.
    PfToolEmpty* tool = nullptr;
    InputHandlerMoveByDirection* handler = nullptr;
    // Carries the finger's position and the stroke count from frame to frame, so one swipe object
    // has to serve a whole test.
    DirectionSwipe swipe;

private:
    int _made = 0;
};

// The first step presses and the second makes the first move, so the difference between the two
// finger positions is a single frame's travel.
TEST_F(SharedSwipe, AVerticalSwipeFitsInOneStrokeOf20PixelsAFrame) {
    Make("[0, -1, 0]", "[0, 1, 0]");
    swipe.Step(*handler, true, *camera, env.pointer);
    env.Tick();
    const vec2 start = swipe.finger();
    swipe.Step(*handler, true, *camera, env.pointer);
    env.Tick();
    ExpectNear(vec3(swipe.finger() - start, 0), vec3(0, 20, 0), 1e-3f);
    const int frames = PlayToTheEnd();
    EXPECT_EQ(handler->TimeAtPath(), 1.0f);
    EXPECT_EQ(swipe.strokes(), 1);
    // 1098 pixels at 20 a frame, after the press.
    EXPECT_LE(frames + 2, 1098 / 20 + 4);
    // PlayToTheEnd stops as soon as progress is 1, with the finger still down; it takes one more
    // step for the swipe to notice and lift it.
    swipe.Step(*handler, true, *camera, env.pointer);
    env.Tick();
    EXPECT_FALSE(swipe.fingerDown()) << "lifted once the handler is at 1";
}

TEST_F(SharedSwipe, AStrokeBeginsClearOfABannerTallerThanTheBottomMargin) {
    // A banner over the bottom 15 % of the screen, where an upward stroke
    // would otherwise begin (10 % up).
    const vec2 screen = env.pointer.screenSize();
    GameObject& canvas = env.world.CreateObject("Canvas");
    canvas.SetLayer(kUiLayer);
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& banner = env.world.CreateObject("Banner", &canvas);
    banner.SetLayer(kUiLayer);
    auto& rect = banner.AddComponent<RectTransform>();
    // Anchored to the screen's lower left corner. With its centre at 0.075 of the height and a
    // height of 0.15, the banner reaches from 0 to 0.15, and its full width is centred at 0.5.
    rect.SetAnchors(vec2(0), vec2(0));
    rect.SetSizeDelta(Canvas::kReferenceResolution * vec2(1.0f, 0.15f));
    rect.SetAnchoredPosition(Canvas::kReferenceResolution * vec2(0.5f, 0.075f));
    banner.AddComponent<Image>();
    Make("[0, -1, 0]", "[0, 1, 0]");
    swipe.Step(*handler, true, *camera, env.pointer);
    env.Tick();
    EXPECT_GT(swipe.finger().y, 0.15f * screen.y);
    EXPECT_FALSE(MyHelper::PointOverGui(swipe.finger(), TagName::TagIgnorePointOnGUI));
    PlayToTheEnd();
    EXPECT_EQ(handler->TimeAtPath(), 1.0f);
}

// The line has the same world length as the vertical one, but now lies along the screen's short
// side, so the finger has to lift and start again to cover it.
TEST_F(SharedSwipe, ASwipeAcrossTheNarrowScreenTakesSeveralStrokes) {
    Make("[1, 0, 0]", "[-1, 0, 0]");
    PlayToTheEnd();
    EXPECT_EQ(handler->TimeAtPath(), 1.0f);
    EXPECT_GE(swipe.strokes(), 2);
}

// The grip at (2, -2, 0) lies away from the markers' line, so a stroke that began near the line
// instead would miss it by far more than the one pixel allowed.
TEST_F(SharedSwipe, AStrokeBeginsOnTheTouchObject) {
    Make("[0, -1, 0]", "[0, 1, 0]", true);
    swipe.Step(*handler, true, *camera, env.pointer);
    env.Tick();
    EXPECT_LT(glm::length(swipe.finger() - vec2(camera->WorldToScreenPoint(vec3(2, -2, 0)))), 1.0f);
    EXPECT_TRUE(handler->IsDragAllowed());
    PlayToTheEnd();
    EXPECT_EQ(handler->TimeAtPath(), 1.0f);
}

TEST_F(SharedSwipe, TheDirectionIsTakenAgainEveryFrame) {
    Make("[0, -1, 0]", "[0, 1, 0]");
    for (int i = 0; i < 5; ++i) {
        swipe.Step(*handler, true, *camera, env.pointer);
        env.Tick();
    }
    // Five steps are a press and four moves of 20 pixels straight up, so taking off 80 gives back
    // the point of the press.
    const vec2 start = swipe.finger() - vec2(0, 80);
    // The camera rolls: the markers' line turns on screen.
    camera->transform().Rotate(vec3(0, 0, 1), 30);
    vec2 turned;
    ASSERT_TRUE(handler->DirectionOnScreen(turned));
    swipe.Step(*handler, true, *camera, env.pointer);
    env.Tick();
    // The sixth step makes 100 pixels in all, and the whole stroke is laid from the press point
    // along the new direction. Bending just the last 20 pixels would leave the finger elsewhere.
    ExpectNear(vec3(swipe.finger() - start, 0), vec3(turned * 100.0f, 0), 1e-2f);
}

TEST_F(SharedSwipe, NothingIsPressedWhileTheToolIsUnusableAndARefusedPressIsTriedAgain) {
    Make("[0, -1, 0]", "[0, 1, 0]", true);
    tool->SetToolUsable(false);
    for (int i = 0; i < 5; ++i) {
        swipe.Step(*handler, tool->GetToolUsable(), *camera, env.pointer);
        // Checked before the tick, while a queued press would still be waiting; after it the queue
        // would tell nothing.
        EXPECT_EQ(env.pointer.pendingEvents(), 0u);
        env.Tick();
    }
    tool->SetToolUsable(true);
    // The grip moves away after the press lands, so the press misses it.
    swipe.Step(*handler, true, *camera, env.pointer);
    handler->touchObjectForDrag()->transform().SetPosition(vec3(-3, 3, 0));
    env.Tick();
    EXPECT_FALSE(handler->IsDragAllowed());
    PlayToTheEnd();
    EXPECT_EQ(handler->TimeAtPath(), 1.0f);
    // The refused press moved nothing, so at least one more stroke was needed to reach 1.
    EXPECT_GE(swipe.strokes(), 2);
}

// All four jobs sit on one object, so the strategy has to be chosen by the job passed in and not
// by what else the object holds. JobEmpty is the counter-case that gets no strategy.
TEST(DragStrategyLookup, RepairTransformAndCloneArePlayedByTheDragStrategy) {
    JobWorld env;
    GameObject& o = env.world.CreateObject("Jobs");
    const JobBase& repair = o.AddComponent<JobRepairByDrag>();
    const JobBase& move = o.AddComponent<JobTransformObjectByDrag>();
    const JobBase& clone = o.AddComponent<JobObjectClone>();
    const JobBase& other = o.AddComponent<JobEmpty>();
    for (const JobBase* job : {&repair, &move, &clone})
        EXPECT_NE(dynamic_cast<DragStrategy*>(StrategyFor(*job)), nullptr) << job->typeName();
    EXPECT_EQ(StrategyFor(other), nullptr);
}

}  // namespace
}  // namespace wb::test
