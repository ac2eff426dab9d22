/*
 * Resolves handler names bound in templates to functions on live components and calls them.
 * InvokeUiCalls and HasUiHandler both go through FindHandler, which has each candidate component
 * declare its handlers to a HandlerFinder and takes the first whose name matches. The finder
 * stores the match with its argument already bound, so the call itself happens later, after the
 * search is over.
 */
#include "engine/ui/ui_event.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace wb {

namespace {

// Finds one handler by name and, when asked, calls it.
class HandlerFinder final : public UiHandlerVisitor {
public:
    HandlerFinder(std::string_view name, const std::optional<float>* value) : _name(name), _value(value) {}

    void operator()(std::string_view name, const std::function<void()>& handler) override {
        if (_found || name != _name) return;
        _found = true;
        // Holds a copy of the handler, because the reference may be to a temporary that ends with
        // the declaring call.
        _call = [handler] { handler(); };
    }
    void operator()(std::string_view name, const std::function<void(float)>& handler) override {
        if (_found || name != _name) return;
        _found = true;
        const float v = _value && _value->has_value() ? **_value : 0.0f;
        _call = [handler, v] { handler(v); };
    }

    bool found() const { return _found; }
    const std::function<void()>& call() const { return _call; }

private:
    std::string_view _name;
    const std::optional<float>* _value;
    bool _found = false;
    std::function<void()> _call;
};

// The handler on the object, ready to call; empty when there is none.
std::function<void()> FindHandler(const GameObject& object, std::string_view component,
                                  std::string_view method, const std::optional<float>* value) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.component(i);
        if (c.isDestroying()) continue;
        if (!component.empty() && c.typeName() != component) continue;
        auto* handlers = dynamic_cast<UiHandlers*>(&c);
        if (!handlers) continue;
        HandlerFinder finder(method, value);
        handlers->DeclareUiHandlers(finder);
        // A component that does not offer the name is passed over, and the search goes on to the
        // next.
        if (finder.found()) return finder.call();
    }
    return {};
}

}  // namespace

bool HasUiHandler(const GameObject& object, std::string_view component, std::string_view method) {
    // The handler is looked up but not called, so no value is needed.
    return static_cast<bool>(FindHandler(object, component, method, nullptr));
}

void InvokeUiCalls(std::vector<UiCall>& calls, std::optional<float> value, Log& log, std::string_view owner) {
    // Copy first: a handler may change the list it was called from.
    const std::vector<UiCall> snapshot = calls;
    for (const UiCall& call : snapshot) {
        GameObject* target = call.target.get();
        if (!target || call.method.empty()) continue;
        // Looked up just before each call, so a change made by an earlier handler in the list is
        // taken into account.
        if (auto handler = FindHandler(*target, call.component, call.method, &value)) {
            handler();
        } else {
            log.Warning(std::string(owner) + ": no handler \"" + call.method + "\" on \"" + target->name() +
                        "\"");
        }
    }
}

}  // namespace wb
