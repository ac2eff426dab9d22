/*
 * Plays ads from a clock, a heap of timed jobs and one worker thread that runs each job once the
 * clock reaches its time. Load and Show schedule jobs that raise the slot's handlers on the
 * worker; a shown ad goes from opening through Finish to Close, which PressClose can also bring
 * about. _mutex guards the clock, the jobs, the options and what is on screen. Load and show jobs
 * check their ticket before acting, because the ad may have moved on while they waited.
 */
#include "engine/ads/simulated_ad_network.h"

#include <algorithm>

namespace wb {

namespace {

// Earliest first; equal times keep the order they were scheduled in.
bool LaterJob(double dueA, std::uint64_t orderA, double dueB, std::uint64_t orderB) {
    // The heap functions keep the greatest element in front, so ranking later jobs as smaller
    // brings the earliest one to the front.
    return dueA > dueB || (dueA == dueB && orderA > orderB);
}

}  // namespace

SimulatedAdOptions SimulatedAdOptions::ForRun(bool headless, bool adsFail) {
    SimulatedAdOptions o;
    o.fill = !adsFail;
    if (headless) {
        o.autoClose = true;
        o.settleEachFrame = true;
        o.interstitialSeconds = 1;
        o.rewardedSeconds = 2;
        // With the outcome CloseBeforeEarn, a rewarded video is given up at 1 second, before its 2
        // second countdown would pay.
        o.giveUpAfter = 1;
    } else {
        o.autoClose = false;
        o.settleEachFrame = false;
    }
    return o;
}

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdOptions options)
    : _options(std::move(options)), _worker([this] { WorkerLoop(); }) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    Shutdown();
}

void SimulatedAdNetwork::Shutdown() {
    {
        std::lock_guard lock(_mutex);
        // Jobs still queued after this are not run.
        _stopping = true;
    }
    _wake.notify_all();
    _idle.notify_all();
    // A thread cannot join itself, so a call from a handler on the worker only sets the flag, and
    // the loop ends after that job. A second call finds nothing to join.
    if (_worker.joinable() && _worker.get_id() != std::this_thread::get_id()) _worker.join();
}

SimulatedAdOptions SimulatedAdNetwork::options() const {
    std::lock_guard lock(_mutex);
    return _options;
}

void SimulatedAdNetwork::SetOptions(const SimulatedAdOptions& options) {
    std::lock_guard lock(_mutex);
    _options = options;
}

double SimulatedAdNetwork::now() const {
    std::lock_guard lock(_mutex);
    return _clock;
}

bool SimulatedAdNetwork::initialized() const {
    std::lock_guard lock(_mutex);
    return _initialized;
}

int SimulatedAdNetwork::handlerErrors() const {
    std::lock_guard lock(_mutex);
    return _handlerErrors;
}

// ---- the clock and the worker ---------------------------------------------

void SimulatedAdNetwork::Schedule(double delay, std::function<void()> run) {
    // The caller holds _mutex. With the clock at 10, a delay of 1.5 is due at 11.5; a negative
    // delay counts as 0. The running number keeps jobs with equal times in order.
    _jobs.push_back({_clock + std::max(0.0, delay), ++_order, std::move(run)});
    std::push_heap(_jobs.begin(), _jobs.end(),
                   [](const Job& a, const Job& b) { return LaterJob(a.due, a.order, b.due, b.order); });
    _wake.notify_one();
}

void SimulatedAdNetwork::Advance(double seconds) {
    {
        std::lock_guard lock(_mutex);
        _clock += std::max(0.0, seconds);
    }
    _wake.notify_one();
}

void SimulatedAdNetwork::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] {
        const bool due = !_jobs.empty() && _jobs.front().due <= _clock;
        // A running job may schedule more, so having nothing due is not enough. Stopping also ends
        // the wait, since the worker will not take what is left. Not for use inside a job, which
        // would wait for itself.
        return _stopping || (!_busy && !due);
    });
}

void SimulatedAdNetwork::OnFrame(double realSeconds) {
    Advance(realSeconds);
    bool settle;
    {
        std::lock_guard lock(_mutex);
        settle = _options.settleEachFrame;
    }
    if (settle) WaitIdle();
}

