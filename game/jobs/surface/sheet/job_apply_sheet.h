#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/frame/descriptor_sheet_type.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

class DeformoRuntimeBend;
class MeshRenderer;
class PfToolSheet;
class PfUIChooseSheet;

// Cover a surface with a sheet: the player picks one of eight materials
// from a chooser, then unrolls the sheet with one drag of the roller. The
// sheet starts rolled up on a bend runtime; the drag progress drives the
// bend from its begin to its end angle. The job completes 0.2 s after the
// drag reaches its end, with accuracy 1.
//
// Without a sheet runtime or with a tool that is not exactly a roller the
// job is unwired: its hooks run only the base steps and it never completes.
class JobApplySheet final : public JobBase {
    WB_COMPONENT(JobApplySheet)

public:
    using SheetType = DescriptorElement::SheetType;

    void Fields(FieldVisitor& v) override;

    // Rolls the sheet up (adds its bend at the begin angle).
    Sequence CoroutineJobAwake() override;
    // Takes the chooser and puts the current material on the sheet.
    Sequence CoroutineBeforePrepareJob() override;
    // Gives the chooser back.
    Sequence CoroutineBeforeHandleFinishJob() override;
    // A drag along the roller's line.
    void ShowCallToActionTutorial(bool bStartUpCTA) override;

    DeformoRuntimeBend* RuntimeSheet() const { return _runtimeSheet.get(); }
    const std::vector<Ref<MeshRenderer>>& AdditionalSheet() const { return _additionalSheet; }
    PfToolSheet* ToolSheet() const { return _toolSheet.get(); }
    PfUIChooseSheet* UIChooseSheet() const { return _uiChooseSheet.get(); }
    SheetType CurrentSheetType() const { return _currentSheetType; }

    static constexpr float kCompleteDelay = 0.2f;

protected:
    void _MyAwake() override;

private:
    void _OnSheetApplied(float percentage);
    void _OnSheetChanged(SheetType sheetType);
    // The type's material on the sheet and on every additional renderer.
    void _ApplySheetType(SheetType sheetType);

    Ref<DeformoRuntimeBend> _runtimeSheet;
    std::vector<Ref<MeshRenderer>> _additionalSheet;
    Ref<PfToolSheet> _toolSheet;
    Ref<PfUIChooseSheet> _uiChooseSheet;
    SheetType _currentSheetType = SheetType::Sheet1;
};

}  // namespace wb
