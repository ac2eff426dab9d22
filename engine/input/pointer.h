#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/input/pointer_script.h"

namespace wb {

// Hears, in order, everything that changes a Pointer from outside: each
// pushed event, each Reset and each screen size, and each input stage as it
// takes the queue (after the playing script's frame). A recording of these
// plays back to the same pointer states frame by frame.
class PointerObserver {
public:
    enum class Kind : std::uint8_t { Press = 0, Move = 1, Release = 2, Reset = 3, ScreenSize = 4 };
    virtual ~PointerObserver() = default;
    // `value` is the position, or the screen size for ScreenSize (zero for Reset).
    virtual void OnPointerChange(Kind kind, vec2 value) = 0;
    // `unscaledDelta` is the frame's step (zero for a bare AdvanceFrame).
    virtual void OnPointerFrame(float unscaledDelta) = 0;
};

// The one primary pointer (the first touch, or the mouse's primary button).
//
// Everything that drives it, the SDL app and scripted tests or bots alike,
// pushes events into one queue; OnInputStage turns the queue into this
// frame's state. Positions are pixels with the origin at the bottom left and
// may lie off screen.
//
// Edge rule: a frame takes at most one edge. The input stage applies queued
// events in order and stops before a second press or release, which waits
// for the next frame. So a press and a release pushed within one frame give
// one frame with the press (held, position of the last move before the
// release) and then one frame with the release. Moves between the two edges
// are applied in the press frame; the release sets the final position. A
// press while held, or a release while not held, counts as a plain move.
class Pointer final : public WorldService {
public:
    static constexpr vec2 kDefaultScreenSize{1080.0f, 1920.0f};

    // ---- event queue ----
    void PushPress(vec2 position) { _Push(Event::Press, position); }
    void PushMove(vec2 position) { _Push(Event::Move, position); }
    void PushRelease(vec2 position) { _Push(Event::Release, position); }
    std::size_t pendingEvents() const { return _queue.size(); }
    // Drops queued events and lets go of the pointer without a release edge
    // (a scene switch, the app losing focus).
    void Reset();

    // Feeds one frame of the script into the queue at every input stage
    // until it is done; replaces a script that is still playing.
    void Play(PointerScript script) { _script = std::move(script); }
    bool isPlaying() const { return _script && !_script->done(); }

    // ---- this frame's state (valid after the input stage) ----
    bool pressedThisFrame() const { return _pressed; }
    // From the press frame up to the frame before the release.
    bool held() const { return _held; }
    bool releasedThisFrame() const { return _released; }
    vec2 position() const { return _position; }

    // ---- screen (set by the app) ----
    vec2 screenSize() const { return _screenSize; }
    float screenWidth() const { return _screenSize.x; }
    float screenHeight() const { return _screenSize.y; }
    // Sizes below one pixel are raised to one.
    void SetScreenSize(vec2 size);

    // One observer at a time (nullptr detaches); it must detach before it goes.
    void SetObserver(PointerObserver* observer) { _observer = observer; }

    void OnInputStage(World& world) override;
    // Also usable without a world (a bare Pointer in a test).
    void AdvanceFrame(float unscaledDelta = 0.0f);

private:
    struct Event {
        enum Kind { Press, Move, Release } kind;
        vec2 position;
    };

    void _Push(Event::Kind kind, vec2 position);

    std::deque<Event> _queue;
    PointerObserver* _observer = nullptr;
    std::optional<PointerScript> _script;
    vec2 _position{0.0f};
    vec2 _screenSize = kDefaultScreenSize;
    bool _pressed = false;
    bool _held = false;
    bool _released = false;
};

}  // namespace wb
