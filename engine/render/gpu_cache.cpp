/*
 * Mirrors CPU meshes and textures into GL objects and re-sends them when they change. Each cache
 * finds its entry by the object's address, starts afresh when that address now holds another
 * object, then compares the stored version with the current one to decide on an upload. The
 * Collect methods are separate sweeps that drop entries, so GPU memory shrinks only if they are
 * called. All but the size lookups need a current GL context.
 */
#include "engine/render/gpu_cache.h"

#include <cstring>

namespace wb::gl {

namespace {

// Interleaved vertex: position, normal, uv, colour.
struct PackedVertex {
    // Copied straight into the vertex buffer: 12 floats, 48 bytes a vertex. The attribute pointers
    // in Upload take their offsets from these fields, so a change here must be matched there and
    // in the shaders' inputs.
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

// Acts on whatever is bound to GL_TEXTURE_2D, so bind first. The minifying filter has to be set:
// GL's default expects mipmaps, and only level 0 is ever uploaded here.
void SetTextureParameters(bool linear, bool repeat) {
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

// The returned pointer stays good until its entry is erased, by Collect or by a later Get for a
// new mesh at the same address; other insertions do not move map nodes.
const MeshCache::Entry* MeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh) return nullptr;
    auto it = _entries.find(mesh.get());
    // An expired source locks to null, which also differs from the mesh, so a dead entry is caught
    // here even if Collect has not run.
    if (it != _entries.end() && it->second.source.lock() != mesh) {
        // The address belongs to a new mesh now.
        _entries.erase(it);
        it = _entries.end();
    }
    if (it == _entries.end()) {
        it = _entries.emplace(mesh.get(), Entry{}).first;
        it->second.source = mesh;
        it->second.vao = NewVertexArray();
        it->second.vertices = NewBuffer();
        it->second.indices = NewBuffer();
        // The complement can never equal the version itself, so a new entry always falls into the
        // upload below, even for a mesh still at version 0.
        it->second.version = ~mesh->Version();
    }
    Entry& e = it->second;
    if (e.version != mesh->Version()) {
        Upload(*mesh, e);
        e.version = mesh->Version();
        ++uploadsThisFrame;
    }
    return &e;
}

void MeshCache::Upload(const Mesh& mesh, Entry& e) {
    const std::size_t n = mesh.VertexCount();
    const auto& positions = mesh.Vertices();
    std::vector<vec3> computedNormals;
    const std::vector<vec3>* normals = &mesh.Normals();
    if (normals->size() != n) {
        // The mesh is const and its version must not move, or it would look changed again; the
        // missing normals are therefore computed on a copy.
        Mesh copy = mesh;
        copy.RecalculateNormals();
        computedNormals = copy.Normals();
        normals = &computedNormals;
    }
    const auto& uvs = mesh.Uv0();
    const auto& colors = mesh.Colors();
    std::vector<PackedVertex> packed(n);
    for (std::size_t i = 0; i < n; ++i) {
        PackedVertex& v = packed[i];
        std::memcpy(v.position, &positions[i], sizeof v.position);
        const vec3 nrm = i < normals->size() ? (*normals)[i] : vec3(0, 1, 0);
        std::memcpy(v.normal, &nrm, sizeof v.normal);
        // A channel without one entry per vertex gets a neutral value: uv zero here, white below,
        // which leaves a multiplied colour unchanged.
        const vec2 uv = uvs.size() == n ? uvs[i] : vec2(0.0f);
        std::memcpy(v.uv, &uv, sizeof v.uv);
        const Color c = colors.size() == n ? colors[i] : Color::White();
        v.color[0] = c.r;
        v.color[1] = c.g;
        v.color[2] = c.b;
        v.color[3] = c.a;
    }
    std::vector<std::uint32_t> indices;
    e.subMeshes.clear();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& tris = mesh.Triangles(s);
        // Ranges count indices, not bytes. Lists of 6 and 3 indices give {0, 6} and {6, 3}; an
        // empty list still gets its slot, so positions match the mesh's sub-mesh numbers.
        e.subMeshes.push_back(
            {static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(tris.size())});
        indices.insert(indices.end(), tris.begin(), tris.end());
    }

