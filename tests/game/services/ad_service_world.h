/*
 * Gives the ad service tests a small world, a simulated ad network and a recorder between the two.
 * The service talks to the recorder, which notes start-up and load requests and forwards every
 * call to the simulation; tests change behaviour and read the screen through the simulation
 * directly. Time moves only when a test ticks the world, so the outcome of a test is tied to frame
 * counts. A test normally calls Start, then runs frames and inspects the calls, the presentation
 * and the answers.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ads.h"
#include "engine/ads/main_thread_dispatcher.h"
#include "engine/ads/simulated_ad_network.h"
#include "engine/core/world.h"
#include "game/services/ad_manager.h"
#include "tests/support/quick_ad_options.h"

namespace wb::test {

// A power of two, so adding up frames is exact in binary floating point: 16 steps are 0.25 s and
// 64 steps are 1 s, with no drift that could move an event by a frame.
inline constexpr float kAdStep = 1.0f / 64;

// Tests assert exact frames against these timings, such as 16 for a load and 64 for an
// interstitial, so changing them shifts those numbers.
inline SimulatedAdOptions ServiceAdOptions() { return QuickAdOptions(); }

// The simulated network, with a note of what the game asked of it (all of
// it from the main thread): "init", "devices <n>", "load <format> <unit>".
class RecordingAdNetwork final : public AdNetwork {
public:
    explicit RecordingAdNetwork(std::shared_ptr<SimulatedAdNetwork> inner) : _inner(std::move(inner)) {}

    // Tests may clear this at any time; Loads then counts from that point on. Show requests are
    // not noted, so they do not affect the size of the list.
    std::vector<std::string> calls;

    int Loads(AdFormat format) const {
        int n = 0;
        // Finding the prefix at position 0 means the entry starts with it, and each match adds 1.
        // The unit id that follows plays no part in the count.
        for (const std::string& c : calls) n += c.rfind("load " + Name(format) + " ", 0) == 0;
        return n;
    }
    static std::string Name(AdFormat format) {
        switch (format) {
            case AdFormat::Banner:
                return "banner";
            case AdFormat::Interstitial:
                return "interstitial";
            case AdFormat::Rewarded:
                return "rewarded";
        }
        return "?";
    }

    void Initialize(std::function<void()> onComplete) override {
        // Noted before forwarding, so anything the inner network might trigger within the call is
        // listed after it.
        calls.push_back("init");
        _inner->Initialize(std::move(onComplete));
    }
    void SetTestDeviceIds(std::vector<std::string> ids) override {
        calls.push_back("devices " + std::to_string(ids.size()));
        _inner->SetTestDeviceIds(std::move(ids));
    }
    void Shutdown() override { _inner->Shutdown(); }
    void OnFrame(double realSeconds) override { _inner->OnFrame(realSeconds); }
    AdPresentation presentation() const override { return _inner->presentation(); }
    bool PressClose() override { return _inner->PressClose(); }
    void Load(const std::shared_ptr<AdSlot>& slot, std::uint64_t ticket) override {
        calls.push_back("load " + Name(slot->format()) + " " + slot->unitId());
        _inner->Load(slot, ticket);
    }
    void Show(const std::shared_ptr<AdSlot>& slot, std::uint64_t ticket) override {
        _inner->Show(slot, ticket);
    }
    void RefuseShow(const std::shared_ptr<AdSlot>& slot, AdError error) override {
        _inner->RefuseShow(slot, std::move(error));
    }
    void Forget(const std::shared_ptr<AdSlot>& slot) override { _inner->Forget(slot); }

private:
    std::shared_ptr<SimulatedAdNetwork> _inner;
};

// What a video's callbacks saw, and on which thread.
struct VideoAnswers {
    std::vector<bool> completed;
    int notLoaded = 0;
    std::vector<std::thread::id> threads;

    // The callbacks keep a pointer to this object, so it must stay in place for as long as a video
    // may still answer.
    std::function<void(bool)> OnComplete() {
        return [this](bool earned) {
            completed.push_back(earned);
            threads.push_back(std::this_thread::get_id());
        };
    }
    std::function<void()> OnNotLoaded() {
        return [this] {
            ++notLoaded;
            threads.push_back(std::this_thread::get_id());
        };
    }
};

// A headless world with the simulated network as its Ads service and a host
// object that carries the dispatcher (unless asked not to) and the service.
class AdServiceTest : public ::testing::Test {
protected:
    World world;
    // Declared before the recorder, which is built from it. Both point to the same simulation, so
    // a change made here reaches the service through the recorder.
    std::shared_ptr<SimulatedAdNetwork> simulated = std::make_shared<SimulatedAdNetwork>(ServiceAdOptions());
    std::shared_ptr<RecordingAdNetwork> network = std::make_shared<RecordingAdNetwork>(simulated);
    const std::thread::id mainThread = std::this_thread::get_id();

    explicit AdServiceTest(bool withAds = true) {
        if (withAds) world.AddService<Ads>(network);
    }

    // Does not call Initialize, so a test can check the service before its start or start it
    // itself.
    ADManager& Make(bool withDispatcher = true) {
        GameObject& host = world.CreateObject("Managers");
        if (withDispatcher) host.AddComponent<MainThreadDispatcher>();
        return host.AddComponent<ADManager>();
    }
    ADManager& Start() {
        ADManager& ad = Make();
        ad.Initialize();
        return ad;
    }

    void Change(const std::function<void(SimulatedAdOptions&)>& change) {
        // Edits a copy of the current options, so whatever an earlier change set stays in force
        // unless this one overrides it.
        SimulatedAdOptions o = simulated->options();
        change(o);
        simulated->SetOptions(o);
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Tick(kAdStep);
    }
    // Up to `limit` frames; true once the condition holds.
    bool RunUntil(const std::function<bool()>& done, int limit = 400) {
        // The condition is tested before each tick, so one that already holds costs no frames and
        // the world stops in the first frame where it becomes true. It is evaluated once more for
        // the result and should have no side effects.
        for (int i = 0; i < limit && !done(); ++i) world.Tick(kAdStep);
        return done();
    }
    // A frame that has already been reached gives zero or a negative count, and then nothing runs.
    void RunToFrame(std::int64_t frame) { Run(static_cast<int>(frame - world.time().frameCount)); }

    FullScreenPresentation onScreen() const { return simulated->presentation().fullScreen; }
    bool InterstitialOnScreen() const {
        const FullScreenPresentation p = onScreen();
        // The format is checked as well, because a rewarded video uses the same full-screen slot.
        return p.visible && p.format == AdFormat::Interstitial;
    }
};

}  // namespace wb::test
