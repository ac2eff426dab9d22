/*
 * Runs the interface each frame: layout, pointer input and widget transitions in the input stage,
 * then the draw list in the render stage. Each pass walks the sorted root canvases through
 * WalkCanvases with its own visitor. Pointer handling keeps the pressed widget from press to
 * release and finds targets with RaycastAll. Drawing gathers the visible graphics into shared
 * scratch arrays, lets the batcher order them and writes them out as fans, once per frame count.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/pointer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_batcher.h"
#include "engine/ui/ui_tree_walk.h"

namespace wb {

namespace {

// The position is the index into _fonts: 0 for normal, 1 for bold.
constexpr const char* kFontFiles[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

// The selectable that takes pointer events for an object: the nearest
// enabled one at or above it.
Selectable* SelectableFor(GameObject* object) {
    // A disabled selectable does not end the search, so an enabled one on a parent can still take
    // the event.
    for (GameObject* o = object; o; o = o->parent())
        for (Selectable* s : o->GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

Color Modulate(const Color& a, const Color& b, float alpha) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha};
}

}  // namespace

// Working buffers kept from frame to frame to save allocations. An item points into the shared
// vertex and polygon arrays by index, which stays valid when those arrays grow.
struct UiSystem::Scratch {
    struct Item {
        const Texture* texture;
        UiRect bounds;
        std::uint32_t firstVertex, firstPolygon, polygonCount;
    };
    UiMesh mesh;
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> polygonSizes;
    std::vector<Item> items;
    std::vector<BatchElement> batchElements;
    std::vector<const Texture*> textures;
    std::vector<Vertex2D> polygon;
    std::vector<Selectable*> selectables;
    Batcher batcher;
};

UiSystem::UiSystem(World& world, const std::filesystem::path& contentRoot)
    : _world(world), _scratch(std::make_unique<Scratch>()) {
    // Without a content root no font is loaded, and DefaultFont gives nullptr until SetDefaultFont
    // supplies one.
    if (!contentRoot.empty()) {
        for (int i = 0; i < 2; ++i) {
            const auto file = contentRoot / "Fonts" / kFontFiles[i];
            _fonts[i] = Font::FromFile(file);
            if (!_fonts[i]) world.log().Warning("interface: cannot read the font " + file.string());
        }
    }
    // Canvases that were enabled before the interface existed.
    for (Canvas* c : world.FindComponents<Canvas>()) RegisterCanvas(*c);
}

// Defined here because the unique_ptr needs the complete Scratch type to delete it.
UiSystem::~UiSystem() = default;

void UiSystem::SetScreenSize(vec2 pixels) {
    _screenOverride = glm::max(pixels, vec2(1));
}

vec2 UiSystem::screenSize() const {
    // A size set by SetScreenSize wins over the pointer's, and the reference resolution is the
    // last resort.
    if (_screenOverride) return *_screenOverride;
    if (const Pointer* p = _world.GetService<Pointer>()) return p->screenSize();
    return Canvas::kReferenceResolution;
}

const Font* UiSystem::DefaultFont(FontStyle style) const {
    const int i = style == FontStyle::Bold ? 1 : 0;
    // Bold falls back to the normal font when it has none of its own.
    return _fonts[i] ? _fonts[i].get() : _fonts[0].get();
}

void UiSystem::SetDefaultFont(FontStyle style, std::shared_ptr<Font> font) {
    _fonts[style == FontStyle::Bold ? 1 : 0] = std::move(font);
}

void UiSystem::RegisterCanvas(Canvas& canvas) {
    // Registering a canvas twice has no effect, so the constructor may meet one that is already
    // listed.
    for (const Ref<Canvas>& c : _canvases)
        if (c.get() == &canvas) return;
    _canvases.emplace_back(&canvas);
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
    // Entries whose canvas is gone are dropped along with the one asked for.
    std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    roots.reserve(_canvases.size());
    for (const Ref<Canvas>& c : _canvases)
        if (Canvas* p = c.get()) roots.push_back(p);
    ui_detail::SortRootCanvases(roots);
    return roots;
}

void UiSystem::Layout() {
    std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
    // The visitor does nothing: the walk is run for its own effect.
    ui_detail::WalkCanvases(RootCanvases(), true, [](const ui_detail::Node&) {});
}

void UiSystem::RaycastAll(vec2 screenPoint, std::vector<UiHit>& out, std::uint32_t layerMask) const {
    out.clear();
    int depth = 0;
    ui_detail::WalkCanvases(RootCanvases(), false, [&](const ui_detail::Node& node) {
        const GameObject& o = *node.object;
        const int layer = o.layer();
        // The range check comes first because shifting by a negative count or by 32 and more is
        // undefined.
        const bool inMask = layer >= 0 && layer < 32 && (layerMask & (1u << layer));
        bool tested = false, inside = false;
        for (Graphic* g : node.parts->graphics) {
            // Counts skipped graphics too, so depth is a graphic's place in the walk whatever the
            // mask or point.
            ++depth;
            if (!inMask || !g->raycastTarget() || !g->enabled() || !node.state->blocksRaycasts) continue;
            // Graphics of one object share its rectangle, so the point is converted at most once
            // per object, and only if one of them can be hit. If Invert fails, the point counts as
            // outside.
            if (!tested) {
                vec2 local;
                inside = ui_detail::Affine2D(node.state->toScreen).Invert(screenPoint, local) &&
                         node.state->rect.Contains(local);
                tested = true;
            }
            if (inside) out.push_back({Ref<Graphic>(g), node.object, node.sortOrder, depth});
        }
    });
    // Walked bottom to top.
    std::reverse(out.begin(), out.end());
}

std::vector<UiHit> UiSystem::RaycastAll(vec2 screenPoint, std::uint32_t layerMask) const {
    std::vector<UiHit> hits;
    RaycastAll(screenPoint, hits, layerMask);
    return hits;
}

bool UiSystem::IsPointOverUi(vec2 screenPoint, std::string_view ignoreTag, std::uint32_t layerMask) const {
    for (const UiHit& hit : RaycastAll(screenPoint, layerMask))
        if (ignoreTag.empty() || !hit.gameObject->CompareTag(ignoreTag)) return true;
    return false;
}

Selectable* UiSystem::pressedWidget() const {
    return _pressed.get();
}

Selectable* UiSystem::HandlerAt(vec2 screenPoint) const {
    const std::vector<UiHit> hits = RaycastAll(screenPoint, kAllLayersMask);
    // Only the topmost hit counts: a graphic with no selectable at or above it keeps the pointer
    // from widgets underneath.
    return hits.empty() ? nullptr : SelectableFor(hits.front().gameObject);
}

void UiSystem::ProcessPointer(const UiPointerFrame& frame) {
    UiPointerEvent e{frame.position, _pressPosition};
    if (frame.pressed) {
        // A new press can arrive while a widget is still held, so the old one is let go first,
        // without an up or click event.
        if (Selectable* old = _pressed.get()) old->SetPointerState(false, false);
        _pressPosition = frame.position;
        e.pressPosition = frame.position;
        Selectable* target = HandlerAt(frame.position);
        _pressed = target;
        if (target) {
            target->SetPointerState(true, true);
            target->OnPointerDown(e);
        }
    } else if (frame.held) {
        if (Selectable* target = _pressed.get()) {
            // Leaving the widget does not end the press. The first flag stays true and the second
            // follows the pointer, so coming back before release can still click.
            target->SetPointerState(true, HandlerAt(frame.position) == target);
            // A held pointer that does not move sends no drag.
            if (frame.position != _lastPointer) target->OnDrag(e);
        }
    }
    // Not an else branch: a press and release within one frame go through both parts and can still
    // click.
    if (frame.released) {
        if (Selectable* target = _pressed.get()) {
            target->SetPointerState(false, false);
            target->OnPointerUp(e);
            // Still there, still enabled and still under the finger.
            if (_pressed && target->isActiveAndEnabled() && HandlerAt(frame.position) == target)
                target->OnPointerClick(e);
        }
        // Cleared only after the callbacks, since the click test above still needs it.
        _pressed.reset();
    }
    _lastPointer = frame.position;
}

void UiSystem::UpdateTransitions(float unscaledDelta) {
    // Widgets are gathered first and updated after the walk, so UpdateTransition does not run
    // while the tree is being walked.
    auto& list = _scratch->selectables;
    list.clear();
    ui_detail::WalkCanvases(RootCanvases(), false, [&](const ui_detail::Node& node) {
        for (Selectable* s : node.parts->selectables)
            if (s->enabled()) list.push_back(s);
    });
    for (Selectable* s : list) s->UpdateTransition(unscaledDelta);
}

void UiSystem::OnInputStage(World& world) {
    // Layout comes first so that pointer tests use this frame's rectangles, and transitions last
    // so that they see the states the pointer has just set.
    Layout();
    if (const Pointer* p = world.GetService<Pointer>())
        ProcessPointer({p->position(), p->pressedThisFrame(), p->held(), p->releasedThisFrame()});
    UpdateTransitions(world.time().unscaledDeltaTime);
}

void UiSystem::OnRenderStage(World&) {
    CurrentDrawList();
}

const DrawList2D& UiSystem::CurrentDrawList() {
    // BuildDrawList records the frame count, so further calls in the same frame return the
    // finished list, and later changes show in the next one.
    if (_builtFrame != _world.time().frameCount) BuildDrawList();
    return _drawList;
}

void UiSystem::OnSceneUnloading(World&, Scene&) {
    // The press is dropped with no up or click event, so nothing fires into a scene that is going
    // away.
    if (Selectable* s = _pressed.get()) s->SetPointerState(false, false);
    _pressed.reset();
}

void UiSystem::BuildDrawList() {
    Scratch& sc = *_scratch;
    sc.vertices.clear();
    sc.polygonSizes.clear();
    sc.items.clear();
    sc.textures.clear();
    _stats = {};
    _builtFrame = _world.time().frameCount;
    const UiRect screen{{0, 0}, screenSize()};

    ui_detail::WalkCanvases(RootCanvases(), true, [&](const ui_detail::Node& node) {
        for (Graphic* g : node.parts->graphics) {
            if (!g->enabled()) continue;
            const float alpha = node.state->alpha;
            // Checked before BuildMesh so that an invisible graphic costs no mesh.
            if (g->color().a * g->tint().a * alpha <= 0) {
                ++_stats.culled;
                continue;
            }
            sc.mesh.Clear();
            g->BuildMesh(sc.mesh, node.state->rect, node.pixelsPerUnit, _atlas);
            if (sc.mesh.empty()) {
                ++_stats.culled;
                continue;
            }
            const ui_detail::Affine2D toScreen(node.state->toScreen);
            Scratch::Item item{sc.mesh.texture,
                               {},
                               static_cast<std::uint32_t>(sc.vertices.size()),
                               static_cast<std::uint32_t>(sc.polygonSizes.size()),
                               static_cast<std::uint32_t>(sc.mesh.polygonSizes.size())};
            // Starts inverted, so the first vertex sets both corners.
            vec2 lo(1e30f), hi(-1e30f);
            for (const Vertex2D& v : sc.mesh.vertices) {
                const vec2 p = toScreen.Apply(v.position);
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
                sc.vertices.push_back({p, v.uv, Modulate(v.color, g->tint(), alpha)});
            }
            // Clipped to the screen, so elements that meet only off screen do not count as
            // overlapping in the batcher.
            item.bounds = {glm::max(lo, screen.min), glm::min(hi, screen.max)};
            // An element that merely touches the screen edge is dropped as well. Its polygon sizes
            // have not been added yet, so cutting back the vertices undoes everything.
            if (!(lo.x < screen.max.x && hi.x > screen.min.x && lo.y < screen.max.y && hi.y > screen.min.y)) {
                sc.vertices.resize(item.firstVertex);
                ++_stats.culled;
                continue;
            }
            sc.polygonSizes.insert(sc.polygonSizes.end(), sc.mesh.polygonSizes.begin(),
                                   sc.mesh.polygonSizes.end());
            sc.items.push_back(item);
        }
    });

    // Batch by texture where overlaps allow.
    sc.batchElements.clear();
    for (const Scratch::Item& item : sc.items) {
        // Textures are numbered in order of first use, which gives the batcher its small integers.
        auto it = std::find(sc.textures.begin(), sc.textures.end(), item.texture);
        if (it == sc.textures.end()) it = sc.textures.insert(sc.textures.end(), item.texture);
        sc.batchElements.push_back({item.bounds, static_cast<std::uint32_t>(it - sc.textures.begin())});
    }
    const std::vector<std::uint32_t>& order = sc.batcher.Order(sc.batchElements);
    // Counts texture runs before reordering, to compare with the final batch count: textures A, A,
    // B, A make 3.
    for (std::size_t i = 0; i < sc.items.size(); ++i)
        if (i == 0 || sc.items[i].texture != sc.items[i - 1].texture) ++_stats.batchesInHierarchyOrder;

    _drawList.Clear();
    for (std::uint32_t index : order) {
        const Scratch::Item& item = sc.items[index];
        // Polygons lie back to back: with firstVertex 8 and sizes 4 and 4, they take vertices 8 to
        // 11 and 12 to 15.
        std::uint32_t v = item.firstVertex;
        for (std::uint32_t p = 0; p < item.polygonCount; ++p) {
            const std::uint32_t n = sc.polygonSizes[item.firstPolygon + p];
            sc.polygon.assign(sc.vertices.begin() + v, sc.vertices.begin() + v + n);
            _drawList.AddFan(sc.polygon, item.texture);
            v += n;
        }
    }
    _stats.elements = sc.items.size();
    _stats.batches = _drawList.batches.size();
    _stats.vertices = _drawList.vertices.size();
}

vec2 UiScreenSize(const World& world) {
    // For callers that cannot count on an interface being present: without one they get the same
    // last resort as screenSize.
    const UiSystem* ui = world.GetService<UiSystem>();
    return ui ? ui->screenSize() : Canvas::kReferenceResolution;
}

}  // namespace wb
