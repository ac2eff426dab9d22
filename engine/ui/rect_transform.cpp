/*
 * Turns anchors, pivot, size and offset into a rectangle and a Transform position, and maps
 * between element units and screen pixels. ApplyLayout writes the Transform: it takes in moves
 * made by others, asks PlaceIn for the position, then records the result in _writtenLocal so that
 * the next outside move shows up as a difference. The setters absorb such a move, store their
 * value and reapply, in that order. The rectangle and matrix queries write nothing; they recurse
 * through the parents towards a root canvas, whose rectangle comes from Canvas rather than from a
 * RectTransform.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace wb {

namespace {

const Canvas* RootCanvasOn(const GameObject& object) {
    const Canvas* c = object.GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

// Canvas units start at the canvas centre, screen pixels at the bottom left. With size 800x600 and
// factor 2, the point (10, 0) is scaled to (20, 0), then moved by (800, 600) to (820, 600).
mat4 CanvasScreenMatrix(const Canvas& canvas) {
    const float factor = canvas.scaleFactor();
    const vec2 screen = canvas.size() * factor;
    return glm::scale(glm::translate(mat4(1), vec3(screen * 0.5f, 0)), vec3(factor));
}

}  // namespace

vec2 RectTransform::anchoredPosition() const {
    if (!_placed) return _anchoredPosition;
    // With 10 last written, the Transform now at 15 and 3 stored, this gives 8 without changing
    // any state.
    return _anchoredPosition + (vec2(transform().localPosition()) - _writtenLocal);
}

void RectTransform::AbsorbTransformMove() {
    if (!_placed) return;
    const vec2 local(transform().localPosition());
    _anchoredPosition += local - _writtenLocal;
    _writtenLocal = local;
}

RectTransform::Placement RectTransform::PlaceIn(const UiRect& parentRect) const {
    const vec2 boxMin = parentRect.PointAt(_anchorMin);
    const vec2 boxMax = parentRect.PointAt(_anchorMax);
    const vec2 size = boxMax - boxMin + _sizeDelta;
    const vec2 anchorPoint = boxMin + (boxMax - boxMin) * _pivot;
    const vec2 rectMin = -_pivot * size;
    return {{rectMin, rectMin + size}, anchorPoint + anchoredPosition()};
}

UiRect RectTransform::ApplyLayout(const UiRect& parentRect) {
    AbsorbTransformMove();
    const Placement p = PlaceIn(parentRect);
    const vec3 local = transform().localPosition();
    // Layout owns x and y only, so z is carried over, and a position that already matches is not
    // written again.
    if (local.x != p.localPosition.x || local.y != p.localPosition.y)
        transform().SetLocalPosition(vec3(p.localPosition, local.z));
    _writtenLocal = p.localPosition;
    _placed = true;
    return p.rect;
}

void RectTransform::OnCreate() {
    if (!_placed && !RootCanvasOn(gameObject())) ApplyLayout(ParentRectOf(gameObject()));
}

void RectTransform::Reapply() {
    // Before the first layout the settings are only stored; the layout
    // pass writes the Transform.
    if (!_placed || RootCanvasOn(gameObject())) return;
    ApplyLayout(ParentRectOf(gameObject()));
}

void RectTransform::SetAnchorMin(vec2 v) {
    AbsorbTransformMove();
    _anchorMin = v;
    Reapply();
}

void RectTransform::SetAnchorMax(vec2 v) {
    AbsorbTransformMove();
    _anchorMax = v;
    Reapply();
}

void RectTransform::SetAnchors(vec2 min, vec2 max) {
    AbsorbTransformMove();
    _anchorMin = min;
    _anchorMax = max;
    Reapply();
}

void RectTransform::SetPivot(vec2 v) {
    AbsorbTransformMove();
    _pivot = v;
    Reapply();
}

void RectTransform::SetSizeDelta(vec2 v) {
    AbsorbTransformMove();
    _sizeDelta = v;
    Reapply();
}

void RectTransform::SetAnchoredPosition(vec2 v) {
    // Must come before the assignment: a move still pending when Reapply runs would be added on
    // top of the new value.
    AbsorbTransformMove();
    _anchoredPosition = v;
    Reapply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const UiRect parent = ParentRectOf(gameObject());
    // The anchors already contribute this much, so sizeDelta holds the rest. In a parent 200 wide
    // with anchors 0.25 and 0.75 the span is 100, and a requested size of 150 stores 50.
    const float anchorSpan = parent.size()[i] * (_anchorMax[i] - _anchorMin[i]);
    vec2 delta = _sizeDelta;
    delta[i] = size - anchorSpan;
    SetSizeDelta(delta);
}

void RectTransform::SetSize(vec2 size) {
    const UiRect parent = ParentRectOf(gameObject());
    SetSizeDelta(size - parent.size() * (_anchorMax - _anchorMin));
}

UiRect RectTransform::rect() const {
    if (const Canvas* c = RootCanvasOn(gameObject())) return c->rect();
    return PlaceIn(ParentRectOf(gameObject())).rect;
}

std::array<vec2, 4> RectTransform::screenCorners() const {
    const mat4 m = ScreenMatrixOf(gameObject());
    const UiRect r = rect();
    const vec2 local[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
    std::array<vec2, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = vec2(m * vec4(local[i], 0, 1));
    return out;
}

UiRect RectTransform::screenRect() const {
    const auto corners = screenCorners();
    // Starts from a real corner, since an empty rectangle at zero would stretch the bounds to the
    // screen origin.
    UiRect r{corners[0], corners[0]};
    for (const vec2& c : corners) {
        r.min = glm::min(r.min, c);
        r.max = glm::max(r.max, c);
    }
    return r;
}

vec2 RectTransform::ScreenToLocal(vec2 screenPoint) const {
    const mat4 inverse = glm::inverse(ScreenMatrixOf(gameObject()));
    return vec2(inverse * vec4(screenPoint, 0, 1));
}

bool RectTransform::ContainsScreenPoint(vec2 screenPoint) const {
    return rect().Contains(ScreenToLocal(screenPoint));
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // Walks on to the top instead of stopping at the first hit, so the outermost canvas wins over
    // nested ones.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

void RectTransform::Fields(FieldVisitor& v) {
    v("_anchorMin", _anchorMin);
    v("_anchorMax", _anchorMax);
    v("_pivot", _pivot);
    v("_anchoredPosition", _anchoredPosition);
    v("_sizeDelta", _sizeDelta);
}

UiRect LocalRectOf(const GameObject& object) {
    if (const Canvas* c = RootCanvasOn(object)) return c->rect();
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) return rt->rect();
    return {};
}

UiRect ParentRectOf(const GameObject& object) {
    const GameObject* parent = object.parent();
    return parent ? LocalRectOf(*parent) : UiRect{};
}

mat4 ScreenMatrixOf(const GameObject& object) {
    if (const Canvas* c = RootCanvasOn(object)) return CanvasScreenMatrix(*c);
    const GameObject* parent = object.parent();
    if (!parent || !parent->GetComponentInParent<Canvas>()) return object.transform().localToWorldMatrix();
    const Transform& t = object.transform();
    // Rotation, scale and z come from the Transform, but x and y are worked out afresh when there
    // is a RectTransform, so the result holds even before layout has run.
    vec3 position = t.localPosition();
    if (const RectTransform* rt = object.GetComponent<RectTransform>())
        position = vec3(rt->PlaceIn(ParentRectOf(object)).localPosition, position.z);
    mat4 local = glm::translate(mat4(1), position) * glm::mat4_cast(t.localRotation());
    local = glm::scale(local, t.localScale());
    return ScreenMatrixOf(*parent) * local;
}

}  // namespace wb
