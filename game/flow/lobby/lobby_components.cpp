#include "game/flow/lobby/lobby_components.h"

#include "engine/anim/animator.h"
#include "engine/core/component_registry.h"
#include "game/flow/lobby/animator_parameter_bands.h"
#include "game/flow/lobby/controller_customer.h"
#include "game/flow/lobby/controller_lobby.h"
#include "game/flow/lobby/controller_npc_car.h"
#include "game/flow/lobby/order_dialog.h"
#include "game/flow/lobby/people_animator.h"
#include "game/flow/lobby/pf_cart.h"
#include "game/flow/lobby/pf_people_customer.h"

namespace wb {

void RegisterLobbyComponents(ComponentRegistry& registry) {
    registry.Add<ControllerLobby>();
    registry.Add<ControllerCustomer>();
    registry.Add<ControllerNPCCar>();
    registry.Add<PfPeopleCustomer>();
    // The person models are the first templates that animate; nothing else
    // registers the engine's Animator yet, and a second Add is harmless.
    registry.Add<Animator>();
    registry.Add<PeopleAnimator>();
    registry.Add<AnimatorParameterBands>();
    registry.Add<PfCart>();
    registry.Add<OrderDialog>();
}

}  // namespace wb
