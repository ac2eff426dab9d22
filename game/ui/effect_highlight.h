#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/path/path_component.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/renderable_mesh.h"

namespace wb {

// A pulsing highlight: the colour swings back and forth between a start and
// an end colour, once per period each way, until stopped.
class EffectHighlightBase : public Component {
public:
    void Fields(FieldVisitor& v) override {
        v("_highlightStartColor", _highlightStartColor);
        v("_highlightEndColor", _highlightEndColor);
        v("_highlightMaterial", _highlightMaterial);
        v("_highlightingPeriod", _highlightingPeriod, FieldRange::Duration());
    }

    const Color& HighlightStartColor() const { return _highlightStartColor; }
    const Color& HighlightEndColor() const { return _highlightEndColor; }
    const std::shared_ptr<Material>& HighlightMaterial() const { return _highlightMaterial; }
    float HighlightingPeriod() const { return _highlightingPeriod; }

    virtual void Initialize() = 0;
    virtual void Cleanup();
    virtual void StartHighlightEffect() = 0;
    virtual void StopHighlightEffect() = 0;

protected:
    virtual void _MyAwake() {}
    virtual void _MyStart() {}
    virtual void _MyUpdate() {}

    void OnCreate() override { _MyAwake(); }
    void OnStart() override { _MyStart(); }
    void OnUpdate() override { _MyUpdate(); }

    // The highlight material as this effect's own copy (a plain unlit,
    // see-through one when none is set).
    std::shared_ptr<Material> _MakeMaterial() const;
    // Swings a colour reached through get/set, until killed.
    void _StartPulse(std::function<Color()> get, std::function<void(Color)> set);
    void _KillPulse();

    Color _highlightStartColor{1, 0, 0, 0.7f};
    Color _highlightEndColor{1, 0, 0, 0.2f};
    std::shared_ptr<Material> _highlightMaterial;
    float _highlightingPeriod = 0.5f;
};

// Highlights a mesh by its renderer's material.
class EffectHighlightMesh final : public EffectHighlightBase {
    WB_COMPONENT(EffectHighlightMesh)

    void Fields(FieldVisitor& v) override {
        EffectHighlightBase::Fields(v);
        v("_meshRenderer", _meshRenderer);
    }

    // Gives the renderer the highlight material in the start colour.
    void Initialize() override;
    void StartHighlightEffect() override;
    // Kills the pulse and sets the start colour.
    void StopHighlightEffect() override;

    MeshRenderer* meshRenderer() const { return _meshRenderer.get(); }

protected:
    void _MyAwake() override;

private:
    Material* _Material() const;

    Ref<MeshRenderer> _meshRenderer;
};

// Highlights a path by a line drawn through its points, shown while pulsing.
class EffectHighlightPath final : public EffectHighlightBase {
    WB_COMPONENT(EffectHighlightPath)

    void Fields(FieldVisitor& v) override {
        EffectHighlightBase::Fields(v);
        v("_path", _path);
        v("_lineWidth", _lineWidth);
        v("_samples", _samples, FieldRange::Count());
    }

    // Builds the line through the path and hides it.
    void Initialize() override;
    void StartHighlightEffect() override;
    void StopHighlightEffect() override;

    LineRenderer* lineRenderer() const { return _lineRenderer.get(); }

protected:
    void _MyAwake() override;

private:
    Ref<PathComponent> _path;
    Ref<LineRenderer> _lineRenderer;
    float _lineWidth = 0.03f;
    int _samples = 48;
};

}  // namespace wb
