/*
 * Adds four component types to the registry; ShatterUvMapper is needed beside MyShatterTool, which
 * refuses to split an object that carries none.
 */
#include "game/geometry/geometry_components.h"

#include "engine/core/component_registry.h"
#include "game/geometry/my_shatter_tool.h"
#include "game/geometry/pf_object_woodturned.h"
#include "game/geometry/shatter_uv_mapper.h"
#include "game/geometry/wt_wood.h"

namespace wb {

void RegisterGeometryComponents(ComponentRegistry& registry) {
    registry.Add<MyShatterTool>();
    registry.Add<ShatterUvMapper>();
    registry.Add<WTWood>();
    registry.Add<PfObjectWoodturned>();
}

}  // namespace wb