void SimulatedAdNetwork::WorkerLoop() {
    const auto due = [this] { return !_jobs.empty() && _jobs.front().due <= _clock; };
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [&] { return _stopping || due(); });
        if (_stopping) return;
        std::pop_heap(_jobs.begin(), _jobs.end(),
                      [](const Job& a, const Job& b) { return LaterJob(a.due, a.order, b.due, b.order); });
        Job job = std::move(_jobs.back());
        _jobs.pop_back();
        _busy = true;
        // Jobs take _mutex themselves and call game handlers, which may call the network again;
        // holding the lock here would deadlock.
        lock.unlock();
        bool threw = false;
        try {
            job.run();
        } catch (...) {
            threw = true;  // a game handler's fault must not end the network
        }
        job.run = nullptr;  // its captures go outside the lock
        lock.lock();
        if (threw) ++_handlerErrors;
        _busy = false;
        // If another job is already due, the waiters sleep on until it too has run.
        if (!due()) _idle.notify_all();
    }
}

// ---- the SDK --------------------------------------------------------------

void SimulatedAdNetwork::Initialize(std::function<void()> onComplete) {
    std::lock_guard lock(_mutex);
    Schedule(0, [this, onComplete = std::move(onComplete)] {
        {
            std::lock_guard inner(_mutex);
            _initialized = true;
        }
        if (onComplete) onComplete();
    });
}

void SimulatedAdNetwork::SetTestDeviceIds(std::vector<std::string> ids) {
    std::lock_guard lock(_mutex);
    _testDevices = std::move(ids);
}

void SimulatedAdNetwork::Load(const std::shared_ptr<AdSlot>& slot, std::uint64_t ticket) {
    std::lock_guard lock(_mutex);
    if (slot->format() == AdFormat::Banner) {
        // A banner loaded again moves to the end of the list instead of appearing twice.
        std::erase_if(_banners,
                      [&](const std::weak_ptr<AdSlot>& b) { return b.expired() || b.lock() == slot; });
        _banners.push_back(slot);
    }
    Schedule(_options.loadLatency, [this, slot, ticket] {
        // Read when the job runs, so an option changed during the latency still counts.
        bool fill;
        {
            std::lock_guard inner(_mutex);
            fill = _options.fill;
        }
        if (fill) {
            if (slot->Advance(ticket, AdState::Loading, AdState::Loaded)) slot->Raise(&AdHandlers::loaded);
        } else if (slot->Advance(ticket, AdState::Loading, AdState::Idle)) {
            slot->Raise(&AdHandlers::failedToLoad, AdError{AdErrorCode::NoFill, "no ad to show"});
        }
    });
}

bool SimulatedAdNetwork::IsShowing(const AdSlot* slot, std::uint64_t ticket) const {
    // The slot alone is not enough: a video closed early, then loaded and shown again, is on
    // screen under a new ticket, so the countdown job left from the first showing does not end the
    // second.
    return _onScreen.slot.get() == slot && _onScreen.ticket == ticket;
}

void SimulatedAdNetwork::Show(const std::shared_ptr<AdSlot>& slot, std::uint64_t ticket) {
    std::lock_guard lock(_mutex);
    // BeginShow has already set the state to Showing, so a refusal must move it to Used, or the ad
    // could not be loaded again.
    const auto refuse = [&](AdError error) {
        Schedule(0, [slot, ticket, error = std::move(error)] {
            if (slot->Advance(ticket, AdState::Showing, AdState::Used))
                slot->Raise(&AdHandlers::failedToShow, error);
        });
    };
    if (_options.failToShow) return refuse({AdErrorCode::ShowFailed, "the ad could not be presented"});
    if (_onScreen.slot) return refuse({AdErrorCode::AnotherAdShowing, "another ad is on screen"});

    const bool rewarded = slot->format() == AdFormat::Rewarded;
    const double seconds = rewarded ? _options.rewardedSeconds : _options.interstitialSeconds;
    // The screen is taken at once and not when the opening job runs, so a second Show in between
    // is refused.
    _onScreen = {slot, ticket, _clock + seconds, false};
    Schedule(0, [this, slot, ticket] {
        bool showing;
        {
            std::lock_guard inner(_mutex);
            showing = IsShowing(slot.get(), ticket);
        }
        if (showing) slot->Raise(&AdHandlers::opening);
    });
    // Scheduled before the countdown's end, so giving up at the same moment wins.
    if (rewarded && _options.autoClose && _options.rewardedOutcome == RewardedOutcome::CloseBeforeEarn)
        Schedule(std::min(_options.giveUpAfter, seconds), [this, slot, ticket] { Close(slot, ticket); });
    Schedule(seconds, [this, slot, ticket] { Finish(slot, ticket); });
}

