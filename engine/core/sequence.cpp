/*
 * Runs coroutines that span frames: a started root gets a SequenceRunner, and the awaitables write
 * into it which coroutine to resume and what it waits for. The scheduler polls the runners,
 * handling timed, next-frame and predicate waits in ResumeDue and end-of-frame waits in
 * ResumeEndOfFrame. Parent and child coroutines hand control to each other directly, and the
 * runner finishes when the root ends. BeginFrame must set the new frame number before ResumeDue,
 * which skips waits stamped with the current one.
 */
#include "engine/core/sequence.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/sequence_scheduler.h"
#include "engine/core/time.h"

namespace wb {

// ---- Sequence -------------------------------------------------------------

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
}

Sequence::~Sequence() {
    if (_handle) _handle.destroy();
}

// The returned handle is resumed next. Without a parent, the noop coroutine gives control back to
// Resume, which then sees finished. The ended coroutine stays suspended here, so its error can
// still be read before its frame is destroyed.
std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& promise = h.promise();
    if (promise.continuation) {
        // A child ends: its parent goes on in this same frame.
        if (promise.runner) promise.runner->leaf = promise.continuation;
        return promise.continuation;
    }
    if (promise.runner) promise.runner->finished = true;
    return std::noop_coroutine();
}

// Gives the child its parent's runner and makes it the leaf, so later resumes go straight to the
// deepest child. Returning its handle starts it at once, in the same frame.
std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& promise = child.promise();
    promise.runner = parent.promise().runner;
    promise.continuation = parent;
    if (promise.runner) promise.runner->leaf = child;
    return child;
}

void Sequence::ChildAwaiter::await_resume() const {
    // A child's exception surfaces at the parent's co_await, where the parent may catch it;
    // uncaught, it climbs level by level to the root.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

Sequence::ChildAwaiter::~ChildAwaiter() {
    // The awaiter owns the child and lives in the parent's frame, so destroying a root also
    // destroys its chain of waiting children.
    if (child) child.destroy();
}

// ---- Awaitables -------------------------------------------------------------

namespace {
SequenceRunner* RunnerOf(Sequence::Handle h) { return h.promise().runner; }
}  // namespace

void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
    if (auto* r = RunnerOf(h)) {
        r->leaf = h;
        r->SetWait(WaitKind::NextFrame);
    }
}

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
    if (auto* r = RunnerOf(h)) {
        r->leaf = h;
        r->SetWait(WaitKind::ScaledSeconds, seconds);
    }
}

void WaitRealSeconds::await_suspend(Sequence::Handle h) const noexcept {
    if (auto* r = RunnerOf(h)) {
        r->leaf = h;
        r->SetWait(WaitKind::RealSeconds, seconds);
    }
}

void EndOfFrame::await_suspend(Sequence::Handle h) const noexcept {
    if (auto* r = RunnerOf(h)) {
        r->leaf = h;
        r->SetWait(WaitKind::EndOfFrame);
    }
}

void WaitUntil::await_suspend(Sequence::Handle h) noexcept {
    if (auto* r = RunnerOf(h)) {
        r->leaf = h;
        r->SetWait(WaitKind::Until);
        // Must follow SetWait, which clears the predicate.
        r->predicate = std::move(predicate);
        r->resumeWhen = true;
    }
}

void WaitWhile::await_suspend(Sequence::Handle h) noexcept {
    if (auto* r = RunnerOf(h)) {
        r->leaf = h;
        r->SetWait(WaitKind::Until);
        r->predicate = std::move(predicate);
        r->resumeWhen = false;
    }
}

bool SequenceHandle::running() const {
    auto r = _runner.lock();
    return r && !r->finished && !r->stopRequested;
}

// ---- Runner -----------------------------------------------------------------

SequenceRunner::~SequenceRunner() {
    if (root) root.destroy();
}

void SequenceRunner::SetWait(WaitKind kind, float seconds) {
    wait = kind;
    duration = seconds;
    elapsed = 0;
    issuedFrame = frameClock ? *frameClock : 0;
    predicate = nullptr;
}

// ---- Scheduler --------------------------------------------------------------

SequenceScheduler::~SequenceScheduler() { Clear(); }

void SequenceScheduler::Clear() {
    for (auto& r : _runners) {
        if (r->root) r->root.destroy();
        r->root = nullptr;
        r->finished = true;
    }
    _runners.clear();
}

