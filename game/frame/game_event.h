#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/ui_event.h"

namespace wb {

// Names of the events on the Messenger bus.
struct GameEvent {
    static constexpr std::string_view EVENT_LEVEL_START = "EVENT_LEVEL_START";
};

// Callback lists components expose, independent of the bus.
using EventInt = UiEvent<std::int32_t>;
using EventNoParam = UiEvent<>;
using EventString = UiEvent<std::string>;

}  // namespace wb
