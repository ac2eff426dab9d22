#pragma once

#include <string_view>

namespace wb {

// Names of the events on the Messenger bus.
struct GameEvent {
    static constexpr std::string_view EVENT_LEVEL_START = "EVENT_LEVEL_START";
};

}  // namespace wb
