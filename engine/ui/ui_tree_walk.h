#pragma once

// The walk every interface pass shares: root canvases in draw order, each
// subtree depth first (parent before children), with each node's screen
// mapping, rectangle and the canvas-group state above it.

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace wb::ui_detail {

struct NodeState {
    mat4 toScreen{1};
    UiRect rect;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

struct Node {
    GameObject* object = nullptr;
    const NodeState* state = nullptr;
    float pixelsPerUnit = 1;  // of the root canvas
    int sortOrder = 0;        // of the root canvas
};

// Root canvases that are active and enabled, lowest sort order first (ties
// keep their given order).
inline std::vector<Canvas*> SortedRootCanvases(const std::vector<Canvas*>& canvases) {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases)
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    return roots;
}

template <class Visit>
void WalkNode(GameObject& object, const NodeState& parent, bool writeLayout, Node& node, Visit& visit) {
    NodeState s;
    const Transform& t = object.transform();
    vec3 position = t.localPosition();
    if (RectTransform* rt = object.GetComponent<RectTransform>()) {
        if (writeLayout) {
            s.rect = rt->ApplyLayout(parent.rect);
            position = t.localPosition();
        } else {
            const RectTransform::Placement p = rt->PlaceIn(parent.rect);
            s.rect = p.rect;
            position = vec3(p.localPosition, position.z);
        }
    }
    mat4 local = glm::translate(mat4(1), position) * glm::mat4_cast(t.localRotation());
    local = glm::scale(local, t.localScale());
    s.toScreen = parent.toScreen * local;
    s.alpha = parent.alpha;
    s.interactable = parent.interactable;
    s.blocksRaycasts = parent.blocksRaycasts;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        auto* g = dynamic_cast<CanvasGroup*>(&object.component(i));
        if (!g || !g->enabled()) continue;
        if (g->ignoreParentGroups()) {
            s.alpha = 1;
            s.interactable = true;
            s.blocksRaycasts = true;
        }
        s.alpha *= g->alpha();
        s.interactable = s.interactable && g->interactable();
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
    }
    node.object = &object;
    node.state = &s;
    visit(node);
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = object.child(i);
        if (child.activeInHierarchy()) WalkNode(child, s, writeLayout, node, visit);
    }
}

// Calls visit(const Node&) for every active node below the root canvases.
template <class Visit>
void WalkCanvases(const std::vector<Canvas*>& rootCanvases, bool writeLayout, Visit&& visit) {
    for (Canvas* canvas : rootCanvases) {
        if (writeLayout) canvas->PlaceOnScreen();
        const float factor = canvas->scaleFactor();
        const vec2 size = canvas->size();
        NodeState s;
        s.toScreen = glm::scale(glm::translate(mat4(1), vec3(size * factor * 0.5f, 0)), vec3(factor));
        s.rect = canvas->rect();
        GameObject& root = canvas->gameObject();
        for (std::size_t i = 0; i < root.componentCount(); ++i) {
            auto* g = dynamic_cast<CanvasGroup*>(&root.component(i));
            if (!g || !g->enabled()) continue;
            s.alpha *= g->alpha();
            s.interactable = s.interactable && g->interactable();
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
        }
        Node node;
        node.object = &root;
        node.state = &s;
        node.pixelsPerUnit = factor;
        node.sortOrder = canvas->sortOrder();
        visit(node);
        for (std::size_t i = 0; i < root.childCount(); ++i) {
            GameObject& child = root.child(i);
            if (child.activeInHierarchy()) WalkNode(child, s, writeLayout, node, visit);
        }
    }
}

}  // namespace wb::ui_detail
