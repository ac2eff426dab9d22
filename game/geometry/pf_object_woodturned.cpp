/*
 * Judges whether a turned piece is thick enough to use, and readies it for painting and input
 * picking.
 */
#include "game/geometry/pf_object_woodturned.h"

#include "engine/paint/make_paintable.h"
#include "engine/render/renderable_mesh.h"
#include "game/frame/my_helper.h"
#include "game/frame/tag_name.h"

namespace wb {

bool PfObjectWoodturned::HasValidMesh() const {
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    vec3 meshMin, meshMax, meshSize;
    MyHelper::CalculateMeshBounds(filter ? filter->sharedMesh().get() : nullptr, meshMin, meshMax, meshSize);
    int flat = 0;
    // A sheet of 0.8 x 0.01 x 0.5 has one flat axis and passes; a sliver of 0.8 x 0.01 x 0.01 has
    // two and fails.
    for (int axis = 0; axis < 3; ++axis)
        if (meshSize[axis] <= kMinimumExtent) ++flat;
    return flat < 2;
}

bool PfObjectWoodturned::SetPaintableWithAnyColor() {
    if (!MakeObjectPaintable(gameObject())) return false;
    gameObject().SetTag(std::string(TagName::TagColliderForInputDetect));
    return true;
}

}  // namespace wb
