#pragma once

// The walk every interface pass shares: root canvases in draw order, each
// subtree depth first (parent before children), with each node's screen
// mapping, rectangle, interface components and the canvas-group state above
// it.

#include <algorithm>
#include <cmath>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/image_fill.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace wb::ui_detail {

// The interface components of one object, found in one pass.
struct NodeParts {
    RectTransform* rect = nullptr;
    FixedList<Graphic*, 8> graphics;
    FixedList<Selectable*, 8> selectables;
    FixedList<CanvasGroup*, 4> groups;
};

template <class T>
bool IsExactly(const Component& c, std::string_view type) {
    return type == T::kTypeName && typeid(c) == typeid(T);
}

// Known types by name (confirmed by type, in case another class shares the
// name), which is much cheaper than a cast; other types are cast in case
// they derive from a graphic or a widget.
inline void FindParts(const GameObject& object, NodeParts& parts) {
    parts = {};
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.component(i);
        const std::string_view type = c.typeName();
        if (IsExactly<RectTransform>(c, type)) {
            if (!parts.rect) parts.rect = static_cast<RectTransform*>(&c);
        } else if (IsExactly<Image>(c, type) || IsExactly<Text>(c, type)) {
            parts.graphics.push_back(static_cast<Graphic*>(&c));
        } else if (IsExactly<Button>(c, type) || IsExactly<Slider>(c, type)) {
            parts.selectables.push_back(static_cast<Selectable*>(&c));
        } else if (IsExactly<CanvasGroup>(c, type)) {
            parts.groups.push_back(static_cast<CanvasGroup*>(&c));
        } else if (!IsExactly<Canvas>(c, type)) {
            if (auto* g = dynamic_cast<Graphic*>(&c)) parts.graphics.push_back(g);
            if (auto* sel = dynamic_cast<Selectable*>(&c)) parts.selectables.push_back(sel);
        }
    }
}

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
    const NodeParts* parts = nullptr;
    float pixelsPerUnit = 1;  // of the root canvas
    int sortOrder = 0;        // of the root canvas
};

// Root canvases that are active and enabled, lowest sort order first (ties
// keep their given order).
inline void SortRootCanvases(std::vector<Canvas*>& canvases) {
    std::erase_if(canvases, [](Canvas* c) { return !c || !c->isActiveAndEnabled() || !c->isRootCanvas(); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
}

inline void ApplyGroups(const NodeParts& parts, NodeState& s) {
    for (const CanvasGroup* g : parts.groups) {
        if (!g->enabled()) continue;
        if (g->ignoreParentGroups()) {
            s.alpha = 1;
            s.interactable = true;
            s.blocksRaycasts = true;
        }
        s.alpha *= g->alpha();
        s.interactable = s.interactable && g->interactable();
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
    }
}

template <class Visit>
void WalkNode(GameObject& object, const NodeState& parent, bool writeLayout, Node& node, Visit& visit) {
    NodeParts parts;
    FindParts(object, parts);
    NodeState s;
    const Transform& t = object.transform();
    vec3 position = t.localPosition();
    if (RectTransform* rt = parts.rect) {
        if (writeLayout) {
            s.rect = rt->ApplyLayout(parent.rect);
            position = t.localPosition();
        } else {
            const RectTransform::Placement p = rt->PlaceIn(parent.rect);
            s.rect = p.rect;
            position = vec3(p.localPosition, position.z);
        }
    }
    mat4 local = glm::translate(mat4(1), position);
    if (t.localRotation() != kIdentityQuat) local *= glm::mat4_cast(t.localRotation());
    if (t.localScale() != vec3(1)) local = glm::scale(local, t.localScale());
    s.toScreen = parent.toScreen * local;
    s.alpha = parent.alpha;
    s.interactable = parent.interactable;
    s.blocksRaycasts = parent.blocksRaycasts;
    ApplyGroups(parts, s);
    node.object = &object;
    node.state = &s;
    node.parts = &parts;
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
        GameObject& root = canvas->gameObject();
        NodeParts parts;
        FindParts(root, parts);
        NodeState s;
        s.toScreen = glm::scale(glm::translate(mat4(1), vec3(size * factor * 0.5f, 0)), vec3(factor));
        s.rect = canvas->rect();
        ApplyGroups(parts, s);
        Node node;
        node.object = &root;
        node.state = &s;
        node.parts = &parts;
        node.pixelsPerUnit = factor;
        node.sortOrder = canvas->sortOrder();
        visit(node);
        for (std::size_t i = 0; i < root.childCount(); ++i) {
            GameObject& child = root.child(i);
            if (child.activeInHierarchy()) WalkNode(child, s, writeLayout, node, visit);
        }
    }
}

// The 2D part of a screen mapping: screen = x * local.x + y * local.y + t.
struct Affine2D {
    vec2 x, y, t;
    explicit Affine2D(const mat4& m) : x(m[0]), y(m[1]), t(m[3]) {}
    vec2 Apply(vec2 p) const { return x * p.x + y * p.y + t; }
    // The local point under a screen point; false when the mapping is flat.
    bool Invert(vec2 screen, vec2& local) const {
        const float det = x.x * y.y - y.x * x.y;
        if (std::abs(det) < 1e-12f) return false;
        const vec2 d = screen - t;
        local = vec2(d.x * y.y - d.y * y.x, x.x * d.y - x.y * d.x) / det;
        return true;
    }
};

}  // namespace wb::ui_detail
