#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/ads/ad_network.h"

namespace wb {

enum class RewardedOutcome : std::uint8_t {
    EarnThenClose,    // watched to the end
    CloseBeforeEarn,  // given up part way
};

struct SimulatedAdOptions {
    double loadLatency = 0.5;  // seconds from a load to its result
    bool fill = true;          // false: every load fails with no fill
    bool failToShow = false;   // every show fails (the ad is used up)
    RewardedOutcome rewardedOutcome = RewardedOutcome::EarnThenClose;
    // The simulated viewer closes each ad itself: an interstitial when its
    // countdown ends, a video after the reward or, giving up, after
    // giveUpAfter seconds. Off on the desktop, where the player presses close.
    bool autoClose = true;
    // Each frame waits until the network has delivered every event that is
    // due, so runs repeat exactly.
    bool settleEachFrame = true;
    double interstitialSeconds = 5;  // until the close button is enabled
    double rewardedSeconds = 15;     // until the reward is earned
    double giveUpAfter = 2;
    AdReward reward;

    // Headless runs: the viewer closes by itself, frames settle, ads are
    // short; adsFail gives no fill. Desktop runs: the player closes.
    static SimulatedAdOptions ForRun(bool headless, bool adsFail);
};

// An ad network that serves made-up ads. Its events come from its own
// worker thread, in the order they fall due on its clock; the clock runs on
// the frames' real time (OnFrame), so latencies count in frames. Every full
// screen ad shows with a countdown; a banner is a strip on screen.
class SimulatedAdNetwork final : public AdNetwork {
public:
    explicit SimulatedAdNetwork(SimulatedAdOptions options = {});
    // Calls Shutdown.
    ~SimulatedAdNetwork() override;

    // Stops the worker thread and waits for it; later work never runs.
    // Whoever owns the network calls this from the main thread, so the last
    // reference can never be dropped on the worker itself.
    void Shutdown() override;

    SimulatedAdOptions options() const;
    void SetOptions(const SimulatedAdOptions& options);

    // The clock. Advance moves it on; WaitIdle returns once every job that
    // is due has run (their events delivered).
    void Advance(double seconds);
    void WaitIdle();
    double now() const;
    bool initialized() const;
    // Handlers that threw on the worker thread (they are caught there).
    int handlerErrors() const;

    // AdNetwork
    void Initialize(std::function<void()> onComplete) override;
    void SetTestDeviceIds(std::vector<std::string> ids) override;
    void OnFrame(double realSeconds) override;
    AdPresentation presentation() const override;
    bool PressClose() override;
    void Load(const std::shared_ptr<AdSlot>& slot, std::uint64_t ticket) override;
    void Show(const std::shared_ptr<AdSlot>& slot, std::uint64_t ticket) override;
    void RefuseShow(const std::shared_ptr<AdSlot>& slot, AdError error) override;
    void Forget(const std::shared_ptr<AdSlot>& slot) override;

private:
    struct Job {
        double due;
        std::uint64_t order;
        std::function<void()> run;
    };
    struct OnScreen {
        std::shared_ptr<AdSlot> slot;
        std::uint64_t ticket = 0;
        double countdownEnd = 0;
        bool countdownDone = false;
    };

    // Both with _mutex held.
    void Schedule(double delay, std::function<void()> run);
    bool IsShowing(const AdSlot* slot, std::uint64_t ticket) const;

    void Finish(const std::shared_ptr<AdSlot>& slot, std::uint64_t ticket);  // countdown over
    void Close(const std::shared_ptr<AdSlot>& slot, std::uint64_t ticket);
    void WorkerLoop();

    mutable std::mutex _mutex;
    std::condition_variable _wake;  // to the worker: a job may be due, or stop
    std::condition_variable _idle;  // to WaitIdle
    SimulatedAdOptions _options;
    double _clock = 0;
    std::uint64_t _order = 0;
    std::vector<Job> _jobs;  // a heap, earliest first
    bool _busy = false;      // the worker is running a job
    bool _stopping = false;
    bool _initialized = false;
    int _handlerErrors = 0;
    std::vector<std::string> _testDevices;
    std::vector<std::weak_ptr<AdSlot>> _banners;
    OnScreen _onScreen;
    std::thread _worker;  // last: starts once everything above exists
};

}  // namespace wb
