/*
 * Keeps entries in one power-of-two array and resolves a collision by stepping to the next slot,
 * wrapping at the end. A probe stops at the first unused slot, so at least half the slots stay
 * free and entries are never erased singly. Growing moves the entries, which invalidates
 * references and pointers returned earlier.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace wb::split_detail {

// Open-addressing map for the split's small hot lookups (cut edges, cut
// points). Keys are trivially copyable; `Hash` and `==` define them.
template <class Key, class Value, class Hash>
class FlatHashMap {
public:
    explicit FlatHashMap(std::size_t expected = 16) { _Rehash(Capacity(expected)); }

    // Returns the value for `key`, inserting `make()` first when it is missing.
    template <class Make>
    Value& FindOrInsert(const Key& key, Make&& make) {
        // Runs even when the key is present: at 8 entries in 16 slots, 18 > 16 doubles to 32.
        if ((_size + 1) * 2 > _slots.size()) _Rehash(_slots.size() * 2);
        std::size_t i = Hash{}(key)&_mask;
        while (_slots[i].used) {
            if (_slots[i].key == key) return _slots[i].value;
            i = (i + 1) & _mask;
        }
        // make() must not insert into this map: a rehash would leave i stale.
        _slots[i] = Slot{key, make(), true};
        ++_size;
        return _slots[i].value;
    }

    // Room for `expected` entries without growing.
    void Reserve(std::size_t expected) {
        if (Capacity(expected) > _slots.size()) _Rehash(Capacity(expected));
    }

    const Value* Find(const Key& key) const {
        std::size_t i = Hash{}(key)&_mask;
        while (_slots[i].used) {
            if (_slots[i].key == key) return &_slots[i].value;
            i = (i + 1) & _mask;
        }
        return nullptr;
    }

    std::size_t Size() const { return _size; }

private:
    struct Slot {
        Key key{};
        Value value{};
        bool used = false;
    };

    static std::size_t Capacity(std::size_t expected) {
        std::size_t c = 16;
        while (c < expected * 2) c *= 2;
        return c;
    }

    void _Rehash(std::size_t capacity) {
        std::vector<Slot> old = std::move(_slots);
        _slots.assign(capacity, Slot{});
        _mask = capacity - 1;
        _size = 0;
        for (Slot& s : old) {
            if (!s.used) continue;
            // The mask has changed, so each home slot is recomputed; keys are already distinct and
            // need no comparison.
            std::size_t i = Hash{}(s.key) & _mask;
            while (_slots[i].used) i = (i + 1) & _mask;
            _slots[i] = s;
            ++_size;
        }
    }

    std::vector<Slot> _slots;
    std::size_t _mask = 0;
    std::size_t _size = 0;
};

// Each step is reversible, so distinct inputs stay distinct, while high bits reach the low ones
// the mask keeps.
inline std::uint64_t MixBits(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

}  // namespace wb::split_detail
