#pragma once

#include <SDL2/SDL_events.h>
#include <glm/vec2.hpp>

namespace wb {

class Pointer;

// Turns SDL mouse and touch events into the one primary pointer: the left
// mouse button, or the first finger down (further fingers are ignored until
// it lifts). Mouse events SDL makes up from touches are skipped, so a touch
// counts once. Positions become pixels with the origin at the bottom left.
class SdlPointerFeed {
public:
    explicit SdlPointerFeed(Pointer& pointer) : _pointer(pointer) {}

    // Window coordinates (mouse) and drawable pixels; they differ on high-DPI screens.
    void SetSizes(glm::ivec2 windowSize, glm::ivec2 pixelSize);
    // True when the event was about the pointer.
    bool Handle(const SDL_Event& event);

private:
    glm::vec2 FromWindow(float x, float y) const;
    glm::vec2 FromNormalized(float x, float y) const;

    Pointer& _pointer;
    glm::vec2 _window{1.0f};
    glm::vec2 _pixels{1.0f};
    bool _mouseDown = false;
    bool _fingerDown = false;
    SDL_FingerID _finger = 0;
};

}  // namespace wb
