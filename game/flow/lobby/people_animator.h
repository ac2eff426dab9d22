#pragma once

#include <array>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace wb {

// Idle and walk of a person model, through one float parameter of the
// model's Animator: an idle value picks one of the idle variants, the walk
// value the walk. Without an Animator nothing happens.
class PeopleAnimator final : public Component {
    WB_COMPONENT(PeopleAnimator)

    static constexpr float VAL_WORKING = 11.0f;
    static constexpr std::array<float, 5> VAL_IDLE{1.5f, 2.5f, 3.5f, 4.5f, 5.5f};

    void Fields(FieldVisitor& v) override { v("_paramNameWalk", _paramNameWalk); }

    void BeginAnimIdle() { _BeginAnimIdle(); }
    void BeginAnimWalking() { _BeginAnimWalk(); }

    Animator* animator() const { return _animator.get(); }
    const std::string& paramNameWalk() const { return _paramNameWalk; }

protected:
    void OnCreate() override;

private:
    // One of the idle values, drawn from the game's random numbers.
    void _BeginAnimIdle();
    void _BeginAnimWalk();
    Animator* _Animator();

    Ref<Animator> _animator;
    std::string _paramNameWalk = "isWalking";
};

}  // namespace wb
