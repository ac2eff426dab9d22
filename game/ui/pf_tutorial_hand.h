/*
 * Holds the settings and the progress of a repeated hand gesture. The visited fields describe the
 * path and its timing, while the others are working state that the start and update overrides fill
 * and advance.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "game/ui/tutorial_base.h"

namespace wb {

// A hand that repeats a list of moves across the screen (given as shares of
// its width and height), in real time, a set number of times.
class PfTutorialHand final : public TutorialBase {
    WB_COMPONENT(PfTutorialHand)

    struct HandMovement {
        // The defaults cross the whole screen: at 1080 by 1920 they run from (0, 0) to (1080,
        // 1920) pixels.
        vec2 from{0, 0};
        vec2 to{1, 1};

        void Fields(FieldVisitor& v) {
            v("from", from);
            v("to", to);
        }
    };

    void Fields(FieldVisitor& v) override {
        // Without this call the visitor would miss the fields of the base class.
        TutorialBase::Fields(v);
        v("_movement", _movement);
        v("_durationForEachMovement", _durationForEachMovement, FieldRange::Duration());
        v("_pauseTimeBetweenIteration", _pauseTimeBetweenIteration, FieldRange::Duration());
        v("_pauseTimeBetwwnEachMovement", _pauseTimeBetwwnEachMovement, FieldRange::Duration());
        v("_iterationCount", _iterationCount, FieldRange::Count());
        v("_moveRoot", _moveRoot);
    }

    std::int32_t iterated() const { return _iterated; }
    std::int32_t currentMovementIndex() const { return _currentMovementIndex; }

protected:
    void _MyStart() override;
    void _MyUpdate() override;

private:
    std::vector<HandMovement> _movement;
    float _durationForEachMovement = 1;
    float _pauseTimeBetweenIteration = 0.5f;
    // Follows the last move of a pass too, so with the defaults 0.2 s and then 0.5 s pass before
    // the hand starts over.
    float _pauseTimeBetwwnEachMovement = 0.2f;
    std::int32_t _iterationCount = 3;
    Ref<Transform> _moveRoot;
    std::int32_t _iterated = 0;
    std::int32_t _currentMovementIndex = 0;
    // End points in pixels, one for each entry of _movement and in the same order.
    std::vector<vec3> _posFrom;
    std::vector<vec3> _posTo;
    // Covers a move and the pause after it, so it runs past the move's own duration.
    float _elapsedTimeForEachMovement = 0;
    float _remainedTimeForNextIteration = 0;
};

}  // namespace wb
