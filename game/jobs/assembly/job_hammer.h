#pragma once

#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

class PfNail;
class PfToolHammer;

// Drive the nails into a piece of furniture. The nails are the active PfNail
// objects under _nailRoot, in depth-first order (a parent before its
// children); they are hidden until the job is prepared, then fly into their
// holes one after another, and the job completes with accuracy 1 in the
// frame the last one is driven in.
//
// Without a nail root or with no nail the job never completes. With a tool
// that is not a hammer the nails are wired but stay visible.
class JobHammer final : public JobBase {
    WB_COMPONENT(JobHammer)

    void Fields(FieldVisitor& v) override;

    Sequence CoroutineBeforePrepareJob() override;
    Sequence CoroutineAfterPrepareJob() override;
    Sequence CoroutineStartJob() override;
    Sequence CoroutineBeforeHandleFinishJob() override;
    Sequence CoroutineAfterHandleFinishJob() override;
    // A touch from the hammer to the first nail not yet driven in.
    void ShowCallToActionTutorial(bool bStartUpCTA) override;

    Transform* NailRoot() const { return _nailRoot.get(); }
    const std::vector<Ref<PfNail>>& Nails() const { return _nails; }
    PfToolHammer* Hammer() const { return _hammer.get(); }
    bool IsNailFinished(const PfNail* nail) const { return _finishedNails.count(nail) > 0; }
    std::size_t FinishedNailCount() const { return _finishedNails.size(); }

protected:
    void _MyAwake() override;

private:
    void _FindAllNails(const Transform& root);
    void _OnHammerHit(PfNail* nail, bool complete);
    void _ShowNails(bool bShow);
    // Starts the fly-in of every nail; returns the seconds to wait for it.
    float _MoveNails();
    bool _AllNailsFinished() const { return !_nails.empty() && _finishedNails.size() >= _nails.size(); }

    Ref<Transform> _nailRoot;
    Ref<Transform> _moveNailRootTo;
    std::vector<Ref<PfNail>> _nails;
    Ref<PfToolHammer> _hammer;
    std::map<const PfNail*, bool> _finishedNails;
};

}  // namespace wb
