#pragma once

#include "game/jobs/framework/input_handler_base.h"

namespace wb {

// A handler with no movement of its own: the tool hears the press and the
// release of the finger anywhere off the interface (the table saw).
class InputHandlerPress final : public InputHandlerBase {
    WB_COMPONENT(InputHandlerPress)
};

}  // namespace wb