void SimulatedAdNetwork::Finish(const std::shared_ptr<AdSlot>& slot, std::uint64_t ticket) {
    bool autoClose;
    AdReward reward;
    {
        std::lock_guard lock(_mutex);
        if (!IsShowing(slot.get(), ticket)) return;
        _onScreen.countdownDone = true;
        autoClose = _options.autoClose;
        reward = _options.reward;
    }
    if (slot->format() == AdFormat::Rewarded) slot->Raise(&AdHandlers::earned, reward);
    // The earned handler may have destroyed the ad; Close then finds it off screen and does
    // nothing.
    if (autoClose) Close(slot, ticket);
}

void SimulatedAdNetwork::Close(const std::shared_ptr<AdSlot>& slot, std::uint64_t ticket) {
    {
        std::lock_guard lock(_mutex);
        if (!IsShowing(slot.get(), ticket)) return;
        // Cleared before the closed handler runs, so that handler can already show another ad.
        _onScreen = {};
    }
    if (slot->Advance(ticket, AdState::Showing, AdState::Used)) slot->Raise(&AdHandlers::closed);
}

bool SimulatedAdNetwork::PressClose() {
    std::lock_guard lock(_mutex);
    if (!_onScreen.slot) return false;
    // An interstitial must count down first, while a rewarded video can be left early; its later
    // Finish then finds it gone and pays nothing.
    const bool enabled = _onScreen.slot->format() == AdFormat::Rewarded || _onScreen.countdownDone;
    if (!enabled) return false;
    // Two quick presses may schedule two closes; the second finds the ad gone and does nothing.
    Schedule(0, [this, slot = _onScreen.slot, ticket = _onScreen.ticket] { Close(slot, ticket); });
    return true;
}

void SimulatedAdNetwork::RefuseShow(const std::shared_ptr<AdSlot>& slot, AdError error) {
    std::lock_guard lock(_mutex);
    // No state changes here: BeginShow gave no ticket and left the slot as it was.
    Schedule(0, [slot, error = std::move(error)] { slot->Raise(&AdHandlers::failedToShow, error); });
}

void SimulatedAdNetwork::Forget(const std::shared_ptr<AdSlot>& slot) {
    // Declared before the lock, so this reference is released after the unlock.
    std::shared_ptr<AdSlot> dropped;
    std::lock_guard lock(_mutex);
    if (_onScreen.slot == slot) {
        dropped = std::move(_onScreen.slot);
        _onScreen = {};
    }
    std::erase_if(_banners, [&](const std::weak_ptr<AdSlot>& b) { return b.expired() || b.lock() == slot; });
}

AdPresentation SimulatedAdNetwork::presentation() const {
    std::lock_guard lock(_mutex);
    AdPresentation p;
    const bool testAds = !_testDevices.empty();
    for (const auto& weak : _banners) {
        const auto banner = weak.lock();
        // The first loaded and visible banner in the list wins, so one strip at most is presented.
        if (!banner || banner->state() != AdState::Loaded || !banner->visible()) continue;
        p.banner = {true, banner->position(), banner->size(), banner->unitId(), testAds};
        break;
    }
    if (const auto& slot = _onScreen.slot) {
        const bool rewarded = slot->format() == AdFormat::Rewarded;
        p.fullScreen.visible = true;
        p.fullScreen.format = slot->format();
        p.fullScreen.unitId = slot->unitId();
        p.fullScreen.secondsLeft = std::max(0.0, _onScreen.countdownEnd - _clock);
        p.fullScreen.closeEnabled = rewarded || _onScreen.countdownDone;
        p.fullScreen.rewardEarned = rewarded && _onScreen.countdownDone;
        p.fullScreen.testAd = testAds;
    }
    return p;
}

}  // namespace wb