    // Bound before the buffers because the vertex array records the element buffer binding and the
    // attribute setup that follow.
    glBindVertexArray(e.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, e.vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.empty() ? nullptr : packed.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indices.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.empty() ? nullptr : indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(0);
    // Each pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment, so e.vertices
    // must still be bound.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, color)));
    // Unbound so that a later element buffer binding cannot change this mesh's recorded state.
    glBindVertexArray(0);
}

void MeshCache::Collect() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        it = it->second.source.expired() ? _entries.erase(it) : std::next(it);
    }
}

// Leaves the texture bound to the active unit even when nothing is uploaded. A changed filter or
// wrap setting also counts as a change and sends the full image again.
GLuint TextureCache::Get(const Texture& texture, std::int64_t frame) {
    Entry& e = _entries[&texture];
    if (!e.name || e.uid != texture.uid()) {
        e = Entry{};
        e.name = NewTexture();
        e.uid = texture.uid();
        e.version = ~texture.version();
    }
    e.lastUsed = frame;
    glBindTexture(GL_TEXTURE_2D, e.name.id());
    if (e.version != texture.version() || e.linear != texture.linearFilter || e.repeat != texture.repeat) {
        const int w = texture.width(), h = texture.height();
        // A partial upload needs more than equal size: the GPU copy must be at exactly the version
        // PartialSince() names. An older copy would miss earlier changes outside the rectangle, so
        // it takes the full path.
        const bool sameSize = e.width > 0 && e.width == w && e.height == h;
        // Unpack alignment is global GL state. Left at 8 by someone else, a row of 3 pixels (12
        // bytes) would be read as 16.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (w <= 0 || h <= 0) {
            const std::uint8_t white[4] = {255, 255, 255, 255};
            // An image without pixels shows as one white texel. The entry still records the real w
            // and h, so the first proper image fails sameSize and gets new storage.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        } else if (sameSize && e.version == texture.PartialSince() && !texture.DirtyRect().empty() &&
                   e.linear == texture.linearFilter && e.repeat == texture.repeat) {
            // Painting: only the changed rectangle goes up.
            const Texture::Rect r = texture.DirtyRect();
            texture.CopyRect(r, _staging);
            // x1 and y1 are exclusive: x0 = 10 and x1 = 14 send 4 columns.
            glTexSubImage2D(GL_TEXTURE_2D, 0, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, GL_RGBA, GL_UNSIGNED_BYTE,
                            _staging.data());
            ++partialUploadsThisFrame;
        } else if (sameSize) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels().data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         texture.pixels().data());
        }
        SetTextureParameters(texture.linearFilter, texture.repeat);
        e.width = w;
        e.height = h;
        e.version = texture.version();
        e.linear = texture.linearFilter;
        e.repeat = texture.repeat;
        texture.AcknowledgeUpload();
        ++uploadsThisFrame;
    }
    return e.name.id();
}

// With the default of 120, a texture last used at frame 100 survives frame 220 and goes at 221.
// The key is never dereferenced, so the texture may already be gone.
void TextureCache::Collect(std::int64_t frame) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        it = frame - it->second.lastUsed > _keepFrames ? _entries.erase(it) : std::next(it);
    }
}

// The caller owns the result; no cache tracks it. rgba is read as width * height * 4 bytes, edges
// are clamped, and the new texture stays bound.
TextureName MakeTexture(int width, int height, const std::uint8_t* rgba, bool linear) {
    TextureName name = NewTexture();
    glBindTexture(GL_TEXTURE_2D, name.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    SetTextureParameters(linear, false);
    return name;
}

}  // namespace wb::gl
