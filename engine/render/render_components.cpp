/*
 * Adds the renderer's component types to the given registry, one Add call per type; a further type
 * needs its header included and its own line here, and no state is kept between calls.
 */
#include "engine/render/render_components.h"

#include "engine/core/component_registry.h"
#include "engine/render/lights.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderable_mesh.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh_3d.h"

namespace wb {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Add<MeshFilter>();
    registry.Add<MeshRenderer>();
    registry.Add<DirectionalLight>();
    registry.Add<AmbientLight>();
    registry.Add<LineRenderer>();
    registry.Add<ParticleSystem>();
    registry.Add<SpriteRenderer>();
    registry.Add<TextMesh3D>();
}

}  // namespace wb
