#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "engine/ads/ad_types.h"

namespace wb {

struct AdHandlers {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const AdError&)> failedToShow;
    std::function<void()> closed;
    std::function<void(const AdReward&)> earned;
};

// The state one ad object shares with the network's thread: what it is,
// where it is in its life, and its event handlers. Every part is safe to use
// from any thread. Each load or show gets a ticket; the network only acts on
// the current one, so work left over from an earlier load is dropped.
class AdSlot {
public:
    AdSlot(AdFormat format, std::string unitId, AdSize size = AdSize::SmartBanner,
           AdPosition position = AdPosition::Bottom);

    AdFormat format() const { return _format; }
    const std::string& unitId() const { return _unitId; }
    AdSize size() const { return _size; }
    AdPosition position() const { return _position; }

    AdState state() const;
    // Banners: on screen once loaded, unless hidden.
    bool visible() const;
    void SetVisible(bool visible);

    // A ticket for a new load, or 0 when the ad is destroyed or on screen.
    std::uint64_t BeginLoad();
    // A ticket for showing, or 0 with the reason it cannot be shown.
    std::uint64_t BeginShow(AdError& refusal);
    // Moves from one state to another when the ticket is still current.
    bool Advance(std::uint64_t ticket, AdState from, AdState to);
    // No handler runs after this returns (unless called from inside one,
    // which then finishes); the handlers are released.
    void Destroy();

    template <class Fn>
    void SetHandler(Fn AdHandlers::*member, Fn handler) {
        std::lock_guard lock(_mutex);
        _handlers.*member = std::move(handler);
    }

    // Runs one handler on the calling thread unless the ad is destroyed.
    template <class Fn, class... Args>
    void Raise(Fn AdHandlers::*member, const Args&... args) {
        std::lock_guard raising(_raising);
        Fn handler;
        {
            std::lock_guard lock(_mutex);
            if (_state == AdState::Destroyed) return;
            handler = _handlers.*member;
        }
        if (handler) handler(args...);
    }

private:
    const AdFormat _format;
    const std::string _unitId;
    const AdSize _size;
    const AdPosition _position;

    mutable std::mutex _mutex;
    AdState _state = AdState::Idle;
    std::uint64_t _ticket = 0;
    bool _visible = true;
    AdHandlers _handlers;
    // Held while a handler runs, so Destroy can wait for it; recursive so a
    // handler may destroy its own ad.
    std::recursive_mutex _raising;
};

}  // namespace wb
