#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl_objects.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace wb::gl {

// GPU copies of meshes, rebuilt when a mesh's version changes and freed
// once the mesh is gone.
class MeshCache {
public:
    struct SubMesh {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };
    struct Entry {
        std::weak_ptr<const Mesh> source;
        std::uint64_t version = 0;
        VertexArray vao;
        Buffer vertices;
        Buffer indices;
        std::vector<SubMesh> subMeshes;
    };

    // The GPU copy of the mesh, uploaded now if it is new or changed.
    const Entry* Get(const std::shared_ptr<const Mesh>& mesh);
    // Frees copies whose mesh no longer exists.
    void Collect();
    std::size_t size() const { return _entries.size(); }
    int uploadsThisFrame = 0;

private:
    void Upload(const Mesh& mesh, Entry& entry);

    std::map<const Mesh*, Entry> _entries;
};

// GPU copies of CPU textures, keyed by address and told apart by uid;
// uploaded again when the version changes, freed after a while unused.
class TextureCache {
public:
    explicit TextureCache(int keepFrames = 120) : _keepFrames(keepFrames) {}

    GLuint Get(const Texture& texture, std::int64_t frame);
    void Collect(std::int64_t frame);
    std::size_t size() const { return _entries.size(); }
    int uploadsThisFrame = 0;
    // Of those, the ones that sent only a changed rectangle.
    int partialUploadsThisFrame = 0;

private:
    struct Entry {
        std::uint64_t uid = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        bool linear = true, repeat = false;
        std::int64_t lastUsed = 0;
        TextureName name;
    };
    int _keepFrames;
    std::unordered_map<const Texture*, Entry> _entries;
    std::vector<std::uint8_t> _staging;
};

// A small texture made from code (white, transparent, a soft disc).
TextureName MakeTexture(int width, int height, const std::uint8_t* rgba, bool linear);

}  // namespace wb::gl
