#pragma once

#include <cstdint>

namespace wb {

// State of the running game shared by the controller, the level map, the
// screens and the lobby. Lives for the whole process and is never saved.
struct GameState {
    enum class State : std::int32_t {
        Prepare = 0,
        Playing = 1,
        Pause = 2,
        Revive = 3,
        GameOver = 4,
        PassLevel = 5
    };

    static State gameState() { return _gameState; }
    static void SetGameState(State state) { _gameState = state; }

    // True while a call-to-action hint animates; the job idle timer holds meanwhile.
    static inline bool PauseCallToActionTimeCounting = false;
    static inline float PlayTime = 0;
    static inline float CurrentPlayerPosition = 0;
    // Coins of the level just played, paid into the balance by the result screens.
    static inline std::int32_t CollectedCoins = 0;
    static inline bool RewardVideoOnShowing = false;
    static inline std::int32_t CurrentRewardCoins = 0;
    // The lobby keeps the same customer while this is set (retry).
    static inline bool CustomerUsePrevious = false;
    static inline std::int32_t CustomerCurrent = 0;

    // Resets the per-level values (next level, main menu; not on retry).
    static void ClearForLevel() {
        CollectedCoins = 0;
        RewardVideoOnShowing = false;
        CurrentRewardCoins = 0;
    }
    static void ClearForGame() {
        PlayTime = 0;
        ClearForLevel();
    }

private:
    static inline State _gameState = State::Prepare;
};

}  // namespace wb
