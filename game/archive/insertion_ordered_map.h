#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace wb {

// A map that iterates in the order in which keys were first added. Setting an
// existing key changes its value in place and keeps its position.
template <class Key, class Value>
class InsertionOrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    // The value under `key`, or nullptr.
    const Value* Find(const Key& key) const {
        const auto it = _positions.find(key);
        return it == _positions.end() ? nullptr : &_entries[it->second].second;
    }

    // The value under `key`, added with a value-initialised default when absent.
    Value& operator[](const Key& key) {
        const auto [it, added] = _positions.try_emplace(key, _entries.size());
        if (added) _entries.emplace_back(key, Value{});
        return _entries[it->second].second;
    }

    void Set(const Key& key, Value value) { (*this)[key] = std::move(value); }

    void Clear() {
        _entries.clear();
        _positions.clear();
    }

    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    friend bool operator==(const InsertionOrderedMap& a, const InsertionOrderedMap& b) {
        return a._entries == b._entries;
    }

private:
    std::vector<Entry> _entries;
    std::unordered_map<Key, std::size_t> _positions;
};

}  // namespace wb
