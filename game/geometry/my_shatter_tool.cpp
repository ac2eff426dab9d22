/*
 * Cuts the object's hull by planes and turns the results into scene objects. Split checks its
 * preconditions, lets ShatterGeometry do the cutting, saves the body's motion, makes one copy of
 * the source for each further piece, fills them all through _BuildPiece and sets the velocities at
 * the end. The copies are made from the source, so the source itself receives its piece after
 * them.
 */
#include "game/geometry/my_shatter_tool.h"

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderable_mesh.h"
#include "game/geometry/shatter_split_listener.h"
#include "game/geometry/shatter_uv_mapper.h"

namespace wb {

namespace {

// Filled cut faces join the first sub-mesh, so the renderer's first
// material draws them; a sub-mesh of their own would have no material and
// stay invisible.
constexpr int kCutSubMesh = 0;

}  // namespace

void MyShatterTool::OnStart() {
    // A hull that is already set, such as one handed over by _BuildPiece, is not rebuilt from the
    // mesh.
    if (!_hull && (internalHullType == 0 || internalHullType == 1)) {
        const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
        if (filter && filter->sharedMesh()) _hull = Hull::FromMesh(*filter->sharedMesh(), kCutSubMesh);
    }
    CalculateCenter();
}

void MyShatterTool::CalculateCenter() {
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    _center = filter && filter->sharedMesh() ? filter->sharedMesh()->GetBounds().Center() : vec3(0.0f);
}

// The local centre is cached and transformed on each call, so the result follows the object; after
// a mesh change it needs CalculateCenter to be right again.
vec3 MyShatterTool::Center() const {
    return transform().TransformPoint(_center);
}

std::vector<GameObject*> MyShatterTool::Split(std::span<const ShatterPlane> planes) {
    std::vector<GameObject*> pieces;
    if (planes.empty() || !_hull || _hull->IsEmpty()) return pieces;
    GameObject& source = gameObject();
    const ShatterUvMapper* uvMapper = source.GetComponent<ShatterUvMapper>();
    if (!uvMapper) {
        world().log().Warning("MyShatterTool on '" + source.name() +
                              "': the UV mapper for cut faces is missing, so it is not split");
        return pieces;
    }
    if (sendPreSplitMessage) _SendPreSplit(source, planes);

    Transform& t = transform();
    // The planes are in world space while the hull is built from the local mesh, so the cut needs
    // the object's placement.
    const ShatterGeometry::Placement placement{t.localToWorldMatrix(), t.rotation(), t.localScale()};
    std::vector<ShatterGeometry::Piece> split =
        ShatterGeometry::SplitPieces(*_hull, planes, placement, fillCut, &uvMapper->mapper());
    // No mesh has been replaced yet, so the object keeps its mesh and body here. Listeners may
    // have had PreSplit without a PostSplit to follow.
    if (split.empty()) return pieces;

    SourceMotion motion;
    // Read before the shapes change, because new shapes can move the centre of mass that
    // PointVelocity measures from.
    if (const Rigidbody* body = source.GetComponent<Rigidbody>()) {
        motion.hasBody = true;
        motion.mass = body->mass();
        motion.velocity = body->velocity();
        motion.angularVelocity = body->angularVelocity();
        motion.worldCenterOfMass = body->worldCenterOfMass();
    }
    const vec3 localPosition = t.localPosition();
    const quat localRotation = t.localRotation();
    const vec3 localScale = t.localScale();
    // Copies must not share the mesh being replaced.
    if (MeshFilter* filter = source.GetComponent<MeshFilter>()) filter->SetSharedMesh(nullptr);
    if (MeshCollider* collider = source.GetComponent<MeshCollider>()) collider->SetSharedMesh(nullptr);

    pieces.resize(split.size(), nullptr);
    // Slot 0 is reserved for the source, so pieces keeps the order of split: three pieces need two
    // copies.
    for (std::size_t i = 1; i < split.size(); ++i) {
        GameObject& copy = world().Instantiate(source, source.parent());
        Transform& ct = copy.transform();
        ct.SetLocalPosition(localPosition);
        ct.SetLocalRotation(localRotation);
        ct.SetLocalScale(localScale);
        _BuildPiece(copy, split[i], motion);
        pieces[i] = &copy;
    }
    // Last, so every copy above took its share of the unsplit mass.
    _BuildPiece(source, split[0], motion);
    pieces[0] = &source;

    // Each piece moves as the source body's material did at the piece's own
    // centre of mass, which the physics knows once it has the new shapes.
    if (motion.hasBody) {
        if (PhysicsWorld* physics = PhysicsWorld::Of(world())) physics->SyncTransforms();
        for (GameObject* piece : pieces) {
            Rigidbody* body = piece->GetComponent<Rigidbody>();
            if (!body || body->isKinematic()) continue;
            // Adds the spin's share at the piece's centre. With velocity (1,0,0), angular velocity
            // (0,0,2) and a centre 3 along x from the old one, the cross product is (0,6,0) and
            // the piece moves at (1,6,0).
            body->SetVelocity(motion.PointVelocity(body->worldCenterOfMass()));
            body->SetAngularVelocity(motion.angularVelocity);
        }
    }

    // Sent once meshes, masses and velocities are set. The listeners called are those on the
    // source, not those on the copies.
    if (sendPostSplitMessage) _SendPostSplit(source, pieces);
    return pieces;
}

// Moves the mesh and hull out of data, so an entry can be used for one piece only; massShare is
// still read afterwards. Components the piece lacks are skipped.
void MyShatterTool::_BuildPiece(GameObject& piece, ShatterGeometry::Piece& data, const SourceMotion& source) {
    auto mesh = std::make_shared<Mesh>(std::move(data.mesh));
    MyShatterTool* tool = piece.GetComponent<MyShatterTool>();
    if (tool) tool->SetHull(std::move(data.hull));
    if (MeshFilter* filter = piece.GetComponent<MeshFilter>()) filter->SetSharedMesh(mesh);
    Rigidbody* body = piece.GetComponent<Rigidbody>();
    if (MeshCollider* collider = piece.GetComponent<MeshCollider>()) {
        collider->SetSharedMesh(mesh);
        // A moving body collides as a convex shape.
        if (body && !body->isKinematic()) collider->SetConvex(true);
    }
    if (body && source.hasBody) body->SetMass(ShatterGeometry::PieceMass(source.mass, data.massShare));
    // Has to follow the filter's new mesh, since CalculateCenter reads the bounds from there.
    if (tool) tool->CalculateCenter();
}

void MyShatterTool::_SendPreSplit(GameObject& object, std::span<const ShatterPlane> planes) {
    for (ShatterSplitListener* listener : object.GetComponents<ShatterSplitListener>())
        listener->PreSplit(planes);
}

void MyShatterTool::_SendPostSplit(GameObject& object, std::span<GameObject* const> pieces) {
    for (ShatterSplitListener* listener : object.GetComponents<ShatterSplitListener>())
        listener->PostSplit(pieces);
}

}  // namespace wb
