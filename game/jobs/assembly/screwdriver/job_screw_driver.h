#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "game/jobs/framework/job_base.h"

namespace wb {

class PfScrew;
class PfToolScrewDriver;

// Drive a set of screws one after another by holding the finger down. The
// screws are the active PfScrew objects under _screwRoot that have a finish
// marker, in depth-first order; they are hidden until the job is prepared,
// fly into their holes, and the screwdriver moves onto the first. After each
// screw the tool is unusable while it moves to the next, so the player
// presses again for every screw. Accuracy 1 when the last one is in.
//
// Without a screw root, screws or a screwdriver the job stays inert: its
// hooks and hint only run the base steps. With a hand-over id it hands its
// target furniture, mended, to a later job when it completes.
class JobScrewDriver final : public JobBase {
    WB_COMPONENT(JobScrewDriver)

    void Fields(FieldVisitor& v) override;

    Sequence CoroutineBeforePrepareJob() override;
    Sequence CoroutineAfterPrepareJob() override;
    Sequence CoroutineStartJob() override;
    Sequence CoroutineBeforeHandleFinishJob() override;
    Sequence CoroutineAfterHandleFinishJob() override;
    // A 1 s touch 296 pixels above the screwdriver on screen.
    void ShowCallToActionTutorial(bool bStartUpCTA) override;

    Transform* ScrewRoot() const { return _screwRoot.get(); }
    const std::vector<Ref<PfScrew>>& Screws() const { return _screws; }
    PfToolScrewDriver* ScrewDriver() const { return _screwDriver.get(); }
    std::int32_t CurrentWorkingScrew() const { return _currentWorkingScrew; }
    float DurationScrewDriverMoving() const { return _durationScrewDriverMoving; }
    bool IsScrewFinished(const PfScrew* screw) const { return _finishedScrews.count(screw) > 0; }
    std::size_t FinishedScrewCount() const { return _finishedScrews.size(); }

protected:
    void _MyAwake() override;

private:
    bool _IsWired() const { return _screwDriver && !_screws.empty(); }
    void _FindAllScrews(const Transform& root);
    Sequence _CoroutineProcessNextScrew();
    void _OnScrewHitting(PfScrew* screw, float percentage);
    void _OnScrewComplete(PfScrew* screw);
    void _ShowScrews(bool bShow);
    // Starts the fly-in of every screw; returns the seconds to wait for it.
    float _MoveScrews();
    bool _AllScrewsFinished() const { return !_screws.empty() && _finishedScrews.size() >= _screws.size(); }

    Ref<Transform> _screwRoot;
    Ref<Transform> _moveScrewRootTo;
    std::vector<Ref<PfScrew>> _screws;
    std::int32_t _currentWorkingScrew = 0;
    Ref<PfToolScrewDriver> _screwDriver;
    float _durationScrewDriverMoving = 0.4f;
    std::map<const PfScrew*, bool> _finishedScrews;
};

}  // namespace wb
