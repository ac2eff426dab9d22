#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/jobs/framework/job_base.h"
#include "game/jobs/shaping/woodturning/woodturning_chisel_type.h"

namespace wb {

class PfObjectWoodturned;
class PfToolWoodturningChisel;
class PfUIButtonFinish;
class PfUIWoodTurningChiselMenu;
class PfWoodturningChisel;
class WTWood;

// Turn a spinning bar on the lathe towards the guide shape beside it. The
// player drags a chisel against the bar, picks chisels from the menu and
// taps the finish button (enabled after half a second of cutting); the
// turned piece is then cloned out, scored by its similarity to the guide
// and handed on under JobParamHandOverID. A piece cut away until it is flat
// fails the job.
//
// Without a bar, a guide or a chisel tool the job stays inert: its hooks run
// only the base steps.
class JobWoodTurning final : public JobBase {
    WB_COMPONENT(JobWoodTurning)

    using ChiselType = DescriptorElement::WoodturningChiselType;

    void Fields(FieldVisitor& v) override;

    Sequence CoroutineBeforePrepareJob() override;
    Sequence CoroutineAfterPrepareJob() override;
    Sequence CoroutineStartJob() override;
    Sequence CoroutineBeforeHandleFinishJob() override;
    Sequence CoroutineAfterHandleFinishJob() override;
    // A job without its bar, guide or chisel rack, and a guide that is not
    // the bar's revolve of a profile the chisels can reach (a score of 1
    // would be out of the player's reach).
    std::vector<std::string> ContentProblems() const override;

    WTWood* Wood() const { return _wood.get(); }
    GameObject* Guide() const { return _objWoodTurningGuide.get(); }
    PfObjectWoodturned* Woodturned() const { return _woodturned.get(); }
    PfUIButtonFinish* ButtonFinish() const { return _buttonFinish.get(); }
    PfUIWoodTurningChiselMenu* MenuChisel() const { return _menuChisel.get(); }
    PfToolWoodturningChisel* ToolChisel() const { return _toolChisel.get(); }
    float CuttingTime() const { return _cuttingTime; }
    bool FinishTapped() const { return _finishTapped; }

    // Seconds of cutting before the finish button can be pressed.
    static constexpr float kCuttingTimeToFinish = 0.5f;
    // Whether the bar's turned mesh is still a solid piece (fewer than two
    // of its box extents flat), as the clone's check will find it.
    bool WoodIsValid() const;

protected:
    void _MyAwake() override;
    void _MyStart() override;

private:
    void _OnCutting(PfToolWoodturningChisel* toolChisel, PfWoodturningChisel* chisel);
    void _OnJobFinishButtonClicked();
    float _CalculateAccuracy() const;
    void _OnChiselChanged(ChiselType chisel);
    bool _IsWired() const { return static_cast<bool>(_toolChisel); }
    static ChiselType _StoredChisel();

    Ref<WTWood> _wood;
    Ref<GameObject> _objWoodTurningGuide;
    Ref<PfObjectWoodturned> _woodturned;
    Ref<PfUIButtonFinish> _buttonFinish;
    Ref<PfUIWoodTurningChiselMenu> _menuChisel;
    Ref<PfToolWoodturningChisel> _toolChisel;
    float _cuttingTime = 0;
    bool _finishTapped = false;
};

}  // namespace wb
