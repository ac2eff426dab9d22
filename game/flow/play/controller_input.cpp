/*
 * Polls the world's pointer on each update while the game state is Playing and copies press,
 * position and release into fields.
 */
#include "game/flow/play/controller_input.h"

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "game/frame/game_state.h"

namespace wb {

void ControllerInput::OnCreate() {
    _camera = Ref<Camera>(Camera::main(world()));
}

void ControllerInput::OnUpdate() {
    if (GameState::gameState() != GameState::State::Playing) return;
    const Pointer* pointer = world().GetService<Pointer>();
    if (!pointer) return;
    if (pointer->pressedThisFrame()) {
        touchDowned = true;
        _touchDownPosition = pointer->position();
    }
    if (pointer->held()) _last = pointer->position();
    // Tested after the press, so a tap that begins and ends within one frame leaves touchDowned
    // false.
    if (pointer->releasedThisFrame()) touchDowned = false;
}

}  // namespace wb
