#pragma once

#include <memory>
#include <type_traits>

namespace wb {

// Shared between an object and every handle to it; flips to dead when the
// object is destroyed, so handles that outlive it test false.
struct LifeToken {
    bool alive = true;
};

// A weak handle to an engine object (GameObject, Transform, Component or any
// subclass). It never owns its target and tests false once the target is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _ptr(target), _token(target ? target->lifeToken() : nullptr) {}
    Ref(T& target) : Ref(&target) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : _ptr(other.get()), _token(other.get() ? other._token : nullptr) {}

    T* get() const { return _token && _token->alive ? _ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() {
        _ptr = nullptr;
        _token.reset();
    }

    // A handle of another type to the same target, empty when the cast fails.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <class U>
    friend class Ref;

    T* _ptr = nullptr;
    std::shared_ptr<const LifeToken> _token;
};

}  // namespace wb
