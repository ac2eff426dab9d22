#pragma once

namespace wb {

class ComponentRegistry;

// Makes the lobby's components known to templates: the lobby and customer
// controllers, the traffic, the pooled customer, the person models'
// animation (with the engine's Animator they carry), the cart and the order
// bubble.
void RegisterLobbyComponents(ComponentRegistry& registry);

}  // namespace wb
