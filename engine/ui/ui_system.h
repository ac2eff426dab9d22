#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_pointer.h"

namespace wb {

class Canvas;
class Font;
class Graphic;
class Selectable;

inline constexpr std::uint32_t kUiLayerMask = 1u << kUiLayer;
inline constexpr std::uint32_t kAllLayersMask = 0xFFFFFFFFu;

// One element under a screen point.
struct UiHit {
    Ref<Graphic> graphic;  // the raycast target that was hit
    GameObject* gameObject = nullptr;
    int sortOrder = 0;  // of its root canvas
    int depth = 0;      // draw position; larger draws later (on top)
};

struct UiFrameStats {
    std::size_t elements = 0;  // graphics drawn
    std::size_t culled = 0;    // graphics off screen, fully transparent or empty
    std::size_t batches = 0;   // draw calls in the draw list
    // Draw calls the same elements would take in plain hierarchy order.
    std::size_t batchesInHierarchyOrder = 0;
    std::size_t vertices = 0;
};

// The interface: lays out every canvas on the screen, turns the primary
// pointer into presses, drags and clicks on buttons and sliders, answers the
// interface hit test, and builds one 2D draw list per frame for the
// renderer.
//
// Frame: at the input stage it lays out, then sends the Pointer service's
// edges as pointer events, then fades widget tints; at the render stage it
// lays out again (the frame's updates and tweens may have moved things) and
// rebuilds the draw list. Add it after the Pointer, so it reads this frame's
// edges.
//
// Draw order: root canvases by sort order, then each canvas depth first,
// parent before children. To save draw calls, elements that do not overlap
// may be reordered into fewer texture batches; overlapping elements always
// keep their order. Text and untextured images share the glyph atlas, so a
// screen without sprites is one draw call.
class UiSystem final : public WorldService {
public:
    // Bundled fonts are read from <contentRoot>/Fonts/DejaVuSans.ttf and
    // DejaVuSans-Bold.ttf; without a content root texts need fonts of their own.
    explicit UiSystem(World& world, const std::filesystem::path& contentRoot = {});
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The screen in pixels: the size set here, else the Pointer service's
    // screen (which the app keeps at the window's drawable size), else the
    // reference 1440 x 2960.
    vec2 screenSize() const;
    void SetScreenSize(vec2 pixels);
    void ClearScreenSize() { _screenOverride.reset(); }

    const Font* DefaultFont(FontStyle style) const;
    void SetDefaultFont(FontStyle style, std::shared_ptr<Font> font);
    GlyphAtlas& glyphAtlas() { return _atlas; }

    // Writes every element's placement into its Transform.
    void Layout();
    // Sends one pointer frame's events; OnInputStage does this with the
    // Pointer service's state.
    void ProcessPointer(const UiPointerFrame& frame);
    // Lays out and rebuilds the draw list.
    void BuildDrawList();
    // The list built in this frame's render stage (or last frame's, before it).
    const DrawList2D& drawList() const { return _drawList; }
    // This frame's list, built now if the render stage has not built it yet,
    // so a renderer can draw it whichever service runs first:
    //   renderer.SetOverlaySource([&ui]() -> const DrawList2D& { return ui.CurrentDrawList(); });
    const DrawList2D& CurrentDrawList();
    const UiFrameStats& stats() const { return _stats; }

    // Interface hit test: raycast targets on active objects (and enabled
    // graphics) under the point whose object's layer is in the mask,
    // topmost first. Canvas groups that do not block raycasts hide their
    // subtree.
    std::vector<UiHit> RaycastAll(vec2 screenPoint, std::uint32_t layerMask = kUiLayerMask) const;
    // The same into a list the caller reuses (cleared first).
    void RaycastAll(vec2 screenPoint, std::vector<UiHit>& out, std::uint32_t layerMask = kUiLayerMask) const;
    // Whether some element under the point does not carry ignoreTag (an
    // empty tag: whether there is any element). Elements tagged
    // "TagIgnorePointOnGUI" are how the game lets touches through.
    bool IsPointOverUi(vec2 screenPoint, std::string_view ignoreTag = {},
                       std::uint32_t layerMask = kUiLayerMask) const;

    // The widget the pointer went down on and still holds, or nullptr.
    Selectable* pressedWidget() const;

    // Canvases announce themselves while enabled.
    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);

    void OnInputStage(World& world) override;
    void OnRenderStage(World& world) override;
    void OnSceneUnloading(World& world, Scene& scene) override;

private:
    std::vector<Canvas*> RootCanvases() const;
    Selectable* HandlerAt(vec2 screenPoint) const;
    void UpdateTransitions(float unscaledDelta);

    World& _world;
    std::optional<vec2> _screenOverride;
    std::int64_t _builtFrame = -1;
    std::shared_ptr<Font> _fonts[2];
    GlyphAtlas _atlas;
    std::vector<Ref<Canvas>> _canvases;

    Ref<Selectable> _pressed;
    vec2 _pressPosition{0, 0};
    vec2 _lastPointer{0, 0};

    DrawList2D _drawList;
    UiFrameStats _stats;
    struct Scratch;
    std::unique_ptr<Scratch> _scratch;
};

// The screen size the interface lays out for: the UiSystem's, or the
// reference size without one.
vec2 UiScreenSize(const World& world);

}  // namespace wb
