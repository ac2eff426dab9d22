#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class Component;

// Component types by name, so templates can name them.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void Add() {
        Add(std::string(T::kTypeName), [] { return std::make_unique<T>(); });
    }
    void Add(std::string name, Factory factory) { _factories[std::move(name)] = std::move(factory); }

    // nullptr for an unknown name.
    std::unique_ptr<Component> Create(std::string_view name) const;
    bool Has(std::string_view name) const { return _factories.find(name) != _factories.end(); }
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

}  // namespace wb