// Takes over the coroutine and runs it to its first wait before returning, so a sequence that
// never waits has already ended by then. An empty Sequence gives an empty handle.
SequenceHandle SequenceScheduler::Start(Component* owner, Sequence sequence) {
    SequenceHandle handle;
    Sequence::Handle root = sequence.Release();
    if (!root) return handle;
    auto runner = std::make_shared<SequenceRunner>();
    runner->owner = Ref<Component>(owner);
    runner->root = root;
    runner->leaf = root;
    runner->frameClock = &_frame;
    runner->issuedFrame = _frame;
    root.promise().runner = runner.get();
    handle._runner = runner;
    if (owner) ++owner->_sequenceCount;
    _runners.push_back(runner);
    Resume(*runner);
    return handle;
}

void SequenceScheduler::Resume(SequenceRunner& runner) {
    runner.wait = WaitKind::None;
    runner.running = true;
    runner.leaf.resume();
    runner.running = false;
    if (runner.root.promise().error) {
        try {
            std::rethrow_exception(runner.root.promise().error);
        } catch (const std::exception& e) {
            _log->Error(std::string("sequence stopped by an exception: ") + e.what());
        } catch (...) {
            _log->Error("sequence stopped by an unknown exception");
        }
        runner.finished = true;
    }
    if (runner.finished || runner.stopRequested) Finish(runner);
}

void SequenceScheduler::Finish(SequenceRunner& runner) {
    if (!runner.root) return;
    runner.finished = true;
    runner.root.destroy();
    runner.root = nullptr;
    runner.leaf = nullptr;
    if (Component* owner = runner.owner.get()) --owner->_sequenceCount;
    _needsCompact = true;
    // Erasing during a loop would shift the entries under its index, so a loop in progress
    // compacts when it ends.
    if (!_iterating) Compact();
}

void SequenceScheduler::Compact() {
    std::erase_if(_runners, [](const std::shared_ptr<SequenceRunner>& r) { return !r->root; });
    _needsCompact = false;
}

void SequenceScheduler::Stop(const SequenceHandle& handle) {
    auto runner = handle._runner.lock();
    if (!runner || !runner->root) return;
    if (runner->running) {
        // A coroutine must not be destroyed while it executes, so a sequence that stops itself is
        // only flagged; Resume finishes it once it suspends.
        runner->stopRequested = true;
        return;
    }
    Finish(*runner);
}

void SequenceScheduler::StopAllOf(const Component& owner) {
    if (owner._sequenceCount == 0) return;
    // The old value is restored because a step resumed by ResumeDue can lead here, and that outer
    // loop still needs its entries in place.
    const bool wasIterating = _iterating;
    _iterating = true;
    for (std::size_t i = 0; i < _runners.size(); ++i) {
        SequenceRunner& r = *_runners[i];
        if (!r.root || r.owner.get() != &owner) continue;
        if (r.running) {
            r.stopRequested = true;
        } else {
            Finish(r);
        }
    }
    _iterating = wasIterating;
    if (!_iterating && _needsCompact) Compact();
}

void SequenceScheduler::ResumeDue(const Time& time) {
    _iterating = true;
    const std::size_t count = _runners.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Hold a reference: a resumed step may start or stop other sequences.
        SequenceRunner* r = _runners[i].get();
        if (!r->root || r->running || r->issuedFrame >= _frame) continue;
        bool due = false;
        switch (r->wait) {
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::ScaledSeconds:
                r->elapsed += time.deltaTime;
                // With a duration of 0.5 and frames of 0.25 s, a wait issued in frame 10 has 0.25
                // in frame 11 and resumes in frame 12.
                due = r->elapsed >= r->duration;
                break;
            case WaitKind::RealSeconds:
                r->elapsed += time.unscaledDeltaTime;
                due = r->elapsed >= r->duration;
                break;
            case WaitKind::Until:
                due = !r->predicate || r->predicate() == r->resumeWhen;
                break;
            case WaitKind::EndOfFrame:
            case WaitKind::None:
                break;
        }
        // The predicate may have stopped this very sequence, which leaves root null.
        if (due && r->root) {
            auto keep = _runners[i];
            Resume(*keep);
        }
    }
    _iterating = false;
    if (_needsCompact) Compact();
}

void SequenceScheduler::ResumeEndOfFrame() {
    _iterating = true;
    const std::size_t count = _runners.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto keep = _runners[i];
        // There is no issuedFrame test: a wait issued earlier in this frame is due now. If the
        // step waits for the end of frame again, it resumes in the next one, as the loop visits an
        // entry once.
        if (keep->root && !keep->running && keep->wait == WaitKind::EndOfFrame) Resume(*keep);
    }
    _iterating = false;
    if (_needsCompact) Compact();
}

}  // namespace wb
