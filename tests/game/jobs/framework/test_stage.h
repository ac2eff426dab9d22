/*
 * Gives tests a small stage and a job that write what happens to them into one shared journal, so
 * a test can check the order and timing of the job hooks. A test fills the job list, then calls
 * Ready before Begin, because Ready installs the handler that moves the stage on. The start series
 * runs as a sequence, and a job's report comes back through that handler, which runs the finish
 * hooks and then starts the next job or clears the stage. The journal pointer may stay null on
 * either side, in which case nothing is logged.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/jobs/framework/job_base.h"

namespace wb::test {

// What happened, and when (scaled seconds).
struct Journal {
    struct Entry {
        std::string what;
        double time;
    };
    std::vector<Entry> entries;

    void Add(const World& world, std::string what) {
        entries.push_back({std::move(what), world.time().time});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Entry& e : entries) out.push_back(e.what);
        return out;
    }
    // The time of the first entry named `what`, or -1.
    double TimeOf(const std::string& what) const {
        for (const Entry& e : entries)
            if (e.what == what) return e.time;
        return -1;
    }
    int Count(const std::string& what) const {
        int n = 0;
        // The comparison yields 0 or 1, so the sum is the number of matches.
        for (const Entry& e : entries) n += e.what == what;
        return n;
    }
};

// Drives its jobs the way a stage does: writes their indices, installs its
// handler, runs each job's start series, and on a job's first report its
// finish series (0.3 s between the two finish hooks), then the next job.
class TestStage final : public Component {
    WB_COMPONENT(TestStage)

    std::vector<Ref<JobBase>> jobs;
    Journal* journal = nullptr;
    bool cleared = false;
    // Means something once cleared is true; until then false just says that no result has come in.
    bool verdict = false;

    void Ready() {
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            // An empty slot is skipped but keeps its number, so JobIndex stays equal to the
            // position in the list.
            if (JobBase* job = jobs[i].get()) {
                job->JobIndex = static_cast<std::int32_t>(i);
                job->OnJobComplete = [this](JobBase* j, bool succeeded) { _OnJobComplete(j, succeeded); };
            }
        }
    }
    void Begin() {
        _current = 0;
        StartSequence(_StartSeries(0));
    }

private:
    void _Log(const std::string& what) {
        if (journal) journal->Add(world(), what);
    }
    Sequence _StartSeries(std::size_t index) {
        // An index past the end gives an empty Ref, which ends the series at once instead of
        // reading outside the list.
        const Ref<JobBase> job = index < jobs.size() ? jobs[index] : Ref<JobBase>();
        if (!job) co_return;
        const std::string tag = "job" + std::to_string(index) + ":";
        _Log(tag + "series");
        co_await job->CoroutineJobAwake();
        _Log(tag + "awake done");
        // The job can be destroyed while the sequence is suspended, so the Ref is tested again
        // after an awaited hook before the next one is called.
        if (!job) co_return;
        co_await job->CoroutinePrepareCamera();
        _Log(tag + "camera done");
        if (!job) co_return;
        co_await job->CoroutineBeforePrepareJob();
        _Log(tag + "before prepare done");
        if (!job) co_return;
        co_await job->CoroutineMoveBuildTargetToWorkingPosition();
        if (!job) co_return;
        co_await job->CoroutineAfterPrepareJob();
        _Log(tag + "after prepare done");
        if (!job) co_return;
        co_await job->CoroutineStartJob();
        _Log(tag + "started");
    }
    void _OnJobComplete(JobBase* job, bool succeeded) {
        // The raw pointer goes into a Ref here because the sequence waits between hooks and must
        // notice if the job is gone.
        StartSequence(_HandleReport(Ref<JobBase>(job), succeeded));
    }
    Sequence _HandleReport(Ref<JobBase> job, bool succeeded) {
        if (!job) co_return;
        // Has to be read before the insert below, or a first report would look like a repeated
        // one.
        const bool known = _finished.count(job.get()) > 0;
        _finished.insert(job.get());
        const std::string tag = "job" + std::to_string(job->JobIndex) + ":";
        if (!known) {
            _Log(tag + "finish series");
            co_await job->CoroutineBeforeHandleFinishJob();
            _Log(tag + "before finish done");
            co_await WaitSeconds{0.3f};
            if (!job) co_return;
            co_await job->CoroutineAfterHandleFinishJob();
            _Log(tag + "after finish done");
        }
        // With two jobs, the first success leaves one finished out of two and starts job 1; the
        // second makes it two of two and falls through to clearing. A failure clears the stage at
        // once with a false verdict, whatever jobs remain.
        if (succeeded && _finished.size() < jobs.size()) {
            ++_current;
            co_await _StartSeries(_current);
            co_return;
        }
        cleared = true;
        verdict = succeeded;
        _Log("stage cleared");
    }

    std::size_t _current = 0;
    // Pointers serve as identities here and are not followed, so a destroyed job may stay in the
    // set.
    std::set<const JobBase*> _finished;
};

// A job kind that notes its hooks and hints and completes on request.
class RecordingJob final : public JobBase {
    WB_COMPONENT(RecordingJob)

    Journal* journal = nullptr;
    int startUpHints = 0;
    int idleHints = 0;

    Sequence CoroutineJobAwake() override {
        // The base hook is awaited first, so the letter marks the moment its work has ended. The
        // other hooks below keep the same order.
        co_await JobBase::CoroutineJobAwake();
        _Log("J");
    }
    Sequence CoroutineBeforePrepareJob() override {
        co_await JobBase::CoroutineBeforePrepareJob();
        _Log("B");
    }
    Sequence CoroutineAfterPrepareJob() override {
        co_await JobBase::CoroutineAfterPrepareJob();
        _Log("A");
    }
    Sequence CoroutineStartJob() override {
        co_await JobBase::CoroutineStartJob();
        _Log("S");
    }
    Sequence CoroutineBeforeHandleFinishJob() override {
        co_await JobBase::CoroutineBeforeHandleFinishJob();
        _Log("F1");
    }
    Sequence CoroutineAfterHandleFinishJob() override {
        co_await JobBase::CoroutineAfterHandleFinishJob();
        _Log("F2");
    }
    void ShowCallToActionTutorial(bool bStartUpCTA) override {
        // The conditional picks the counter itself, not a copy, so the increment lands in the
        // member. The base version is not called.
        ++(bStartUpCTA ? startUpHints : idleHints);
        _Log(bStartUpCTA ? "H start-up" : "H idle");
    }
    void ShowEffectJobComplete(const vec3& posInWorld) override {
        JobBase::ShowEffectJobComplete(posInWorld);
        _Log("effect");
    }

    // What a job kind does when its work is done.
    void Finish(float delay, bool succeeded = true) {
        // Set before the report, so that a handler reading the accuracy already finds 1.
        SetCompleteAccuracy(1.0f);
        _InvokeOnJobCompleteEvent(succeeded, vec3(0.0f), delay);
    }
    void Progress() { _ResetCallToActionTutorialTime(); }
    bool Completed() const { return _IsJobCompleted(); }
    bool awakeRan = false;

protected:
    void _MyAwake() override {
        JobBase::_MyAwake();
        awakeRan = true;
    }

private:
    void _Log(const std::string& what) {
        if (journal) journal->Add(world(), "job" + std::to_string(JobIndex) + ":" + what);
    }
};

}  // namespace wb::test
