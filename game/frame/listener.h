#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"

namespace wb {

template <class Signature>
class Listener;

// A callback bound to a target and a method, comparable the way the event bus
// needs: two listeners are equal when target and method are equal, so a
// listener can be removed with a new one built for the same object and method.
//
//   Listener<void()>(effect, &PfEffectLevelSucceeded::OnLevelStart)
//   Listener<int(int)>(&FreeFunction)
//   Listener<void()>(owner, "name", [] { ... })   // lambdas compare by owner and name
//
// A target that is an engine object is held weakly: once it is destroyed the
// listener is dead and callers skip it instead of calling into freed memory.
template <class R, class... Args>
class Listener<R(Args...)> {
public:
    // A free function (or a captureless lambda turned into one).
    Listener(R (*function)(Args...))
        : _call(function), _identity(std::make_shared<Method<decltype(function)>>(function)) {}

    template <class T>
    Listener(T& target, R (T::*method)(Args...))
        : _call(
              [&target, method](Args... args) -> R { return (target.*method)(std::forward<Args>(args)...); }),
          _target(&target),
          _identity(std::make_shared<Method<decltype(method)>>(method)) {
        _Watch(target);
    }
    template <class T>
    Listener(const T& target, R (T::*method)(Args...) const)
        : _call(
              [&target, method](Args... args) -> R { return (target.*method)(std::forward<Args>(args)...); }),
          _target(&target),
          _identity(std::make_shared<Method<decltype(method)>>(method)) {
        _Watch(target);
    }

    // Any callable, identified by an owner and a name of the caller's choosing.
    template <class T, class F>
    requires std::is_invocable_r_v<R, F&, Args...> Listener(const T& owner, std::string_view name, F function)
        : _call(std::move(function)), _target(&owner), _identity(std::make_shared<Name>(std::string(name))) {
        _Watch(owner);
    }

    // False once an engine object it is bound to is destroyed.
    bool alive() const { return !_watched || _watched->alive; }
    // The life of the engine object it is bound to; empty for other targets.
    const std::shared_ptr<const LifeToken>& watched() const { return _watched; }

    R operator()(Args... args) const { return _call(std::forward<Args>(args)...); }

    friend bool operator==(const Listener& a, const Listener& b) {
        return a._target == b._target && a._identity->Equals(*b._identity);
    }

private:
    struct Identity {
        virtual ~Identity() = default;
        virtual bool Equals(const Identity& other) const = 0;
    };
    template <class M>
    struct Method final : Identity {
        explicit Method(M m) : method(m) {}
        bool Equals(const Identity& other) const override {
            const auto* same = dynamic_cast<const Method*>(&other);
            return same && same->method == method;
        }
        M method;
    };
    struct Name final : Identity {
        explicit Name(std::string n) : name(std::move(n)) {}
        bool Equals(const Identity& other) const override {
            const auto* same = dynamic_cast<const Name*>(&other);
            return same && same->name == name;
        }
        std::string name;
    };

    template <class T>
    void _Watch(const T& target) {
        if constexpr (std::is_base_of_v<Object, T>) _watched = static_cast<const Object&>(target).lifeToken();
    }

    std::function<R(Args...)> _call;
    const void* _target = nullptr;
    std::shared_ptr<const Identity> _identity;
    std::shared_ptr<const LifeToken> _watched;
};

}  // namespace wb
