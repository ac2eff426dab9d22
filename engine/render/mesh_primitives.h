#pragma once

#include "engine/render/mesh.h"

namespace wb {

// Procedural meshes, centred on the origin with y up. Every one comes with
// texture coordinates, outward unit normals, tangents and bounds, in a single
// sub-mesh. The solids are closed once vertices on texture seams and hard
// edges (which are separate, as usual) are welded by position, and their
// triangles wind counter-clockwise seen from outside.
//
// Segment and ring counts below their minimum are raised to it; negative
// sizes count as their magnitude.

// Box with the given edge lengths; each face maps the whole texture.
Mesh MakeBox(const vec3& size = vec3(1.0f));

// Cylinder about the y axis. The side maps u around (starting at +x, growing
// towards -z) and v up; each cap is a disc in the middle of the texture.
Mesh MakeCylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);

// Cone about the y axis, base at -height/2 and tip at +height/2; mapped like
// the cylinder, with a vertex per segment at the tip for smooth side normals.
Mesh MakeCone(float radius = 0.5f, float height = 1.0f, int segments = 24);

// UV sphere: `rings` bands from pole to pole (at least 2), `segments` around (at least 3).
Mesh MakeSphere(float radius = 0.5f, int segments = 24, int rings = 16);

// Capsule about the y axis: total `height` (at least 2 * radius), with
// `rings` bands per half-sphere (at least 1).
Mesh MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);

// Torus about the y axis: `majorRadius` from the axis to the tube's centre,
// `minorRadius` of the tube; u runs around the axis, v around the tube.
Mesh MakeTorus(float majorRadius = 0.5f, float minorRadius = 0.2f, int segments = 32, int sides = 16);

// Flat rectangle in the xz plane facing +y, split into `subdivisions` squares per side.
Mesh MakePlane(float width = 1.0f, float depth = 1.0f, int subdivisions = 1);

}  // namespace wb
