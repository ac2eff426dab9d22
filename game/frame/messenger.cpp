/*
 * Holds the single event table behind the Messenger templates. Adding a first listener creates an
 * event's entry, and removing the last one erases it, which also frees the name for another
 * signature.
 */
#include "game/frame/messenger.h"

namespace wb {

std::map<std::string, MessengerInternal::Entry, std::less<>>& MessengerInternal::Table() {
    static std::map<std::string, Entry, std::less<>> eventTable;
    return eventTable;
}

MessengerInternal::Entry* MessengerInternal::Find(std::string_view eventType) {
    auto& table = Table();
    auto it = table.find(eventType);
    return it == table.end() ? nullptr : &it->second;
}

void MessengerInternal::DropDeadListeners(std::string_view eventType) {
    Entry* entry = Find(eventType);
    if (!entry) return;
    std::erase_if(entry->listeners, [](const Slot& slot) { return !slot.alive(); });
    // This may erase the entry, so callers must use Find again instead of keeping an Entry
    // pointer.
    OnListenerRemoved(eventType);
}

std::size_t MessengerInternal::ListenerCount(std::string_view eventType) {
    const Entry* entry = Find(eventType);
    return entry ? entry->listeners.size() : 0;
}

// The signature is stored only when the entry is new. An event first added as void() keeps that,
// and AddListener then refuses void(int) by comparing the two.
MessengerInternal::Entry& MessengerInternal::OnListenerAdding(std::string_view eventType,
                                                              std::type_index signature) {
    auto& table = Table();
    auto it = table.find(eventType);
    if (it == table.end()) it = table.emplace(std::string(eventType), Entry{signature, {}}).first;
    return it->second;
}

void MessengerInternal::OnListenerRemoved(std::string_view eventType) {
    auto& table = Table();
    auto it = table.find(eventType);
    if (it != table.end() && it->second.listeners.empty()) table.erase(it);
}

}  // namespace wb
