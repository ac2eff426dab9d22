/*
 * Numbers the screens and adds a name table and a test for the level results.
 */
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/fields.h"

namespace wb {

// The full-screen screens of the play scene, one per mode.
enum class UIMode : std::int32_t {
    None = 0,
    Main = 1,
    Playing = 2,
    CountDown = 3,
    PlayResultSuccess = 4,
    PlayResultFail = 5,
    PlayResultBonus = 6,
    MessageBox = 7,
    CollectGiftResult = 8,
};

constexpr auto EnumEntries(UIMode) {
    // Repeats the enum by hand: a new mode needs an entry here with the same name and number,
    // since the compiler does not compare the two.
    return std::array{EnumEntry{"None", 0},
                      EnumEntry{"Main", 1},
                      EnumEntry{"Playing", 2},
                      EnumEntry{"CountDown", 3},
                      EnumEntry{"PlayResultSuccess", 4},
                      EnumEntry{"PlayResultFail", 5},
                      EnumEntry{"PlayResultBonus", 6},
                      EnumEntry{"MessageBox", 7},
                      EnumEntry{"CollectGiftResult", 8}};
}

// CollectGiftResult does not count as a result here, despite its name.
constexpr bool IsResultMode(UIMode mode) {
    return mode == UIMode::PlayResultSuccess || mode == UIMode::PlayResultFail ||
           mode == UIMode::PlayResultBonus;
}

}  // namespace wb
