#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/paint/paint_brush.h"
#include "engine/paint/triangle_bvh.h"

namespace wb {

class Mesh;
class MeshRenderer;
class PaintableTexture;
class TexelStamper;

// Marks a renderer's object as paintable: it keeps a tree of the mesh's
// triangles per sub-mesh and joins the world's paint system, which stamps
// brushes into the PaintableTextures on the same object.
//
// Set up in a template, it activates when created; added from code
// (MakeObjectPaintable) it waits for Activate, so that a failed set-up can be
// taken back before anything was changed.
class Paintable final : public Component {
    WB_COMPONENT(Paintable)

    void Fields(FieldVisitor& v) override { v("_activateOnCreate", _activateOnCreate); }

    // Needs a MeshFilter with a mesh and a MeshRenderer; false otherwise.
    bool Activate();
    bool IsActivated() const { return _activated; }
    void SetActivateOnCreate(bool value) { _activateOnCreate = value; }

    // The textures on this object that stamps reach, in material order.
    const std::vector<Ref<PaintableTexture>>& Textures() const { return _textures; }

    // One stamp at a world centre into every texture of this object, using
    // the object's placement now. Returns the textures changed.
    int Stamp(const PaintBrush& brush, const vec3& centre, float pressure, TexelStamper& stamper);

    // ---- used by PaintableTexture ----
    void AddTexture(PaintableTexture& texture);
    void RemoveTexture(const PaintableTexture& texture);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // Rebuilds the trees when the drawn mesh was replaced or edited.
    const Mesh* _CurrentMesh();

    bool _activateOnCreate = true;
    bool _activated = false;
    std::vector<Ref<PaintableTexture>> _textures;
    std::vector<TriangleBvh> _trees;  // one per sub-mesh
    const Mesh* _treeMesh = nullptr;
    std::uint64_t _treeVersion = 0;
    std::vector<std::uint32_t> _candidates;
};

}  // namespace wb
