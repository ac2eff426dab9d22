/*
 * Merges mouse and touch into one stream of presses, moves and releases for the Pointer. Handle
 * filters each event and converts its position, through FromWindow for the mouse and
 * FromNormalized for fingers. The two down flags work as a lock: while one device holds a press, a
 * press from the other is ignored. Both conversions use the sizes stored by SetSizes, so it has to
 * run before the first event and after each resize.
 */
#include "engine/app/sdl_pointer_feed.h"

#include <SDL2/SDL_touch.h>

#include "engine/input/pointer.h"

namespace wb {

void SdlPointerFeed::SetSizes(glm::ivec2 windowSize, glm::ivec2 pixelSize) {
    // At least 1, so a window size of 0 cannot make FromWindow divide by zero.
    _window = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    _pixels = glm::max(glm::vec2(pixelSize), glm::vec2(1.0f));
}

glm::vec2 SdlPointerFeed::FromWindow(float x, float y) const {
    // Pixel centres, flipped so y grows upwards.
    const glm::vec2 scale = _pixels / _window;
    // With a window 100 units and 200 pixels high, y = 0 gives 199 and y = 99 gives 1.
    return {(x + 0.5f) * scale.x, (_window.y - y - 0.5f) * scale.y};
}

glm::vec2 SdlPointerFeed::FromNormalized(float x, float y) const {
    return {x * _pixels.x, (1.0f - y) * _pixels.y};
}

bool SdlPointerFeed::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || _fingerDown)
                return false;
            const glm::vec2 p = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                _mouseDown = true;
                _pointer.PushPress(p);
            } else if (_mouseDown) {
                // A release is passed on only if its press was, so a button-up after a focus loss
                // pushes nothing.
                _mouseDown = false;
                _pointer.PushRelease(p);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID || _fingerDown) return false;
            _pointer.PushMove(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        }
        case SDL_FINGERDOWN: {
            if (_fingerDown || _mouseDown) return false;
            _fingerDown = true;
            _finger = e.tfinger.fingerId;
            _pointer.PushPress(FromNormalized(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERMOTION: {
            if (!_fingerDown || e.tfinger.fingerId != _finger) return false;
            _pointer.PushMove(FromNormalized(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERUP: {
            if (!_fingerDown || e.tfinger.fingerId != _finger) return false;
            _fingerDown = false;
            _pointer.PushRelease(FromNormalized(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The release may never arrive once the focus is gone, so the held press is
                // dropped now.
                _mouseDown = _fingerDown = false;
                _pointer.Reset();
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace wb
