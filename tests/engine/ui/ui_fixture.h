#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/input/pointer_script.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace wb::test {

inline constexpr float kStep = 1.0f / 64;

// A world with the pointer and the interface, and one canvas on a screen of
// the reference size (one pixel per canvas unit).
struct UiFixture {
    World world;
    Pointer& pointer = world.AddService<Pointer>();
    UiSystem& ui = world.AddService<UiSystem>(world, WB_CONTENT_DIR);
    GameObject& canvasObject = MakeCanvas("Canvas");
    Canvas& canvas = *canvasObject.GetComponent<Canvas>();

    UiFixture() { pointer.SetScreenSize(Canvas::kReferenceResolution); }

    GameObject& MakeCanvas(std::string name, int sortOrder = 0) {
        GameObject& o = world.CreateObject(std::move(name));
        o.SetLayer(kUiLayer);
        o.AddComponent<RectTransform>();
        o.AddComponent<Canvas>().SetSortOrder(sortOrder);
        return o;
    }

    // An element below parent (the canvas by default) with the given
    // anchors, pivot, anchored position and size delta.
    GameObject& MakeRect(std::string name, vec2 position, vec2 size, GameObject* parent = nullptr,
                         vec2 anchorMin = vec2(0.5f), vec2 anchorMax = vec2(0.5f), vec2 pivot = vec2(0.5f)) {
        GameObject& o = world.CreateObject(std::move(name), parent ? parent : &canvasObject);
        o.SetLayer(kUiLayer);
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetPivot(pivot);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return o;
    }

    // An image of the given size whose centre is at `centre` in screen
    // pixels (the canvas's bottom-left corner is the anchor).
    Image& MakeImage(std::string name, vec2 centre, vec2 size, GameObject* parent = nullptr) {
        GameObject& o = MakeRect(std::move(name), centre, size, parent, vec2(0), vec2(0));
        return o.AddComponent<Image>();
    }

    void Play(PointerScript script) {
        pointer.Play(std::move(script));
        for (int guard = 0; pointer.isPlaying() && guard < 1000; ++guard) world.Tick(kStep);
        world.Tick(kStep);
    }
};

}  // namespace wb::test
