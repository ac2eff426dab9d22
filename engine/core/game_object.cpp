/*
 * Implements the scene tree's nodes: switching them on and off, path lookup, reparenting and
 * attaching children or components. Parents own children through unique_ptr while _parent is a
 * plain back pointer, so moves must update both. Changes that affect activity go through
 * World::RefreshActive, and only for nodes that have a scene.
 */
#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace wb {

GameObject::GameObject(Passkey, World& world, std::string name) : _world(&world), _name(std::move(name)) {}

// Members are destroyed in reverse declaration order, which would take _components before
// _children, hence the explicit clearing.
GameObject::~GameObject() {
    // Children go first so nothing below outlives its parent.
    _children.clear();
    _components.clear();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // Without a scene only the flag is stored.
    if (!_scene) return;
    const bool parentActive = !_parent || _parent->_activeInHierarchy;
    _world->RefreshActive(*this, parentActive);
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->_parent) o = o->_parent;
    return *o;
}

// Takes the first child with a matching name at each level and never backtracks: for "A/B", a
// second "A" holding "B" is not tried. An empty path returns this object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : current->_children) {
            if (c->_name == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

void GameObject::_SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& c : _children) c->_SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Refuse cycles quietly.
    for (GameObject* p = parent; p; p = p->_parent)
        if (p == this) return;

    // Read the world pose before detaching, while the old parent chain still applies.
    const vec3 worldPos = _transform.position();
    const quat worldRot = _transform.rotation();
    const vec3 worldScale = _transform.lossyScale();

    std::unique_ptr<GameObject> self = _world->DetachFromOwner(*this);
    if (!self) return;
    if (parent) {
        _parent = parent;
        if (_scene != parent->_scene) _SetSceneRecursive(parent->_scene);
        parent->_children.push_back(std::move(self));
    } else {
        // A root stays in its own scene; a prototype child becomes a root of the active scene.
        Scene& target = _scene ? *_scene : _world->activeScene();
        _world->AttachRoot(std::move(self), target);
    }

    if (worldPositionStays) {
        _transform.SetPosition(worldPos);
        _transform.SetRotation(worldRot);
        const vec3 parentScale = _parent ? _parent->_transform.lossyScale() : vec3(1);
        // Dividing by the parent's scale keeps the size: world 6 under parent 2 gives local 3. An
        // axis where the parent is 0 keeps its local value.
        vec3 local = _transform.localScale();
        for (int i = 0; i < 3; ++i)
            if (parentScale[i] != 0) local[i] = worldScale[i] / parentScale[i];
        _transform.SetLocalScale(local);
    }

    if (_scene) _world->RefreshActive(*this, !_parent || _parent->_activeInHierarchy);
}

GameObject& GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    GameObject& c = *child;
    c._parent = this;
    c._SetSceneRecursive(_scene);
    _children.push_back(std::move(child));
    if (_scene) _world->RefreshActive(c, _activeInHierarchy);
    return c;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._owner = this;
    _components.push_back(std::move(component));
    if (_scene && _activeInHierarchy) {
        c._created = true;
        c.OnCreate();
        // OnCreate may disable or destroy the component or deactivate its owner, so the flags are
        // tested again afterwards.
        if (c._enabled && !c._destroyRequested && _activeInHierarchy) _world->ActivateComponent(c);
    }
    return c;
}

}  // namespace wb
