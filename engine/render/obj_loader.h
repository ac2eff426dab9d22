#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/mesh.h"

namespace wb {

// Result of reading an OBJ file: the mesh, or an error naming the source and
// the line ("chair.obj:12: face index 40 is out of range").
struct ObjResult {
    Mesh mesh;
    std::string error;

    bool Ok() const { return error.empty(); }
};

// Reads plain OBJ text: `v` (optionally followed by r g b [a] vertex colours),
// `vt`, `vn` and `f` (v, v/vt, v//vn, v/vt/vn; negative indices count back
// from the latest entry). Polygons are split into fans around their first
// corner. Each `g` or `o` name is a sub-mesh, in order of first appearance;
// faces before any name go to a sub-mesh of their own. Other statements are
// skipped.
//
// Vertex i of the mesh is the i-th `v` line, unused ones included, so the
// file's vertex order is kept exactly. A position that faces use with more
// than one texture coordinate or normal gets extra copies after all the `v`
// vertices, in order of first use. Missing normals are computed; tangents
// always are.
ObjResult ParseObj(std::string_view text, std::string_view sourceName = "obj");
ObjResult LoadObj(const std::filesystem::path& path);

// Writes every vertex as one `v` (with colours when the mesh has them), `vt`
// and `vn` line, and each non-empty sub-mesh as a group "submesh<i>", so that
// ParseObj gives back the same vertices, channels and triangles. Tangents are
// not written (they are recomputed on reading).
std::string WriteObj(const Mesh& mesh);

}  // namespace wb
