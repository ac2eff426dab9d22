/*
 * Sends hand-made SDL events through SdlPointerFeed and checks what the game's Pointer reports.
 * Events wait in the pointer until the frame advances, so the tests handle an event, advance one
 * frame and then read position and button state. Mouse events arrive in window points and finger
 * events as fractions of the window; both must come out as pixels counted from the bottom left.
 * The tests also fix who owns the pointer when several fingers, a mouse and a loss of focus
 * compete.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_touch.h>

#include "engine/app/sdl_pointer_feed.h"
#include "engine/input/pointer.h"

namespace wb::test {
namespace {

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y are fractions from 0 to 1 measured from the top left, as SDL reports touches, not window
// points.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The pointer is declared before the feed because members are built in that order and the feed is
// constructed from the pointer.
struct Feed {
    Pointer pointer;
    SdlPointerFeed feed{pointer};
    Feed() {
        // A window of 360 x 740 points on a screen of twice the pixels.
        feed.SetSizes({360, 740}, {720, 1480});
        pointer.SetScreenSize({720, 1480});
    }
    void Frame() { pointer.AdvanceFrame(); }
};

TEST(SdlPointerFeedTest, TheMouseIsTheFingerInPixelsFromTheBottomLeft) {
    Feed f;
    EXPECT_TRUE(f.feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0)));
    f.Frame();
    EXPECT_TRUE(f.pointer.pressedThisFrame());
    // The top-left point's pixel centre, flipped upwards.
    EXPECT_EQ(f.pointer.position(), vec2(1.0f, 1479.0f));
    // Two pixels per point: x is 180 * 2 + 1 = 361; y is 370 * 2 + 1 = 741 from the top, so 1480 -
    // 741 = 739 from the bottom.
    f.feed.Handle(MouseMotion(180, 370));
    f.Frame();
    EXPECT_TRUE(f.pointer.held());
    EXPECT_EQ(f.pointer.position(), vec2(361.0f, 739.0f));
    f.feed.Handle(MouseButton(SDL_MOUSEBUTTONUP, 359, 739));
    f.Frame();
    EXPECT_TRUE(f.pointer.releasedThisFrame());
    EXPECT_EQ(f.pointer.position(), vec2(719.0f, 1.0f));
}

TEST(SdlPointerFeedTest, OtherButtonsAndMouseEventsMadeFromTouchesAreIgnored) {
    Feed f;
    EXPECT_FALSE(f.feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT)));
    EXPECT_FALSE(f.feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(f.feed.Handle(MouseMotion(10, 10, SDL_TOUCH_MOUSEID)));
    EXPECT_EQ(f.pointer.pendingEvents(), 0u);
    // A release without a press is not passed on.
    f.feed.Handle(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    EXPECT_EQ(f.pointer.pendingEvents(), 0u);
}

TEST(SdlPointerFeedTest, TheFirstFingerDrivesThePointerAndOthersWait) {
    Feed f;
    EXPECT_TRUE(f.feed.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)));
    f.Frame();
    EXPECT_TRUE(f.pointer.pressedThisFrame());
    // Fractions scale directly, without the mouse's step to the pixel centre: 0.5 * 720 = 360 and
    // (1 - 0.25) * 1480 = 1110.
    EXPECT_EQ(f.pointer.position(), vec2(360.0f, 1110.0f));
    EXPECT_FALSE(f.feed.Handle(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)));
    EXPECT_FALSE(f.feed.Handle(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f)));
    EXPECT_FALSE(f.feed.Handle(MouseMotion(5, 5)));  // the mouse waits while a finger is down
    EXPECT_TRUE(f.feed.Handle(Finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f)));
    f.Frame();
    EXPECT_EQ(f.pointer.position(), vec2(540.0f, 740.0f));
    // Lifting the waiting finger must not release the pointer, which still belongs to finger 7.
    EXPECT_FALSE(f.feed.Handle(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f)));
    EXPECT_TRUE(f.feed.Handle(Finger(SDL_FINGERUP, 7, 1.0f, 1.0f)));
    f.Frame();
    EXPECT_TRUE(f.pointer.releasedThisFrame());
    EXPECT_EQ(f.pointer.position(), vec2(720.0f, 0.0f));
}

// Held must end without releasedThisFrame, so game code that acts on a release does not take the
// lost focus for one.
TEST(SdlPointerFeedTest, LosingFocusLetsGoWithoutARelease) {
    Feed f;
    f.feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    f.Frame();
    EXPECT_TRUE(f.pointer.held());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(f.feed.Handle(e));
    f.Frame();
    EXPECT_FALSE(f.pointer.held());
    EXPECT_FALSE(f.pointer.releasedThisFrame());
    // The button coming up later is not a release either.
    f.feed.Handle(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    EXPECT_EQ(f.pointer.pendingEvents(), 0u);
}

}  // namespace
}  // namespace wb::test
