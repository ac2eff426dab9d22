#include "game/geometry/pf_object_woodturned.h"

#include "engine/render/renderable_mesh.h"
#include "game/frame/my_helper.h"

namespace wb {

bool PfObjectWoodturned::HasValidMesh() const {
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    vec3 meshMin, meshMax, meshSize;
    MyHelper::CalculateMeshBounds(filter ? filter->sharedMesh().get() : nullptr, meshMin, meshMax, meshSize);
    int flat = 0;
    for (int axis = 0; axis < 3; ++axis)
        if (meshSize[axis] <= kMinimumExtent) ++flat;
    return flat < 2;
}

}  // namespace wb
