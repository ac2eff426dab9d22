#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace wb {

class SequenceRunner;

// A cooperative sequence across frames: a C++20 coroutine.
//
//   Sequence Blink(Renderer& r) {
//       r.SetVisible(false);
//       co_await WaitSeconds{0.2f};
//       r.SetVisible(true);
//   }
//
// Start one with Component::StartSequence; inside one, `co_await Other()` runs
// another to its end and goes on in the frame it ends.
class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        SequenceRunner* runner = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    // Awaiting a sequence runs it as a child of the awaiting one.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
        ~ChildAwaiter();
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();

    explicit operator bool() const { return static_cast<bool>(_handle); }
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{std::exchange(_handle, nullptr)}; }

    Handle Release() { return std::exchange(_handle, nullptr); }

private:
    explicit Sequence(Handle h) : _handle(h) {}
    Handle _handle;
};

enum class WaitKind : std::uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Until };

// Awaitables. Each may only be awaited inside a Sequence.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes on the first frame whose accumulated scaled time reaches `seconds`
// (0 still waits a frame; time scale 0 holds it).
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Like WaitSeconds, in unscaled time.
struct WaitRealSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after drawing.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Checks the predicate once a frame from the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Identifies a started sequence so it can be stopped.
class SequenceHandle {
public:
    SequenceHandle() = default;
    bool running() const;
    explicit operator bool() const { return running(); }

private:
    friend class SequenceScheduler;
    friend class Component;
    std::weak_ptr<SequenceRunner> _runner;
};

}  // namespace wb
