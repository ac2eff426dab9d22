#pragma once

#include <span>

#include "engine/deform/modifier.h"

namespace wb {

// Base of the game's own modifiers: a mapping of one vertex at a time.
//
//   class Dent : public VertexModifier {
//       vec3 Map(int i, const vec3& p) const override { ... BasePosition(i) ... }
//   };
//
// Map receives vertex i's position as the modifiers before this one left it
// and returns where it goes; both are in this modifier's space (the mesh's
// space while gizmo and offset are untouched).
class VertexModifier : public Modifier {
protected:
    virtual vec3 Map(int index, const vec3& current) const = 0;

    // Vertex i before any modifier, in this modifier's space. Valid while Map
    // runs; (0, 0, 0) for an index out of range.
    vec3 BasePosition(int index) const;
    // Vertices of the mesh being deformed; 0 outside Map.
    int VertexCount() const { return static_cast<int>(_base.size()); }

private:
    void Deform(std::span<vec3> points, std::span<const vec3> base, const ModifierSpace& space) final;

    std::span<const vec3> _base;
    const ModifierSpace* _space = nullptr;
};

}  // namespace wb
