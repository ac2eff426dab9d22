#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace wb {

class Scene;
class World;

inline constexpr int kDefaultLayer = 0;
inline constexpr int kUiLayer = 5;

// A node of the scene: name, tag, layer, active flag, an ordered list of
// children and an ordered list of components. Parents own their children;
// scenes own their roots. Create objects through World.
class GameObject final : public Object {
public:
    struct Passkey {
    private:
        friend class World;
        Passkey() = default;
    };
    GameObject(Passkey, World& world, std::string name);
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool isDestroying() const { return _destroyRequested; }
    // Prototypes belong to a template, not to a scene; they never run hooks.
    bool isPrototype() const { return _scene == nullptr; }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    World& world() const { return *_world; }
    Scene* scene() const { return _scene; }

    // Hierarchy.
    GameObject* parent() const { return _parent; }
    std::size_t childCount() const { return _children.size(); }
    GameObject& child(std::size_t i) const { return *_children[i]; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    GameObject& root();
    // Takes ownership of a detached object (a prototype) as the last child.
    GameObject& AdoptChild(std::unique_ptr<GameObject> child);
    // Descendant by a path of names separated by '/'.
    GameObject* FindChild(std::string_view path) const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    std::size_t componentCount() const { return _components.size(); }
    Component& component(std::size_t i) const { return *_components[i]; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, an object's own components before its children's.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchyOrPrototype()) return;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : _children) ch->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchyOrPrototype()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& ch : _children)
            if (T* t = ch->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Walks the subtree depth first, parent before children. The visitor
    // returns false to skip an object's children.
    template <class F>
    void Walk(F&& visit, bool activeOnly = false) {
        if (activeOnly && !_activeInHierarchyOrPrototype()) return;
        if (!visit(*this)) return;
        for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->Walk(visit, activeOnly);
    }

private:
    friend class World;
    friend class Scene;
    friend class Transform;

    bool _activeInHierarchyOrPrototype() const { return _scene ? _activeInHierarchy : _activeSelf; }
    void _SetSceneRecursive(Scene* scene);

    World* _world;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = kDefaultLayer;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyRequested = false;
    Transform _transform{*this};
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace wb

// Components declare their settings, so the field visitor comes with them.
#include "engine/core/fields.h"
