#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace wb {

class Component;
class Log;
struct Time;

// One started root sequence: its owner, the coroutine that waits (the
// deepest child) and what it waits for.
class SequenceRunner {
public:
    Ref<Component> owner;
    Sequence::Handle root;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    float duration = 0;  // timed waits: seconds to wait
    float elapsed = 0;   // timed waits: seconds accumulated so far
    std::int64_t issuedFrame = 0;
    std::function<bool()> predicate;
    bool resumeWhen = true;  // WaitUntil resumes on true, WaitWhile on false
    bool running = false;
    bool finished = false;
    bool stopRequested = false;

    SequenceRunner() = default;
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;
    ~SequenceRunner();

    void SetWait(WaitKind kind, float seconds = 0);
    // The frame the scheduler is in, so waits know when they were issued.
    std::int64_t* frameClock = nullptr;
};

// Owns every running sequence and resumes them as their waits end.
class SequenceScheduler {
public:
    explicit SequenceScheduler(Log& log) : _log(&log) {}
    ~SequenceScheduler();

    SequenceHandle Start(Component* owner, Sequence sequence);
    void Stop(const SequenceHandle& handle);
    void StopAllOf(const Component& owner);

    // Called as a frame begins, so waits issued in it know their frame.
    void BeginFrame(std::int64_t frame) { _frame = frame; }
    // Resumes every frame- and time-waiting sequence that is due.
    void ResumeDue(const Time& time);
    void ResumeEndOfFrame();

    std::size_t runningCount() const { return _runners.size(); }
    void Clear();

private:
    void Resume(SequenceRunner& runner);
    void Finish(SequenceRunner& runner);
    void Compact();

    Log* _log;
    std::vector<std::shared_ptr<SequenceRunner>> _runners;
    std::int64_t _frame = 0;
    bool _iterating = false;
    bool _needsCompact = false;
};

}  // namespace wb
