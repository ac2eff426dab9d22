#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/jobs/framework/pf_tool_base.h"
#include "game/jobs/shaping/woodturning/woodturning_chisel_type.h"

namespace wb {

class InputHandlerMoveCutter;
class ParticleSystem;
class PfWoodturningChisel;

// The lathe's chisel rack: four chisels, one in use at the working position
// and the others parked and hidden. It switches chisels (sliding the old one
// away and the new one to where the old one stood), plays chips and the
// grinder sound while wood comes off, and passes every cut on.
//
// Each chisel carries its own move-cutter handler; the tool's own handler
// field names one of them (the template sets it), and the tool's usability
// switches all four.
class PfToolWoodturningChisel final : public PfToolBase {
    WB_COMPONENT(PfToolWoodturningChisel)

    using ChiselType = DescriptorElement::WoodturningChiselType;

    void Fields(FieldVisitor& v) override;

    // Told of every cut that took wood off: (this tool, the chisel).
    std::function<void(PfToolWoodturningChisel*, PfWoodturningChisel*)> OnCutting;

    // Puts the chisel of `chiselType` to work. Animated, the switch takes
    // kSwitchDuration and a further switch asked for meanwhile is refused
    // (false), as is a switch to the chisel in use.
    bool SetChilselType(ChiselType chiselType, bool bAnimate);
    Sequence MoveToInitialPosition() override;
    void Cleanup() override;

    ChiselType CurrentChisel() const { return _currentChisel; }
    PfWoodturningChisel* CurrentChiselObject() const { return _ChiselTypeToObject(_currentChisel); }
    PfWoodturningChisel* ChiselOf(ChiselType type) const { return _ChiselTypeToObject(type); }
    InputHandlerMoveCutter* HandlerOf(ChiselType type) const;
    bool IsSwitching() const { return _switching; }
    ParticleSystem* Particle() const { return _particle.get(); }
    const vec3& HiddenPosition() const { return _hiddenPosition; }
    const vec3& MainPosition() const { return _mainPosition; }

    static constexpr float kSwitchDuration = 0.3f;

protected:
    void _MyAwake() override;
    void _MyStart() override {}

private:
    void _RegisterEventHandler(PfWoodturningChisel& chisel);
    void _OnCutting(PfWoodturningChisel* chisel);
    PfWoodturningChisel* _ChiselTypeToObject(ChiselType chisel) const;
    float _MoveChiselTo(PfWoodturningChisel* chisel, const vec3& moveTo, bool bAnimate, float duration);
    void _UpdateUICurrentChisel();
    Sequence _CoroutineSetChilselType(ChiselType chiselType, bool bAnimate, float duration);
    // Every chisel's handler follows the tool's usability.
    void _ApplyUsableToHandlers(bool bUsable);
    void _StopCuttingEffects();

    Ref<PfWoodturningChisel> _chisel1;
    Ref<PfWoodturningChisel> _chisel2;
    Ref<PfWoodturningChisel> _chisel3;
    Ref<PfWoodturningChisel> _chisel4;
    Ref<ParticleSystem> _particle;
    std::vector<Ref<PfWoodturningChisel>> _chiselList;
    ChiselType _currentChisel = ChiselType::None;
    vec3 _hiddenPosition{-2, 0, -5};
    vec3 _mainPosition{0, 0, 0};
    bool _switching = false;
    bool _applyingUsable = false;
};

}  // namespace wb
