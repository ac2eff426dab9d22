#pragma once

#include "engine/core/component.h"

namespace wb {

// Marks the speech bubble of a customer's order.
class OrderDialog final : public Component {
    WB_COMPONENT(OrderDialog)
};

}  // namespace wb
