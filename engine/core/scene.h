#pragma once

#include <memory>
#include <string>
#include <vector>

namespace wb {

class GameObject;

// A loaded scene: a name and the root objects it owns.
class Scene {
public:
    explicit Scene(std::string name, bool persistent = false) : _name(std::move(name)), _persistent(persistent) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    // The scene that holds objects kept across scene loads.
    bool persistent() const { return _persistent; }

    std::size_t rootCount() const { return _roots.size(); }
    GameObject& root(std::size_t i) const { return *_roots[i]; }

private:
    friend class World;
    friend class GameObject;

    std::string _name;
    bool _persistent;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace wb
