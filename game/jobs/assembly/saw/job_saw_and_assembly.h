#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

class Material;
class PfObjectAssembly;
class PfToolTableSaw;

// Cut boards to length on the table saw; each cut piece flies into the
// furniture in place of its target part (the parts under _rootAssembly,
// pulsing red, worked in depth-first order). A board twice the part's length
// rides towards the blade with a guide line at the wanted length; a board
// that passes uncut is replaced. The accuracy is how close each cut came to
// its part's length, boosted.
//
// Without parts, a board material or a table saw the job stays inert: its
// hooks and hints run only the base steps.
class JobSawAndAssembly final : public JobBase {
    WB_COMPONENT(JobSawAndAssembly)

    void Fields(FieldVisitor& v) override;

    Sequence CoroutineBeforePrepareJob() override;
    Sequence CoroutineAfterPrepareJob() override;
    Sequence CoroutineStartJob() override;
    Sequence CoroutineBeforeHandleFinishJob() override;
    Sequence CoroutineAfterHandleFinishJob() override;
    // No parts under the root, no board material, or a tool that is not a table saw.
    std::vector<std::string> ContentProblems() const override;
    // At start-up only: a touch at the screen centre, twice.
    void ShowCallToActionTutorial(bool bStartUpCTA) override;

    // The accuracy of cuts (part length, cut length): 1 - |error| / 0.999 per
    // cut (never below 0), their mean, boosted: x1.5 below 0.5, x1.3 below
    // 0.75, x1.1 below 0.9, x1.05 above, clamped to [0, 1]; 0 for no cuts.
    static float AccuracyOfCuts(const std::vector<std::pair<float, float>>& cuts);
    static float BoostAccuracy(float mean);

    const std::vector<Ref<PfObjectAssembly>>& AllAssembly() const { return _allAssembly; }
    std::int32_t CurrentWorkingAssembly() const { return _currentWorkingAssembly; }
    PfObjectAssembly* CurrentIngredient() const { return _currentIngredient.get(); }
    PfToolTableSaw* ToolTableSaw() const { return _toolTableSaw.get(); }
    bool MakeSawedObjectPaintable() const { return _makeSawedObjectPaintable; }
    std::size_t FinishedCount() const { return _finishedAssembly.size(); }
    // The cut length placed for a part, or a negative value.
    float FinishedLength(const PfObjectAssembly* part) const;
    // Boards laid on the saw so far (one more after each pass).
    std::int32_t BoardsLaid() const { return _boardsLaid; }

protected:
    void _MyAwake() override;

private:
    void _FindAllAssembly(const GameObject& parent, bool includeParent);
    void _OnIngredientSawingFinished(PfObjectAssembly* sawedIngredient);
    Sequence _CoroutineIngredientSawed(Ref<PfObjectAssembly> sawedIngredient, bool passed);
    Sequence _CoroutineInstallSawedIngredient(Ref<PfObjectAssembly> sawedIngredient);
    float _CalculateJobCompleteAccuracy() const;
    void _CreateAndPlaceIngredient(std::int32_t indexAssembly);
    void _FlingCurrentIngredient();
    bool _IsWired() const { return static_cast<bool>(_toolTableSaw); }

    Ref<PfObjectAssembly> _rootAssembly;
    std::shared_ptr<Material> _ingredientMaterial;
    bool _makeSawedObjectPaintable = false;
    std::vector<Ref<PfObjectAssembly>> _allAssembly;
    std::map<const PfObjectAssembly*, float> _finishedAssembly;
    std::int32_t _currentWorkingAssembly = 0;
    Ref<PfObjectAssembly> _currentIngredient;
    Ref<PfToolTableSaw> _toolTableSaw;
    // A saw report is being handled; further reports meanwhile are ignored.
    bool _handlingSawReport = false;
    std::int32_t _boardsLaid = 0;
};

}  // namespace wb
