#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/split/hull.h"
#include "game/geometry/shatter_geometry.h"

namespace wb {

class GameObject;

// Splits its object's closed mesh by world planes. The object keeps the
// first piece; every further piece is a copy of the object (all its
// components, this tool included) under the same parent, with its own mesh
// on the mesh filter and mesh collider and its share of the body's mass.
// Every piece keeps its hull, so it can be split again.
//
// The object needs a MeshFilter and a ShatterUvMapper; a MeshCollider and a
// Rigidbody are taken care of when present.
class MyShatterTool final : public Component {
    WB_COMPONENT(MyShatterTool)

    void Fields(FieldVisitor& v) override {
        v("fillCut", fillCut);
        v("sendPreSplitMessage", sendPreSplitMessage);
        v("sendPostSplitMessage", sendPostSplitMessage);
        v("internalHullType", internalHullType);
    }

    // Close each piece at the cut with a filled face.
    bool fillCut = true;
    // Tell the object's ShatterSplitListener components before a split ...
    bool sendPreSplitMessage = false;
    // ... and after it, with the pieces.
    bool sendPostSplitMessage = false;
    // 0 and 1 build the hull from the shared mesh before the first frame
    // (both kinds are the same hull here); any other value builds none.
    std::int32_t internalHullType = 0;

    // The pieces in split order (the first is this object), or none when
    // there are no planes, no hull, an empty hull, no UV mapper (logged) or
    // nothing left after the cut. A plane that misses gives this object
    // alone, with a rebuilt mesh.
    std::vector<GameObject*> Split(std::span<const ShatterPlane> planes);

    // center := the centre of the shared mesh's bounds ((0, 0, 0) without one).
    void CalculateCenter();

    // The splittable form of the current mesh, or nullptr.
    const Hull* hull() const { return _hull ? &*_hull : nullptr; }
    void SetHull(Hull hull) { _hull = std::move(hull); }
    // Centre of the mesh bounds, local and in world space.
    const vec3& center() const { return _center; }
    vec3 Center() const;

protected:
    void OnStart() override;

private:
    // The source body as it was before the split, shared out to the pieces.
    struct SourceMotion {
        bool hasBody = false;
        float mass = 0.0f;
        vec3 velocity{0.0f};
        vec3 angularVelocity{0.0f};
        vec3 worldCenterOfMass{0.0f};

        vec3 PointVelocity(const vec3& worldPoint) const {
            return velocity + glm::cross(angularVelocity, worldPoint - worldCenterOfMass);
        }
    };

    static void _BuildPiece(GameObject& piece, ShatterGeometry::Piece& data, const SourceMotion& source);
    static void _SendPreSplit(GameObject& object, std::span<const ShatterPlane> planes);
    static void _SendPostSplit(GameObject& object, std::span<GameObject* const> pieces);

    std::optional<Hull> _hull;
    vec3 _center{0.0f};
};

}  // namespace wb
