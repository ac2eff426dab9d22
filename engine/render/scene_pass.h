#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/effect_geometry.h"
#include "engine/render/gpu_cache.h"

namespace wb {

class Camera;
class CaptionFont;
class GameObject;
class Material;
class Texture;
class World;
struct RenderStats;

namespace gl {
struct RenderGpu;
}

// One camera's view of the world: collects what is visible, then draws the
// opaque surfaces near to far and everything blended far to near. Keeps its
// lists between frames so a steady scene allocates nothing.
class ScenePass {
public:
    struct Defaults {
        Color ambientSky;
        Color ambientGround;
        const CaptionFont* captionFont = nullptr;
    };

    // Draws into the bound target, which is cleared already.
    void Draw(World& world, const Camera& camera, gl::RenderGpu& gpu, const Defaults& defaults,
              RenderStats& stats);

private:
    struct MeshItem {
        const gl::MeshCache::Entry* gpu;
        int subMesh;
        const Material* material;
        mat4 model;
        float depth;
    };
    struct EffectRange {
        std::uint32_t first;
        std::uint32_t count;
        const Texture* texture;  // nullptr: the built-in one below
        std::uint32_t builtin;
        bool additive;
        float depth;
    };
    struct Sorted {
        float depth;
        bool mesh;
        std::size_t index;
    };

    void Begin(const Camera& camera);
    bool Shown(const GameObject& object) const;
    float DepthOf(const vec3& p) const { return glm::dot(p - _view.position, _view.forward); }
    void CollectMeshes(World& world, gl::RenderGpu& gpu, RenderStats& stats);
    void CollectEffects(World& world, gl::RenderGpu& gpu, const Defaults& defaults, RenderStats& stats);
    void SetLighting(World& world, gl::RenderGpu& gpu, const Defaults& defaults);
    void DrawMesh(const MeshItem& item, gl::RenderGpu& gpu, RenderStats& stats);
    void DrawBlended(gl::RenderGpu& gpu, RenderStats& stats);

    ViewBasis _view;
    mat4 _viewProjection{1.0f};
    std::uint32_t _cullingMask = ~0u;
    bool _mirroredView = false;
    std::vector<MeshItem> _opaque, _transparent;
    std::vector<EffectVertex> _effectVertices;
    std::vector<EffectRange> _effectRanges;
    std::vector<Sorted> _sorted;
};

}  // namespace wb
