#pragma once

namespace wb {

class ComponentRegistry;

// Makes MeshFilter, MeshRenderer, DirectionalLight, AmbientLight,
// LineRenderer, ParticleSystem, SpriteRenderer and TextMesh3D known to
// templates.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace wb
