#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/shape_builder.h"
#include "engine/physics/rigidbody.h"

namespace wb::physics_detail {

class Simulation;
struct BodyProxy;
struct ColliderProxy;

// What a Bullet collision object stands for (its user pointer).
struct ObjectInfo {
    enum class Kind : std::uint8_t { Collider, Body } kind = Kind::Collider;
    ColliderProxy* collider = nullptr;  // Kind::Collider: a static or trigger collider on its own
    BodyProxy* body = nullptr;          // Kind::Body
};

// One registered collider.
struct ColliderProxy {
    Simulation* sim = nullptr;
    Ref<Collider> component;
    std::uint64_t id = 0;  // never reused; keys contact pairs
    ShapeKey key;          // what `built` was made from
    bool hasKey = false;
    std::unique_ptr<BuiltShape> built;  // null while the collider can make no shape
    bool placed = false;                // placed as `body` / `trigger` say
    BodyProxy* body = nullptr;          // the moving body it belongs to, if any
    bool trigger = false;               // as placed
    // Static solids and every trigger are objects of their own; solids of a
    // body are children of its compound.
    std::unique_ptr<btCollisionObject> object;
    ObjectInfo info;
    bool inWorld = false;
    Pose pose;  // object pose last taken over (standalone)
    bool poseValid = false;
    vec3 offsetScaled{0.0f};  // the collider centre through the object's scale
    int childIndex = -1;      // in the body's compound
    btTransform childTransform = btTransform::getIdentity();  // in the body's object frame
    std::size_t slot = 0;                                     // index in Simulation::_colliders

    Collider* get() const { return component.get(); }
    // Placement of the shape in the world, as last synced.
    btTransform WorldTransform() const;
};

// What a body's Bullet settings were made from.
struct BodySettings {
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    float dt = 0.0f;
    bool useGravity = true;
    bool kinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    friend bool operator==(const BodySettings&, const BodySettings&) = default;
};

// One registered rigidbody.
struct BodyProxy {
    Simulation* sim = nullptr;
    Ref<Rigidbody> component;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<ColliderProxy*> children;
    bool compoundDirty = true;
    bool inWorld = false;
    bool kinematicInWorld = false;
    BodySettings applied;
    bool settingsApplied = false;
    // The centre-of-mass frame (principal axes) in the object's frame.
    btTransform com = btTransform::getIdentity();
    btVector3 inertiaPerMass{0.4f, 0.4f, 0.4f};  // principal moments for a mass of 1
    vec3 pendingAngularAcceleration{0.0f};       // asked for before the inertia was known
    vec3 velocityBeforeStep{0.0f};               // for contact reports: how the bodies met
    Pose pose;                                   // object pose last taken over or written
    int depth = 0;                               // in the hierarchy, so parents are written first
    std::uint32_t generation = 0;                // bumped when the centre-of-mass frame changes
    ObjectInfo info;
    std::size_t slot = 0;

    Rigidbody* get() const { return component.get(); }
    btTransform ObjectTransform() const { return body->getWorldTransform() * com.inverse(); }
};

struct JointKey {
    BodyProxy* a = nullptr;
    BodyProxy* b = nullptr;
    std::uint32_t generationA = 0;
    std::uint32_t generationB = 0;
    vec3 anchor{0.0f};
    vec3 axis{0.0f};
    bool autoConnected = true;
    vec3 connectedAnchor{0.0f};
    bool enableCollision = false;
    friend bool operator==(const JointKey&, const JointKey&) = default;
};

// One registered hinge joint.
struct JointProxy {
    Simulation* sim = nullptr;
    Ref<HingeJoint> component;
    std::unique_ptr<btHingeConstraint> constraint;
    JointKey key;
    bool built = false;
    std::size_t slot = 0;

    HingeJoint* get() const { return component.get(); }
};

}  // namespace wb::physics_detail
