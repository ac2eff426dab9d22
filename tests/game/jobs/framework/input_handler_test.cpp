/*
 * Plays scripted pointer input to a tool and its input handler and checks which presses, drags and
 * releases get through, then how a tool slides in and out in front of a camera. The first fixture
 * puts both components on one object and connects listeners that fill a shared record. Handlers
 * start disabled, so a test makes the tool usable first, then queues a pointer script and ticks
 * the world. The second fixture adds a main camera, since the slides are judged in screen
 * coordinates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/pointer_script.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/frame/tag_name.h"
#include "game/jobs/framework/input_handler_base.h"
#include "game/jobs/framework/pf_tool_base.h"
#include "tests/game/jobs/framework/job_world.h"

namespace wb::test {
namespace {

// A handler kind that counts its own operations.
class CountingHandler final : public InputHandlerBase {
    WB_COMPONENT(CountingHandler)
    int downs = 0, drags = 0, ups = 0, updates = 0;

protected:
    void _OnMouseButtonDown() override { ++downs; }
    void _OnMouseDrag() override { ++drags; }
    void _OnMouseButtonUp() override { ++ups; }
    void _MyUpdate() override { ++updates; }
};

// A tool kind that notes whether its set-up ran.
class NotingTool final : public PfToolBase {
    WB_COMPONENT(NotingTool)
    bool awake = false;

protected:
    void _MyAwake() override { awake = true; }
};

// What the tool hears from its handler.
struct Heard {
    // Counted apart from the handler's own counters, so a test can tell a hook that ran from a
    // listener that was called. The list keeps the reported states in order, which exposes a
    // repeated or missing switch.
    int downs = 0, drags = 0, ups = 0;
    std::vector<bool> enabled;
};

class ToolInput : public ::testing::Test {
protected:
    ToolInput() {
        env.world.components().Add<CountingHandler>();
        env.world.components().Add<NotingTool>();
        GameObject& o = env.world.CreateObject("Hammer");
        // The object stays inactive while both components are added, so the tool's set-up waits
        // for SetActive(true) and finds the handler in place. A tool that finds none skips its
        // set-up.
        o.SetActive(false);
        handler = &o.AddComponent<CountingHandler>();
        tool = &o.AddComponent<NotingTool>();
        o.SetActive(true);
        handler->OnMouseButtonDown = [this] { ++heard.downs; };
        handler->OnMouseDrag = [this] { ++heard.drags; };
        handler->OnMouseButtonUp = [this] { ++heard.ups; };
        handler->OnInputEnabled = [this](bool on) { heard.enabled.push_back(on); };
        canvas.SetLayer(kUiLayer);
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
    }

    // An interface block over a square of the screen (pixels); the canvas
    // spans 1440 units across the 1080-pixel screen.
    GameObject& Block(const std::string& name, vec2 centre, float size, const std::string& tag = "") {
        // Turns pixels into canvas units by a factor of 4/3: a 200-pixel block becomes about 266.7
        // units wide, and a centre at pixel 300 lands at unit 400.
        constexpr float kUnitsPerPixel = 1440.0f / 1080.0f;
        GameObject& o = env.world.CreateObject(name, &canvas);
        o.SetLayer(kUiLayer);
        o.SetTag(tag);
        auto& rect = o.AddComponent<RectTransform>();
        // Equal anchors tie the rectangle to a single point of the canvas, so the size delta below
        // is its full size and the position is an offset from that point.
        rect.SetAnchors(vec2(0), vec2(0));
        rect.SetSizeDelta(vec2(size) * kUnitsPerPixel);
        rect.SetAnchoredPosition(centre * kUnitsPerPixel);
        o.AddComponent<Image>();
        o.AddComponent<Button>();
        return o;
    }
    void Play(const PointerScript& script) {
        env.pointer.Play(script);
        // Ticks one frame more than the script holds, so the frame after its last step has also
        // run before the caller checks anything.
        env.Tick(static_cast<int>(script.frameCount()) + 1);
    }

    // Must stay ahead of the canvas: members initialise in declaration order, and the canvas is
    // created in this world.
    JobWorld env;
    GameObject& canvas = env.world.CreateObject("Canvas");
    CountingHandler* handler = nullptr;
    NotingTool* tool = nullptr;
    Heard heard;
};

TEST_F(ToolInput, AHandlerStartsOffAndDoesNothingUntilItsToolIsUsable) {
    EXPECT_TRUE(tool->awake);
    EXPECT_EQ(tool->InputHandler(), handler) << "the handler on the tool's own object";
    EXPECT_FALSE(handler->GetEnabled());
    Play(PointerScript().PressAt({500, 500}).DragTo({600, 600}, 4).Release());
    EXPECT_EQ(handler->updates, 0) << "not even its frame step";
    EXPECT_EQ(heard.downs + heard.drags + heard.ups, 0);

    tool->SetToolUsable(true);
    EXPECT_TRUE(tool->GetToolUsable());
    EXPECT_EQ(heard.enabled, std::vector<bool>{true});
    Play(PointerScript().PressAt({500, 500}).DragTo({600, 600}, 4).Release());
    EXPECT_EQ(handler->downs, 1);
    EXPECT_EQ(heard.downs, 1);
    EXPECT_EQ(handler->drags, 4);
    EXPECT_EQ(heard.drags, 4);
    EXPECT_EQ(handler->ups, 1);
    EXPECT_EQ(heard.ups, 1);
    EXPECT_FALSE(handler->IsTouched());
    const int dragsAtRelease = handler->drags;
    env.Tick(5);
    EXPECT_EQ(handler->drags, dragsAtRelease) << "the release ends the drag";
}

TEST_F(ToolInput, APressOnAButtonDrivesNothingButItsReleaseStillArrives) {
    Block("Retry", {300, 300}, 200);
    tool->SetToolUsable(true);
    env.Tick();
    const int updatesBefore = handler->updates;
    env.pointer.Play(PointerScript().PressAt({300, 300}));
    env.Tick();
    EXPECT_EQ(handler->updates, updatesBefore) << "a dropped press skips the frame step";
    // The block covers pixels 200 to 400, so the pointer first moves inside it and then leaves it.
    // Leaving does not turn the dropped press into a touch, yet the lift is still reported.
    Play(PointerScript().DragTo({320, 320}, 3).DragTo({700, 700}, 3).Release());
    EXPECT_EQ(handler->downs, 0);
    EXPECT_EQ(handler->drags, 0) << "no accepted press, no drag";
    EXPECT_EQ(handler->ups, 1);
    EXPECT_EQ(heard.ups, 1);
}

TEST_F(ToolInput, ElementsTaggedToLetTouchesThroughDoNotBlockThem) {
    Block("Hand", {300, 300}, 200, std::string(TagName::TagIgnorePointOnGUI));
    tool->SetToolUsable(true);
    Play(PointerScript().PressAt({300, 300}).DragTo({320, 320}, 3).Release());
    EXPECT_EQ(handler->downs, 1);
    EXPECT_EQ(handler->drags, 3);

    handler->SetIgnoreInputOverUI(false);
    // This block has no tag, so only the switch above lets the press on it through.
    Block("Retry", {800, 800}, 200);
    Play(PointerScript().PressAt({800, 800}).DragTo({820, 820}, 2).Release());
    EXPECT_EQ(handler->downs, 2) << "a handler may be told to take touches over the interface";
}

TEST_F(ToolInput, DraggingFarPastTheRightEdgePausesTheDragWithoutReleasingIt) {
    tool->SetToolUsable(true);
    // 1230 is 150 pixels beyond the 1080-pixel width; the two frames ticked next cover the press
    // and the single move.
    env.pointer.Play(PointerScript().PressAt({1000, 500}).DragTo({1230, 500}, 1));
    env.Tick(2);
    const int drags = handler->drags;
    env.Tick(5);
    EXPECT_EQ(handler->drags, drags) << "150 pixels beyond the edge: no drags";
    EXPECT_TRUE(handler->IsTouched());
    struct Case {
        vec2 at;
        bool drags;
    };
    // The right limit lies 100 pixels past the edge and still accepts x = 1180, while y = 2020 is
    // already out and the left side does not allow even half a pixel. The third case follows a
    // rejected one, so it also shows that drags resume without a new press once the pointer is
    // back in range.
    for (const Case& c : {Case{{1180, 500}, true}, Case{{1181, 500}, false}, Case{{500, 2019.5f}, true},
                          Case{{500, 2020}, false}, Case{{-0.5f, 500}, false}}) {
        const int before = handler->drags;
        env.pointer.PushMove(c.at);
        env.Tick();
        EXPECT_EQ(handler->drags > before, c.drags) << c.at.x << ", " << c.at.y;
    }
    EXPECT_EQ(handler->ups, 0);
}

TEST_F(ToolInput, MakingTheToolUnusableDuringADragDeliversOneRelease) {
    tool->SetToolUsable(true);
    env.pointer.Play(PointerScript().PressAt({400, 400}).DragTo({500, 500}, 3).Hold(30));
    env.Tick(4);
    ASSERT_TRUE(handler->IsTouched());
    tool->SetToolUsable(false);
    // No frame has passed since the switch, so the release must be delivered inside that call.
    EXPECT_EQ(handler->ups, 1);
    EXPECT_EQ(heard.ups, 1);
    EXPECT_FALSE(handler->IsTouched());
    const int drags = handler->drags;
    env.Tick(5);
    EXPECT_EQ(handler->drags, drags);

    tool->SetToolUsable(true);
    // The test ticks 4 + 5 + 5 = 14 frames in all, well within the thirty-frame hold, so the
    // finger is still down here and only a fresh press could start a touch.
    env.Tick(5);
    EXPECT_EQ(handler->ups, 1) << "switching on again calls nothing but the listener";
    EXPECT_EQ(handler->downs, 1);
    EXPECT_EQ(handler->drags, drags) << "a held finger from before is not a new touch";
    EXPECT_EQ(heard.enabled, (std::vector<bool>{true, false, true}));

    handler->SetEnabled(false);
    EXPECT_EQ(handler->ups, 1) << "no touch, no release";
}

TEST_F(ToolInput, CancellingEndsATouchAsIfTheFingerLifted) {
    tool->SetToolUsable(true);
    env.pointer.Play(PointerScript().PressAt({400, 400}).Hold(30));
    env.Tick(3);
    const int drags = handler->drags;
    // Ends the touch and calls the release listener before returning, since no frame passes before
    // the checks. The frames ticked afterwards show that the held finger is not picked up again.
    handler->CancelInputHandler();
    EXPECT_FALSE(handler->IsTouched());
    EXPECT_EQ(heard.ups, 1);
    env.Tick(3);
    EXPECT_EQ(handler->drags, drags) << "the finger still held drags nothing";
}

TEST_F(ToolInput, TheWorkingPointSitsATenthOfTheShorterSideLeftOfAndAboveTheFinger) {
    EXPECT_EQ(tool->MinScreenSize(), 1080.0f);
    // A tenth of 1080 is 108, so x goes from 500 to 392 and y from 500 to 608.
    EXPECT_EQ(tool->GetTouchSimulatedPosition({500, 500}), vec2(392, 608));
}

TEST_F(ToolInput, AToolWithoutAHandlerSkipsItsSetUpAndEveryHandlerStep) {
    GameObject& bare = env.world.CreateObject("Bare");
    auto& lone = bare.AddComponent<NotingTool>();
    EXPECT_FALSE(lone.awake);
    EXPECT_EQ(lone.InputHandler(), nullptr);
    // These calls must cope with a null handler; the usable flag is kept even though there is
    // nothing to switch on.
    lone.InitializeTool();
    lone.SetToolUsable(true);
    lone.Cleanup();
    EXPECT_TRUE(lone.GetToolUsable());
    EXPECT_EQ(lone.GetTouchSimulatedPosition({0, 0}), vec2(-108, 108)) << "the default screen's width";
}

class ToolShow : public ToolInput {
protected:
    ToolShow() {
        env.AddMainCamera(vec3(0, 0, -10), vec3(0.0f));
        // The camera looks along z from -10, so a tool at z = 0 has a depth of 10, the value the
        // slide test expects.
        tool->transform().SetPosition(vec3(1, 0, 0));
    }
    Camera& camera() { return *env.world.FindComponent<Camera>(); }
};

TEST_F(ToolShow, WithTheEffectTheToolSlidesInFromTheScreensLeft) {
    tool->gameObject().SetActive(false);
    tool->ShowTool(true, true, 0.5f);
    EXPECT_TRUE(tool->gameObject().activeSelf());
    const vec3 start = tool->transform().position();
    EXPECT_NEAR(glm::length(start - vec3(1, 0, 0)), 5.0f, 1e-4f);
    EXPECT_LT(camera().WorldToScreenPoint(start).x, camera().WorldToScreenPoint(vec3(1, 0, 0)).x);
    EXPECT_NEAR(camera().WorldToScreenPoint(start).z, 10.0f, 1e-3f) << "at the tool's depth";
    env.RunUntil(env.Now() + 0.5);
    EXPECT_EQ(tool->transform().position(), vec3(1, 0, 0));
}

TEST_F(ToolShow, AHiddenWithEffectToolStaysForItsSlideAndATenthOfASecond) {
    const double begun = env.Now();
    // The switch-off is due at 0.5 + 0.1 = 0.6 seconds, which the checks at 0.59 and 0.62 bracket.
    tool->ShowTool(false, true, 0.5f);
    env.RunUntil(begun + 0.5);
    EXPECT_TRUE(tool->gameObject().activeSelf());
    EXPECT_GT(camera().WorldToScreenPoint(tool->transform().position()).x,
              camera().WorldToScreenPoint(vec3(1, 0, 0)).x)
        << "slid out to the right";
    env.RunUntil(begun + 0.59);
    EXPECT_TRUE(tool->gameObject().activeSelf());
    env.RunUntil(begun + 0.62);
    EXPECT_FALSE(tool->gameObject().activeSelf());
}

TEST_F(ToolShow, WithoutTheEffectTheToolSwitchesAtOnceAndMayFaceAlongTheView) {
    tool->ShowTool(false, false, 0.5f);
    EXPECT_FALSE(tool->gameObject().activeSelf());
    tool->ShowTool(true, false, 0.5f);
    EXPECT_TRUE(tool->gameObject().activeSelf());
    EXPECT_EQ(tool->transform().rotation(), kIdentityQuat) << "facing is off by default";

    // Facing is turned on through a setting, so this tool comes from a prefab. The handler is
    // listed with it because the tool's set-up needs one.
    env.Write("Prefabs/Test/Brush", R"({"name": "Brush", "position": [3, 2, 0], "components": [
        {"type": "CountingHandler"}, {"type": "NotingTool", "settings": {"_lookAtTargetAtBeginning": true}}]})");
    GameObject* brush = env.library.Instantiate("Prefabs/Test/Brush");
    ASSERT_NE(brush, nullptr);
    auto* facing = brush->GetComponent<NotingTool>();
    facing->ShowTool(true, false, 0.5f);
    const vec3 along = glm::normalize(vec3(3, 2, 0) - camera().transform().position());
    // The direction from the camera is (3, 2, 10) before normalising. Comparing forward axes alone
    // leaves any roll about them unchecked.
    EXPECT_NEAR(glm::dot(brush->transform().forward(), along), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace wb::test
