#pragma once

#include <array>
#include <cstdint>

#include "engine/core/fields.h"

namespace wb {

// Where a service of the manager host stands. Every service starts at
// Shutdown and reports Started as the last step of its Initialize; there is
// no way back.
enum class ManagerStatus : std::int32_t { Shutdown = 0, Initializing = 1, Started = 2 };

constexpr auto EnumEntries(ManagerStatus) {
    return std::array{EnumEntry{"Shutdown", 0}, EnumEntry{"Initializing", 1}, EnumEntry{"Started", 2}};
}

// The contract of a service on the manager host. Services are components on
// the host's object and also implement this interface.
class IGameManager {
public:
    virtual ~IGameManager() = default;
    virtual ManagerStatus status() const = 0;
    virtual void Initialize() = 0;
};

}  // namespace wb
