// World::Instantiate: cloning a subtree with its components and settings.

#include "engine/core/field_copy.h"
#include "engine/core/world.h"

namespace wb {

// Filled by CloneTree and used by CloneDetached: remap leads from each source object to its copy,
// and components lists the pairs whose fields still need copying.
struct World::ClonePlan {
    CloneMap remap;
    std::vector<std::pair<Component*, Component*>> components;  // source, copy
};

// Copies structure only and leaves component fields at their NewInstance values. A field may refer
// to a node later in the walk, which has no copy yet.
std::unique_ptr<GameObject> World::CloneTree(const GameObject& src, ClonePlan& plan) {
    auto copy = CreatePrototype(src.name());
    copy->SetTag(src.tag());
    copy->SetLayer(src.layer());
    copy->SetActive(src.activeSelf());
    Transform& t = copy->transform();
    t.SetLocalPosition(src.transform().localPosition());
    t.SetLocalRotation(src.transform().localRotation());
    t.SetLocalScale(src.transform().localScale());
    plan.remap[&src] = copy.get();
    // Transforms are Objects in their own right, so a Ref<Transform> needs its own entry to be
    // redirected.
    plan.remap[&src.transform()] = &copy->transform();
    for (std::size_t i = 0; i < src.componentCount(); ++i) {
        Component& sc = src.component(i);
        // A skipped component gets no remap entry, so references to it are not redirected.
        if (sc.isDestroying() && !src.isPrototype()) continue;
        auto cc = sc.NewInstance();
        cc->_enabled = sc.enabled();
        plan.remap[&sc] = cc.get();
        plan.components.emplace_back(&sc, cc.get());
        cc->_owner = copy.get();
        copy->_components.push_back(std::move(cc));
    }
    for (std::size_t i = 0; i < src.childCount(); ++i) {
        const GameObject& child = src.child(i);
        if (child.isDestroying()) continue;
        auto cc = CloneTree(child, plan);
        cc->_parent = copy.get();
        copy->_children.push_back(std::move(cc));
    }
    return copy;
}

std::unique_ptr<GameObject> World::CloneDetached(const GameObject& source) {
    ClonePlan plan;
    std::unique_ptr<GameObject> copy = CloneTree(source, plan);
    // Settings go last, once every copy exists to be referred to.
    for (auto& [src, dst] : plan.components) CopyFields(*dst, *src, plan.remap);
    return copy;
}

std::vector<GameObject*> World::InstantiateContents(const GameObject& wrapper) {
    std::unique_ptr<GameObject> copy = CloneDetached(wrapper);
    std::vector<GameObject*> roots;
    Scene& scene = activeScene();
    // Taking from the front keeps the children's order. The emptied wrapper copy, with its own
    // components, is destroyed on return.
    while (!copy->_children.empty()) {
        std::unique_ptr<GameObject> child = std::move(copy->_children.front());
        copy->_children.erase(copy->_children.begin());
        roots.push_back(child.get());
        AttachRoot(std::move(child), scene);
    }
    // Activation waits until every root is attached, so the first one activated already has its
    // siblings in the scene.
    for (GameObject* root : roots) RefreshActive(*root, true);
    return roots;
}

GameObject& World::Instantiate(const GameObject& source, GameObject* parent) {
    return Place(CloneDetached(source), parent);
}

}  // namespace wb
