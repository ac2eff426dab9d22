#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

class PfInstallingObjectByDrag;
class PfInstallingObjectTargetPosition;
class PfToolInstallByDrag;

// Drag loose parts from a shuffled pile onto their places. A part fits every
// free place with its id; while it is carried its free places blink. A drop
// on a free place of its id installs it (it glides there and wobbles);
// anything else sends it back. Accuracy 1, reported 0.7 s after the last
// drop, once every part is installed.
//
// Lists of different lengths, empty lists or another tool leave the job
// unwired: its hooks and hint only run the base steps and it never
// completes; so does one with fewer places than parts of some id
// (ContentProblems names it). With a hand-over id it hands its target
// furniture, mended, to a later job when it completes.
class JobInstallByDragAndDrop final : public JobBase {
    WB_COMPONENT(JobInstallByDragAndDrop)

    void Fields(FieldVisitor& v) override;

    Sequence CoroutineBeforePrepareJob() override;
    Sequence CoroutineAfterPrepareJob() override;
    Sequence CoroutineStartJob() override;
    Sequence CoroutineBeforeHandleFinishJob() override;
    Sequence CoroutineAfterHandleFinishJob() override;
    // A touch dragging from the next part (in the shuffled order) not yet
    // installed to the first free place of its id.
    void ShowCallToActionTutorial(bool bStartUpCTA) override;

    // What keeps this job's content from ever completing, one line each
    // (empty when it can complete).
    std::vector<std::string> ContentProblems() const override;

    const std::vector<Ref<PfInstallingObjectByDrag>>& InstallingObjects() const { return _installingObjects; }
    const std::vector<Ref<PfInstallingObjectTargetPosition>>& InstallingTargets() const {
        return _installingTargets;
    }
    // The places with the part's id, in list order; empty for a part
    // without any.
    const std::vector<Ref<PfInstallingObjectTargetPosition>>& InstallableFor(
        const PfInstallingObjectByDrag* part) const;
    bool IsFinished(const PfInstallingObjectByDrag* part) const { return _finishedObject.count(part) > 0; }
    std::size_t FinishedCount() const { return _finishedObject.size(); }
    const std::vector<std::int32_t>& ShuffledIndex() const { return _shuffledIndex; }
    PfToolInstallByDrag* InstallTool() const { return _installTool.get(); }

protected:
    void _MyAwake() override;
    void _MyStart() override;

private:
    bool _IsWired() const { return static_cast<bool>(_installTool); }
    void _BuildInstallableTargetInformation();
    void _ShowTargetColorForInstallingObject(const PfInstallingObjectByDrag* obj, bool bShow);
    void _OnInstallingObjectDragStart(PfInstallingObjectByDrag* installingObject);
    void _OnInstallingObjectDrag(PfInstallingObjectByDrag* installingObject);
    void _OnInstallingObjectDragStop(PfInstallingObjectByDrag* installingObject,
                                     PfInstallingObjectTargetPosition* target, const vec3& installPosInWorld);
    void _SetInstallingObjectToRandomPosition();
    Sequence _CoroutineShowIntallingObject();
    void _ShowIntallingObject(bool bShow, bool bEffect);
    void _EnableInstallingTarget(bool bEnable);
    void _EnableInstallingObject(bool bEnable);
    void _PrepareInstallingObject();
    bool _AllInstalled() const;

    std::vector<Ref<PfInstallingObjectByDrag>> _installingObjects;
    std::vector<Ref<PfInstallingObjectTargetPosition>> _installingTargets;
    std::map<const PfInstallingObjectByDrag*, bool> _finishedObject;
    std::vector<std::int32_t> _shuffledIndex;
    std::map<const PfInstallingObjectByDrag*, std::vector<Ref<PfInstallingObjectTargetPosition>>>
        _installable;
    Ref<PfToolInstallByDrag> _installTool;
};

}  // namespace wb
