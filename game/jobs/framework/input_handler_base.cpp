/*
 * Polls the pointer service each frame while switched on and turns it into press, drag and
 * release, calling the subclass hook first and the tool's listener second. One touched flag links
 * the three: an accepted press sets it, drags need it, and a release, cancel or switch-off clears
 * it.
 */
#include "game/jobs/framework/input_handler_base.h"

#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "game/frame/my_helper.h"
#include "game/frame/tag_name.h"

namespace wb {
namespace {

// Listeners are called through a copy, so one may replace itself while it runs.
void Notify(const std::function<void()>& listener) {
    if (auto copy = listener) copy();
}

}  // namespace

void InputHandlerBase::SetEnabled(bool bEnable) {
    _enabled = bEnable;
    if (!bEnable && _baseTouched) _DispatchRelease();
    if (auto listener = OnInputEnabled) listener(bEnable);
}

void InputHandlerBase::CancelInputHandler() {
    _DispatchRelease();
}

void InputHandlerBase::_DispatchRelease() {
    // Cleared before the callbacks, so a listener that calls SetEnabled(false) here does not
    // dispatch the release a second time.
    _baseTouched = false;
    _OnMouseButtonUp();
    Notify(OnMouseButtonUp);
}

bool InputHandlerBase::_PointOverGui(vec2 positionInScreen) {
    return MyHelper::PointOverGui(positionInScreen, TagName::TagIgnorePointOnGUI);
}

void InputHandlerBase::OnUpdate() {
    if (!_enabled) return;
    if (const Pointer* pointer = world().GetService<Pointer>()) {
        const vec2 position = pointer->position();
        if (pointer->pressedThisFrame()) {
            if (_ignoreInputOverUI && _PointOverGui(position)) return;
            _baseTouched = true;
            _OnMouseButtonDown();
            Notify(OnMouseButtonDown);
        } else if (pointer->held() && _baseTouched) {
            // Returning keeps the touch, so dragging resumes when the pointer comes back off the
            // interface; _MyUpdate is skipped for this frame.
            if (_ignoreInputOverUI && _PointOverGui(position)) return;
            if (!MyHelper::IsValidMouseInput(position, MyHelper::ScreenSize(world()))) return;
            _OnMouseDrag();
            Notify(OnMouseDrag);
        } else if (pointer->releasedThisFrame()) {
            _DispatchRelease();
        }
    }
    _MyUpdate();
}

}  // namespace wb
