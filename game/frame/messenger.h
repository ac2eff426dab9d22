#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "game/frame/listener.h"

namespace wb {

enum class MessengerMode : std::int32_t { DONT_REQUIRE_LISTENER = 0, REQUIRE_LISTENER = 1 };

// The table shared by every Messenger front end: per event name, the ordered
// list of its listeners. All listeners of one event share one signature; a
// listener of another signature is refused when added (AddListener returns
// false), so a broadcast never calls a listener with the wrong arguments.
// Main thread only; created on first use, never cleared.
class MessengerInternal {
public:
    static inline MessengerMode DEFAULT_MODE = MessengerMode::REQUIRE_LISTENER;

    // One listener, type-erased: a std::shared_ptr<const Listener<Sig>> of
    // the event's signature, and the life of the engine object it is bound to.
    struct Slot {
        std::shared_ptr<const void> listener;
        std::shared_ptr<const LifeToken> watched;
        bool alive() const { return !watched || watched->alive; }
    };
    struct Entry {
        std::type_index signature = typeid(void);
        std::vector<Slot> listeners;
    };

    template <class Sig>
    static bool AddListener(std::string_view eventType, Listener<Sig> callback) {
        Entry& entry = OnListenerAdding(eventType, typeid(Sig));
        if (entry.signature != typeid(Sig)) return false;
        auto watched = callback.watched();
        entry.listeners.push_back(
            Slot{std::make_shared<const Listener<Sig>>(std::move(callback)), std::move(watched)});
        return true;
    }

    template <class Sig>
    static void RemoveListener(std::string_view eventType, const Listener<Sig>& handler) {
        Entry* entry = Find(eventType);
        if (!entry) return;
        OnListenerRemoving(eventType);
        if (entry->signature == typeid(Sig)) {
            auto& list = entry->listeners;
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (*static_cast<const Listener<Sig>*>(it->listener.get()) == handler) {
                    list.erase(std::next(it).base());
                    break;
                }
            }
        }
        OnListenerRemoved(eventType);
    }

    // A snapshot of the event's listeners in the order they were added;
    // empty when there are none or they have another signature. Listeners
    // whose engine object was destroyed can no longer be named for removal,
    // so they leave the table here.
    template <class Sig>
    static std::vector<std::shared_ptr<const Listener<Sig>>> GetInvocationList(std::string_view eventType) {
        std::vector<std::shared_ptr<const Listener<Sig>>> out;
        DropDeadListeners(eventType);
        const Entry* entry = Find(eventType);
        if (!entry || entry->signature != typeid(Sig)) return out;
        out.reserve(entry->listeners.size());
        for (const auto& slot : entry->listeners)
            out.push_back(std::static_pointer_cast<const Listener<Sig>>(slot.listener));
        return out;
    }

    // Whether the table has an entry for the event (it goes with its last listener).
    static bool HasEntry(std::string_view eventType) { return Find(eventType) != nullptr; }
    static std::size_t ListenerCount(std::string_view eventType);

    // Creates the entry when there is none; the entry's signature is the first listener's.
    static Entry& OnListenerAdding(std::string_view eventType, std::type_index signature);
    static void OnListenerRemoving(std::string_view eventType) {}
    // Drops the entry once its list is empty.
    static void OnListenerRemoved(std::string_view eventType);
    // Neither mode changes anything: a broadcast without listeners does nothing.
    static void OnBroadcasting(std::string_view eventType, MessengerMode mode) {}

private:
    static Entry* Find(std::string_view eventType);
    static void DropDeadListeners(std::string_view eventType);
    static std::map<std::string, Entry, std::less<>>& Table();
};

// The publish and subscribe bus by event name, with zero to three arguments.
// Listeners are actions (return void) or functions returning R, whose results
// a broadcaster collects with a result callback. Broadcasts work on a snapshot:
// listeners added or removed by a listener take effect from the next
// broadcast on. Listeners bound to an engine object that was destroyed are
// skipped. An object removes its listeners before it is destroyed or reused.
//
//   Messenger<>::AddListener(GameEvent::EVENT_LEVEL_START, Listener<void()>(*this, &Effect::OnLevelStart));
//   Messenger<>::Broadcast(GameEvent::EVENT_LEVEL_START);
//   Messenger<int>::Broadcast<int>("E", 5, [&](int r) { total += r; });
template <class... Args>
class Messenger {
    static_assert(sizeof...(Args) <= 3, "events carry at most three arguments");

public:
    template <class R = void>
    static bool AddListener(std::string_view eventType, Listener<R(Args...)> handler) {
        return MessengerInternal::AddListener(eventType, std::move(handler));
    }
    template <class R = void>
    static void RemoveListener(std::string_view eventType, const Listener<R(Args...)>& handler) {
        MessengerInternal::RemoveListener(eventType, handler);
    }

    // Calls every action listener in order.
    static void Broadcast(std::string_view eventType, Args... args,
                          MessengerMode mode = MessengerInternal::DEFAULT_MODE) {
        MessengerInternal::OnBroadcasting(eventType, mode);
        for (const auto& listener : MessengerInternal::GetInvocationList<void(Args...)>(eventType))
            if (listener->alive()) (*listener)(args...);
    }

    // Calls every listener returning R in order and hands each result to
    // returnCall before the next listener runs.
    template <class R, class F>
    requires(!std::is_void_v<R> && std::is_invocable_v<F&, R>) static void Broadcast(
        std::string_view eventType, Args... args, F returnCall,
        MessengerMode mode = MessengerInternal::DEFAULT_MODE) {
        MessengerInternal::OnBroadcasting(eventType, mode);
        for (const auto& listener : MessengerInternal::GetInvocationList<R(Args...)>(eventType))
            if (listener->alive()) returnCall((*listener)(args...));
    }
};

}  // namespace wb
