#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/deform/sew/pf_plio_sew.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

class DeformoRuntimeSew;
class EffectHighlightBase;
class PfToolSew;
class SewStringManager;

// Sew a seam shut (or cut it open) by pulling the sewing tool along it. The
// seams are opened to their unsewn state first (before the first frame, or
// when the job wakes with _initialSewOnStart off); the tool's path progress
// then sews every deformer, held to [_minPercentage, _maxPercentage], and
// the job completes with accuracy 1 when the progress reaches 1.
//
// Without deformers, with a missing one, a reversed range or a tool that is
// not a sewing tool the job is inert: its hooks run the base steps alone.
class JobSewMesh final : public JobBase {
    WB_COMPONENT(JobSewMesh)

    void Fields(FieldVisitor& v) override;

    Sequence CoroutineJobAwake() override;
    Sequence CoroutineBeforePrepareJob() override;
    Sequence CoroutineAfterPrepareJob() override;
    Sequence CoroutineStartJob() override;
    Sequence CoroutineBeforeHandleFinishJob() override;
    Sequence CoroutineAfterHandleFinishJob() override;
    // A touch and move along the tool's seam path.
    void ShowCallToActionTutorial(bool bStartUpCTA) override;

    const std::vector<Ref<DeformoRuntimeSew>>& MeshSew() const { return _meshSew; }
    bool InitialSewOnStart() const { return _initialSewOnStart; }
    MeshSewMode SewMode() const { return _sewMode; }
    SewStringManager* StringManager() const { return _sewStringManager.get(); }
    PfToolSew* ToolSew() const { return _toolSew.get(); }
    bool IsWired() const { return static_cast<bool>(_toolSew); }

protected:
    void _MyAwake() override;
    void _MyStart() override;

private:
    void _ApplyInitialSew();
    void _OnSewed(float percentage);

    std::vector<Ref<DeformoRuntimeSew>> _meshSew;
    bool _initialSewOnStart = true;
    Ref<SewStringManager> _sewStringManager;
    MeshSewMode _sewMode = MeshSewMode::CloseByNiddle;
    Ref<EffectHighlightBase> _highlightEffect;
    float _minPercentage = 0;
    float _maxPercentage = 1;
    Ref<PfToolSew> _toolSew;
};

}  // namespace wb
