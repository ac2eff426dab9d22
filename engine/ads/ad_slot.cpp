/*
 * Keeps an ad's life cycle consistent between the game's thread and the network's. BeginLoad and
 * BeginShow decide under the lock whether a step may start, Advance completes it if nothing has
 * overtaken it, and after Destroy both Begin methods refuse.
 */
#include "engine/ads/ad_slot.h"

namespace wb {

AdSlot::AdSlot(AdFormat format, std::string unitId, AdSize size, AdPosition position)
    : _format(format), _unitId(std::move(unitId)), _size(size), _position(position) {}

AdState AdSlot::state() const {
    std::lock_guard lock(_mutex);
    return _state;
}

bool AdSlot::visible() const {
    std::lock_guard lock(_mutex);
    return _visible;
}

void AdSlot::SetVisible(bool visible) {
    std::lock_guard lock(_mutex);
    _visible = visible;
}

std::uint64_t AdSlot::BeginLoad() {
    std::lock_guard lock(_mutex);
    if (_state == AdState::Destroyed || _state == AdState::Showing) return 0;
    _state = AdState::Loading;
    // Counting up first makes the first ticket 1, so 0 can mean refusal. A second load while one
    // is pending gets ticket 2, and ticket 1 no longer passes Advance.
    return ++_ticket;
}

std::uint64_t AdSlot::BeginShow(AdError& refusal) {
    std::lock_guard lock(_mutex);
    switch (_state) {
        case AdState::Loaded:
            _state = AdState::Showing;
            return _ticket;
        case AdState::Used:
        case AdState::Showing:
            refusal = {AdErrorCode::AlreadyUsed, "the ad was already shown"};
            return 0;
        case AdState::Destroyed:
            refusal = {AdErrorCode::Internal, "the ad was destroyed"};
            return 0;
        case AdState::Idle:
        case AdState::Loading:
            break;
    }
    refusal = {AdErrorCode::NotReady, "the ad has not loaded"};
    return 0;
}

bool AdSlot::Advance(std::uint64_t ticket, AdState from, AdState to) {
    std::lock_guard lock(_mutex);
    if (ticket != _ticket || _state != from) return false;
    _state = to;
    return true;
}

void AdSlot::Destroy() {
    {
        // Set before waiting, so a Raise that starts from now on returns without calling its
        // handler.
        std::lock_guard lock(_mutex);
        _state = AdState::Destroyed;
    }
    // Waits for a handler running on the network's thread to finish.
    AdHandlers released;
    {
        std::lock_guard raising(_raising);
        // Same lock order as in Raise; the opposite order could deadlock.
        std::lock_guard lock(_mutex);
        released = std::exchange(_handlers, {});
    }
    // The handlers' captures are released here, outside both locks.
}

}  // namespace wb
