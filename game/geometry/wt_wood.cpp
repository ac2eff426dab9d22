/*
 * Keeps the bar's displayed mesh in step with its profile and sends severed pieces flying.
 * OnCreate sets up the profile and the first mesh; after that each accepted CutContour changes the
 * profile and runs Create3D, which refills the one shared mesh and throws off what contour_DEL
 * lists. CloneWoodturnedObject copies the display child, so Create3D must have run before it.
 */
#include "game/geometry/wt_wood.h"

#include "engine/core/world.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderable_mesh.h"
#include "game/archive/random_generator.h"
#include "game/geometry/pf_object_woodturned.h"

namespace wb {

namespace {

constexpr float kBodyMass = 100.0f;

// The lathe motor is set up but stays off: the bar's spin comes from its
// rotation component.
JointMotor LatheMotor() {
    JointMotor motor;
    motor.force = 100.0f;
    motor.targetVelocity = 300.0f;
    return motor;
}

}  // namespace

void WTWood::OnCreate() {
    // The profile takes _barSize and _planeType as they stand here; later changes to the fields do
    // not reach it. The reset must precede GetAllContour, which reads the rectangle it lays down.
    _profile = WTWoodProfile(_barSize, _planeType);
    ContourWoodReset();
    GetAllContour();
    Create3D();
}

bool WTWood::CutContour(std::vector<vec2>& contour_cut) {
    // A refused cut leaves the bar's local contour and mesh as they were, though contour_cut may
    // already be altered.
    if (!_profile.CutContour(contour_cut, transform().position())) return false;
    Create3D();
    return true;
}

void WTWood::Create3D() {
    if (!_mesh) _CreateDisplayObject();
    _profile.BuildMesh(*_mesh);
    // The list is not emptied here but by a later cut, so an extra call in between throws the same
    // pieces again.
    for (const std::vector<vec2>& piece : _profile.contour_DEL) _ThrowOff(piece);
}

void WTWood::_CreateDisplayObject() {
    GameObject& bar = gameObject();
    // Counting down keeps the remaining indexes valid even if a destroyed child leaves the list at
    // once.
    for (std::size_t i = bar.childCount(); i-- > 0;) world().Destroy(bar.child(i));
    GameObject& child = world().CreateObject("ObjectCut", &bar);
    child.transform().SetLocalPosition(vec3(0.0f));
    child.transform().SetLocalRotation(quat(1.0f, 0.0f, 0.0f, 0.0f));
    child.transform().SetLocalScale(vec3(1.0f));
    _child_object = Ref<GameObject>(&child);

    _mesh = std::make_shared<Mesh>();
    child.AddComponent<MeshFilter>().SetSharedMesh(_mesh);
    child.AddComponent<MeshRenderer>().SetSharedMaterials({_matIn, _matOut});
    child.AddComponent<Rigidbody>().SetMass(kBodyMass);
    HingeJoint& hinge = child.AddComponent<HingeJoint>();
    hinge.SetMotor(LatheMotor());
    hinge.SetUseMotor(false);
}

void WTWood::_ThrowOff(const std::vector<vec2>& piece) {
    GameObject& object = world().CreateObject("ObjectCutOff");
    object.transform().SetPosition(transform().position());
    auto mesh = std::make_shared<Mesh>();
    object.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    object.AddComponent<MeshRenderer>().SetSharedMaterials({_matIn, _matOut});
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetMass(kBodyMass);
    RandomGenerator& random = RandomGenerator::Instance();
    const float r = random.GetRange(-0.5f, 0.0f);
    const float m = static_cast<float>(random.GetRange(650, 700));
    // At r = -0.5 the push is 0.05 * m along y alone; at r = 0 it is 0.5 * m along z alone, which
    // for m = 700 and a mass of 100 means 3.5 units per second.
    body.AddForce(vec3(0.0f, -0.1f * r, r + 0.5f) * m, ForceMode::Impulse);
    getMesh3D(piece, *mesh);
    world().Destroy(object, kSeveredPieceLifetime);
}

PfObjectWoodturned* WTWood::CloneWoodturnedObject(GameObject* parent) {
    GameObject* source = _child_object.get();
    if (!source) return nullptr;
    GameObject& copy = world().Instantiate(*source);
    // Out of the simulation now, gone at the end of the frame.
    if (HingeJoint* hinge = copy.GetComponent<HingeJoint>()) {
        hinge->SetEnabled(false);
        world().Destroy(*hinge);
    }
    if (Rigidbody* body = copy.GetComponent<Rigidbody>()) {
        body->SetEnabled(false);
        world().Destroy(*body);
    }
    // The copy keeps its shape even if the bar is cut again.
    if (MeshFilter* filter = copy.GetComponent<MeshFilter>(); filter && filter->sharedMesh())
        filter->SetSharedMesh(std::make_shared<Mesh>(*filter->sharedMesh()));
    PfObjectWoodturned& woodturned = copy.AddComponent<PfObjectWoodturned>();
    if (parent) copy.SetParent(parent, true);
    // Set after parenting, so neither the copying nor the new parent decides where the piece ends
    // up.
    copy.transform().SetPositionAndRotation(source->transform().position(), source->transform().rotation());
    copy.SetActive(true);
    return &woodturned;
}

}  // namespace wb
