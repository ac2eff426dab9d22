#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/ref.h"

namespace wb {

class Component;
class GameObject;
class Log;

// A list of listeners a widget calls (a button's click, a slider's change).
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        _listeners.push_back({_nextId, std::move(listener)});
        return _nextId++;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t listenerCount() const { return _listeners.size(); }

    // Listeners added or removed by a listener take effect next time.
    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = _listeners;
        for (const Entry& e : snapshot) e.listener(args...);
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> _listeners;
    int _nextId = 1;
};

// Names the handlers a component offers to widget calls set in templates:
//   void DeclareUiHandlers(UiHandlerVisitor& v) override {
//       v("_OnButtonRetry", [this] { _OnButtonRetry(); });
//       v("_OnToggleSFX", [this](float value) { _OnToggleSFX(value); });
//   }
class UiHandlerVisitor {
public:
    virtual ~UiHandlerVisitor() = default;
    virtual void operator()(std::string_view name, const std::function<void()>& handler) = 0;
    virtual void operator()(std::string_view name, const std::function<void(float)>& handler) = 0;
};

class UiHandlers {
public:
    virtual ~UiHandlers() = default;
    virtual void DeclareUiHandlers(UiHandlerVisitor& visitor) = 0;
};

// A handler call bound in a template: the object, optionally the component
// type on it, and the handler's name. Without a component type, the first
// component of the object that offers the handler takes the call.
struct UiCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;

    void Fields(FieldVisitor& v) {
        v("target", target);
        v("component", component);
        v("method", method);
    }
};

// Whether the object offers that handler (for content checks).
bool HasUiHandler(const GameObject& object, std::string_view component, std::string_view method);
// Calls each bound handler; a handler taking a value gets `value` (0
// without one). Targets that are gone are skipped; a name no component
// offers is reported to the log once per call.
void InvokeUiCalls(std::vector<UiCall>& calls, std::optional<float> value, Log& log, std::string_view owner);

}  // namespace wb
