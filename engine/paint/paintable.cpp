/*
 * Carries a brush stamp from world space to the textures of one object. Activation checks the
 * mesh, builds a triangle tree per sub-mesh and joins the paint system, whose stamps then arrive
 * in Stamp. There the brush's box is moved into mesh space, the trees pick candidate triangles,
 * and the shared stamper writes the texels of each registered texture. The trees are checked
 * against the mesh on every stamp, so a changed mesh needs no call from outside.
 */
#include "engine/paint/paintable.h"

#include <algorithm>
#include <cmath>

#include "engine/paint/paint_system.h"
#include "engine/paint/paintable_texture.h"
#include "engine/paint/texel_stamp.h"
#include "engine/render/renderable_mesh.h"

namespace wb {

void Paintable::OnCreate() {
    if (_activateOnCreate) Activate();
}

bool Paintable::Activate() {
    if (_activated) return true;
    // _CurrentMesh also builds the trees here, so the first stamp does not have to.
    if (!gameObject().GetComponent<MeshRenderer>() || !_CurrentMesh()) return false;
    _activated = true;
    PaintSystem::Of(world()).Add(*this);
    return true;
}

void Paintable::OnDestroy() {
    if (!_activated) return;
    // GetService rather than PaintSystem::Of, which would create a new system just to leave it.
    if (PaintSystem* system = world().GetService<PaintSystem>()) system->Remove(*this);
    _activated = false;
}

const Mesh* Paintable::_CurrentMesh() {
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
    // Each vertex needs a UV to find its texels, so a mesh with missing or surplus UVs counts as
    // no mesh.
    if (!mesh || mesh->VertexCount() == 0 || mesh->Uv0().size() != mesh->VertexCount()) return nullptr;
    // The version catches a mesh edited in place, where the pointer stays the same.
    if (mesh != _treeMesh || mesh->Version() != _treeVersion) {
        _trees.clear();
        for (int s = 0; s < mesh->SubMeshCount(); ++s)
            _trees.emplace_back(mesh->Vertices(), mesh->Triangles(s));
        _treeMesh = mesh;
        _treeVersion = mesh->Version();
    }
    return mesh;
}

void Paintable::AddTexture(PaintableTexture& texture) {
    RemoveTexture(texture);
    _textures.emplace_back(&texture);
    // Sorting puts textures of the same material side by side, which lets Stamp reuse one tree
    // query for them; the stable sort keeps their order of adding. RemoveTexture has already
    // dropped dead entries, so the comparison sees live ones.
    std::stable_sort(_textures.begin(), _textures.end(), [](const auto& a, const auto& b) {
        return a && b && a->MaterialIndex() < b->MaterialIndex();
    });
}

void Paintable::RemoveTexture(const PaintableTexture& texture) {
    std::erase_if(_textures, [&](const Ref<PaintableTexture>& t) { return !t || t.get() == &texture; });
}

int Paintable::Stamp(const PaintBrush& brush, const vec3& centre, float pressure, TexelStamper& stamper) {
    if (!_activated || _textures.empty()) return 0;
    const Mesh* mesh = _CurrentMesh();
    if (!mesh || mesh->SubMeshCount() == 0) return 0;
    const mat4 model = transform().localToWorldMatrix();
    const mat4 toLocal = glm::inverse(model);
    // The sphere's box carried into the mesh's space, a little larger so
    // rounding never drops a triangle the sphere touches.
    Bounds local{vec3(1e30f), vec3(-1e30f)};
    // The bits of corner choose the signs: 5 is binary 101 and gives (+r, -r, +r). All eight are
    // needed because a rotated or scaled object can make any of them the extreme one in mesh
    // space.
    for (int corner = 0; corner < 8; ++corner) {
        const vec3 offset((corner & 1 ? 1.0f : -1.0f) * brush.radius,
                          (corner & 2 ? 1.0f : -1.0f) * brush.radius,
                          (corner & 4 ? 1.0f : -1.0f) * brush.radius);
        const vec3 p = vec3(toLocal * vec4(centre + offset, 1.0f));
        local = {glm::min(local.min, p), glm::max(local.max, p)};
    }
    // The margin grows with the mesh as well as the brush: a local box of 0.2 per side and a mesh
    // diagonal of 2 give about 0.00022.
    const vec3 slack = 1e-4f * (local.Size() + vec3(glm::length(mesh->GetBounds().Size())) + vec3(1e-3f));
    local = {local.min - slack, local.max + slack};

    int changed = 0;
    int queriedSubMesh = -1;
    for (const Ref<PaintableTexture>& ref : _textures) {
        PaintableTexture* paintable = ref.get();
        Texture* texture = paintable ? paintable->texture() : nullptr;
        if (!texture) continue;
        // Slots past the last sub-mesh draw the last one again.
        const int subMesh = std::clamp(paintable->MaterialIndex(), 0, mesh->SubMeshCount() - 1);
        // Runs the query only when the sub-mesh changes. With 2 sub-meshes, materials 0, 1 and 2
        // map to 0, 1 and 1, so three textures need two queries.
        if (subMesh != queriedSubMesh) {
            _candidates.clear();
            _trees[static_cast<std::size_t>(subMesh)].Query(local, _candidates);
            queriedSubMesh = subMesh;
        }
        if (_candidates.empty()) continue;
        const PaintSurface surface{mesh->Vertices(), mesh->Uv0(), mesh->Triangles(subMesh)};
        const StampResult result = stamper.Stamp(surface, model, _candidates, brush, centre, pressure,
                                                 *texture, paintable->CountThreshold());
        // The stamper reports how many texels crossed the threshold as a difference, so the count
        // stays current without rescanning the texture.
        paintable->AddToCount(result.countedDelta);
        if (!result.changed.empty()) ++changed;
    }
    return changed;
}

}  // namespace wb
