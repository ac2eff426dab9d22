/*
 * Carves slabs off a block by switching between two modes. In MoveOnStartLine a drag slides the
 * chisel along the start line until it runs far enough in the cutting direction; the block under
 * the chisel is then split and the nearest piece becomes the slab. In MoveForChisel the handler's
 * progress from 0 to 1 bends that slab and is passed to OnPeeling; at 1 the slab is thrown off and
 * the first mode returns. Input only sets the two line factors, which _UpdatePosition turns into a
 * position. _remainedTarget holds the pieces that can still be cut.
 */
#include "game/jobs/shaping/chisel/pf_tool_chisel.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderable_mesh.h"
#include "engine/tween/tween_system.h"
#include "game/audio/audio_manager.h"
#include "game/frame/my_helper.h"
#include "game/geometry/my_shatter_tool.h"

namespace wb {
namespace {

// Share of the longer screen side that a drag must cover along the cut to begin one: about 131
// pixels of 1920.
constexpr float kSimilarDragShare = 0.068f;
constexpr float kThrowForce = 400.0f;
constexpr float kSlabDrag = 10.0f;
constexpr float kSlabLifeAfterThrow = 1.5f;

// Destroys the object after the delay unless it has gone already; run on
// the object itself, so the wait ends with it.
Sequence DestroyChiselSlabLater(Ref<GameObject> slab, float delay) {
    co_await WaitSeconds{delay};
    if (GameObject* object = slab.get()) object->world().Destroy(*object);
}

Sequence ClearChiselEffectLater(Ref<PfToolChisel> chisel, float delay, std::function<void()> clear) {
    co_await WaitSeconds{delay};
    if (chisel) clear();
}

}  // namespace

void PfToolChisel::Fields(FieldVisitor& v) {
    PfToolBase::Fields(v);
    v("_peelingTarget", _peelingTarget);
    v("_splitingPlanePoint1", _splitingPlanePoint1);
    v("_splitingPlanePoint2", _splitingPlanePoint2);
    v("_toolStartlineFrom", _toolStartlineFrom);
    v("_toolStartlineTo", _toolStartlineTo);
    v("_maxDragRatio", _maxDragRatio);
    v("_inputDragMode", _inputDragMode);
    v("_effectChisel", _effectChisel);
    v("_dampen", _dampen);
}

// Measures the mesh alone, so the object's scale does not count; slabs and the original block are
// measured alike, which keeps their ratio meaningful. Without a mesh the size is zero.
vec3 PfToolChisel::_CalculateTargetSize(const DeformoRuntimeBend& target) {
    const MeshFilter* filter = target.gameObject().GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
    if (!mesh) return vec3(0.0f);
    vec3 low, high, size;
    MyHelper::CalculateMeshBounds(mesh, low, high, size);
    return size;
}

void PfToolChisel::_MyAwake() {
    DeformoRuntimeBend* target = _peelingTarget.get();
    if (!target) return;
    _originalTargetSize = _CalculateTargetSize(*target);
    _remainedTarget.clear();
    // Listed before the checks below, so Cleanup destroys the block even when the tool is left
    // unwired.
    _remainedTarget.emplace_back(Ref<DeformoRuntimeBend>(target), _originalTargetSize);
    auto* handler = gameObject().GetComponent<InputHandlerMoveByDirection>();
    if (!target->gameObject().GetComponent<Collider>() ||
        !target->gameObject().GetComponent<MyShatterTool>() || !_splitingPlanePoint1 ||
        !_splitingPlanePoint2 || !_toolStartlineFrom || !_toolStartlineTo || !handler)
        return;
    _inputHandlerMoveByDirection = Ref<InputHandlerMoveByDirection>(handler);
    const Ref<PfToolChisel> self(this);
    handler->OnMouseButtonDown = [self] {
        if (self) self->_OnMouseButtonDown();
    };
    handler->OnMouseDrag = [self] {
        if (self) self->_OnMouseDrag();
    };
    handler->OnMouseButtonUp = [self] {
        if (self) self->_OnMouseButtonUp();
    };
    handler->OnInputMoving = [self](float p) {
        if (self) self->_OnInputMoving(p);
    };
    const vec2 screen = MyHelper::ScreenSize(world());
    // A drag of this many pixels carries the chisel over the whole start line.
    _maxDragDistance = _maxDragRatio * (_inputDragMode == DragMode::DragHorizontal ? screen.x : screen.y);
    _wired = true;
}

void PfToolChisel::_MyUpdate() {
    if (_wired && GetToolUsable()) _UpdatePosition(world().time().deltaTime);
}

void PfToolChisel::GetToolMoveRange(vec3& startlineFrom, vec3& startlineTo, vec3& chiselingDirectionFrom,
                                    vec3& chiselingDirectionTo) const {
    startlineFrom = _toolStartlineFrom ? _toolStartlineFrom->position() : vec3(0.0f);
    startlineTo = _toolStartlineTo ? _toolStartlineTo->position() : vec3(0.0f);
    const InputHandlerMoveByDirection* handler = _inputHandlerMoveByDirection.get();
    chiselingDirectionFrom = handler ? handler->PosFrom() : vec3(0.0f);
    chiselingDirectionTo = handler ? handler->PosTo() : vec3(0.0f);
}

void PfToolChisel::_UpdatePosition(float dt) {
    vec3 from, to, cutFrom, cutTo;
    GetToolMoveRange(from, to, cutFrom, cutTo);
    const vec3 b = glm::mix(from, to, _currentStartLineFactor);
    // The cutting vector is carried over to the present point of the start line, so cuts run
    // parallel wherever they begin.
    const vec3 e = b + (cutTo - cutFrom);
    const vec3 t = glm::mix(b, e, _currentChiselLineFactor);
    // A dt of 0 means no easing: k is 1 and the chisel jumps to its goal. MoveToInitialPosition
    // and the start of a cut rely on this.
    const float k = dt > 0 ? std::clamp(MyHelper::DampenFactor(_dampen, dt), 0.0f, 1.0f) : 1.0f;
    transform().SetPosition(glm::mix(transform().position(), t, k));
}

Sequence PfToolChisel::MoveToInitialPosition() {
    if (_wired) _UpdatePosition(0);
    co_return;
}

vec2 PfToolChisel::_Pointer() const {
    const Pointer* pointer = world().GetService<Pointer>();
    return pointer ? pointer->position() : vec2(0.0f);
}

float PfToolChisel::_CalculateNewBaseStartLinePosition(vec2 start, vec2 end) const {
    const float delta = _inputDragMode == DragMode::DragHorizontal ? end.x - start.x : end.y - start.y;
    const float distance = _maxDragDistance > 0 ? _maxDragDistance : 1.0f;
    // Works from the base kept by earlier drags plus the whole drag so far: base 0.25 and 100
    // pixels of a maximum 400 give 0.5.
    return std::clamp(_baseStartLine + delta / distance, 0.0f, 1.0f);
}

// Compares on the screen, where the finger moves, so the cutting direction is projected first.
// Without a camera or handler, or with a zero-length direction or drag, the answer is no.
bool PfToolChisel::_IsInputSimilarToChiselDirection(vec2 start, vec2 end) const {
    const Camera* camera = MyHelper::GetCamera(world());
    const InputHandlerMoveByDirection* handler = _inputHandlerMoveByDirection.get();
    if (!camera || !handler) return false;
    const vec2 f = vec2(camera->WorldToScreenPoint(handler->PosTo())) -
                   vec2(camera->WorldToScreenPoint(handler->PosFrom()));
    const vec2 d = end - start;
    const float fl = glm::length(f), dl = glm::length(d);
    if (!(fl > 0) || !(dl > 0)) return false;
    const float cosine = glm::dot(f, d) / (fl * dl);
    if (!(cosine > 0)) return false;
    const vec2 screen = MyHelper::ScreenSize(world());
    // dl * cosine is the part of the drag that runs along the cut. On a 1920 screen, 200 pixels at
    // 60 degrees count as 100 and are too few, while 300 count as 150 and start the cut.
    return dl * cosine >= kSimilarDragShare * std::max(screen.x, screen.y);
}

void PfToolChisel::_OnMouseButtonDown() {
    _initialTouch = _previousTouch = _Pointer();
    _touched = true;
    // Lifting the finger does not leave MoveForChisel, so a press can find a cut still unfinished,
    // and the chips fly again.
    if (_moveMode == ChiselMoveMode::MoveForChisel)
        if (ParticleSystem* chips = _effectChisel.get()) chips->Play();
}

void PfToolChisel::_OnMouseDrag() {
    // _touched is cleared when a cut ends, so the same press cannot start another; the finger has
    // to come down anew.
    if (!_touched || _moveMode != ChiselMoveMode::MoveOnStartLine) return;
    const vec2 pointer = _Pointer();
    _currentStartLineFactor = _CalculateNewBaseStartLinePosition(_initialTouch, pointer);
    if (!_IsInputSimilarToChiselDirection(_initialTouch, pointer)) return;
    // The chisel stands where the line is now before it looks for material.
    _UpdatePosition(0);
    DeformoRuntimeBend* target = _FindChiselObject();
    if (!target) {
        _ShowNoShatterObjectEffect();
        return;
    }
    // The pieces take the old block's place in _remainedTarget, so target is chosen again from
    // them and its old value must not be used further.
    const std::vector<DeformoRuntimeBend*> pieces = _SplitTarget(*target);
    // A split that failed takes nothing.
    if (pieces.empty()) return;
    target = _FindClosestChiselTarget(pieces);
    if (!target) return;
    const vec3 size = _CalculateTargetSize(*target);
    const int axis = _inputDragMode == DragMode::DragHorizontal ? 0 : 1;
    // Counted when the cut begins, not when it ends: a slab of 0.3 from a block of 3 adds 0.1. An
    // original size of zero adds nothing, which avoids the division.
    if (_originalTargetSize[axis] > 0) _targetPiecePercentage += size[axis] / _originalTargetSize[axis];
    _moveMode = ChiselMoveMode::MoveForChisel;
    // Comes after the mode change, because _OnInputMoving drops progress reported in the other
    // mode.
    if (InputHandlerMoveByDirection* handler = _inputHandlerMoveByDirection.get()) handler->RestartDrag();
    target->AddModifier();
    // Keeps the point reached on the line, so the next drag goes on from where this cut was made.
    _baseStartLine = _CalculateNewBaseStartLinePosition(_initialTouch, pointer);
    _currentChiselObject = Ref<DeformoRuntimeBend>(target);
}

void PfToolChisel::_OnMouseButtonUp() {
    _touched = false;
    if (ParticleSystem* chips = _effectChisel.get()) chips->Stop();
    // During a cut the finger moves along the cut, so its travel must not shift the base of the
    // start line.
    if (_moveMode == ChiselMoveMode::MoveOnStartLine)
        _baseStartLine = _CalculateNewBaseStartLinePosition(_initialTouch, _Pointer());
}

void PfToolChisel::_OnInputMoving(float p) {
    if (_moveMode != ChiselMoveMode::MoveForChisel) return;
    _currentChiselLineFactor = p;
    DeformoRuntimeBend* slab = _currentChiselObject.get();
    if (slab) slab->SetPercentage(p);
    // Calling a copy keeps the function alive if the listener replaces OnPeeling while running. It
    // is told before the reset below, so at p = 1 it still finds the chisel at the cut; the slab
    // is thrown off even if the listener switches the tool off.
    if (auto listener = OnPeeling) listener(_targetPiecePercentage, p);
    if (p < 1.0f) return;
    _currentChiselLineFactor = 0;
    _moveMode = ChiselMoveMode::MoveOnStartLine;
    _touched = false;
    if (slab) _ThrowOff(*slab);
    _currentChiselObject.reset();
}

void PfToolChisel::_ThrowOff(DeformoRuntimeBend& slab) {
    GameObject& object = slab.gameObject();
    // Made convex before the body is added, since moving bodies commonly cannot use a concave mesh
    // for collisions.
    if (MeshCollider* collider = object.GetComponent<MeshCollider>()) collider->SetConvex(true);
    Rigidbody* body = object.GetComponent<Rigidbody>();
    if (!body) body = &object.AddComponent<Rigidbody>();
    body->SetDrag(kSlabDrag);
    body->AddForce((transform().forward() + transform().up()) * kThrowForce, ForceMode::Force);
    // Detached so that the slab flies on its own and no longer follows the block's parent.
    object.transform().SetParent(nullptr, true);
    slab.StartSequence(DestroyChiselSlabLater(Ref<GameObject>(&object), kSlabLifeAfterThrow));
    // Off the list, the slab is neither found as material again nor destroyed by Cleanup; its own
    // sequence does that. Entries whose target has gone are dropped as well.
    std::erase_if(_remainedTarget,
                  [&](const auto& entry) { return entry.first.get() == &slab || !entry.first; });
}

// Casts ten rays down along the chisel's own up axis, spread evenly between its splitting points,
// and accepts the target as soon as one ray hits it. An object hit in its place does not count.
bool PfToolChisel::CanChisel(const DeformoRuntimeBend& target) const {
    PhysicsWorld* physics = world().GetService<PhysicsWorld>();
    if (!physics || !_splitingPlanePoint1 || !_splitingPlanePoint2) return false;
    // The outer tenths are left out: with the points at 0 and 1, rays fall from 0.1 to 0.9, about
    // 0.089 apart, so a block touched only at the very edge is not cut.
    const vec3 a = glm::mix(_splitingPlanePoint1->position(), _splitingPlanePoint2->position(), 0.1f);
    const vec3 z = glm::mix(_splitingPlanePoint1->position(), _splitingPlanePoint2->position(), 0.9f);
    const vec3 up = transform().up();
    const vec3 forward = transform().forward();
    for (int i = 0; i < 10; ++i) {
        // Starting one unit up and one forward lets the ray come down onto the material from
        // outside.
        const vec3 s = glm::mix(a, z, static_cast<float>(i) / 9.0f) + up + forward;
        RaycastHit hit;
        if (physics->Raycast(Ray{s, -up}, hit) && hit.collider &&
            &hit.collider->gameObject() == &target.gameObject())
            return true;
    }
    return false;
}

std::vector<DeformoRuntimeBend*> PfToolChisel::RemainedTargets() const {
    std::vector<DeformoRuntimeBend*> out;
    for (const auto& [target, size] : _remainedTarget)
        if (DeformoRuntimeBend* t = target.get()) out.push_back(t);
    return out;
}

// Takes the first match in list order, not the nearest; null means there is nothing under the
// chisel.
DeformoRuntimeBend* PfToolChisel::_FindChiselObject() const {
    for (const auto& [target, size] : _remainedTarget)
        if (DeformoRuntimeBend* t = target.get(); t && CanChisel(*t)) return t;
    return nullptr;
}

DeformoRuntimeBend* PfToolChisel::_FindClosestChiselTarget(
    const std::vector<DeformoRuntimeBend*>& pieces) const {
    DeformoRuntimeBend* best = nullptr;
    float bestDistance = 0;
    for (DeformoRuntimeBend* piece : pieces) {
        if (!piece) continue;
        const float d = glm::distance(piece->transform().position(), transform().position());
        // On equal distances the earlier piece stays; an empty list gives null.
        if (!best || d < bestDistance) {
            best = piece;
            bestDistance = d;
        }
    }
    return best;
}

// Needs both points set and apart, as normalising a zero vector gives no direction; _SplitTarget
// checks this before calling.
std::array<ShatterPlane, 2> PfToolChisel::_BuildCurrentSlicePlane() const {
    const vec3 p1 = _splitingPlanePoint1->position();
    const vec3 p2 = _splitingPlanePoint2->position();
    const vec3 n = glm::normalize(p2 - p1);
    // The first piece of the split lies in front of both: between the points.
    return {ShatterPlane::FromPointNormal(p1, n), ShatterPlane::FromPointNormal(p2, -n)};
}

// An empty result means no slab can be cut, and _remainedTarget is then unchanged. On success the
// target's entry gives way to one for each piece, measured anew.
std::vector<DeformoRuntimeBend*> PfToolChisel::_SplitTarget(DeformoRuntimeBend& target) {
    MyShatterTool* shatter = target.gameObject().GetComponent<MyShatterTool>();
    if (!shatter || !_splitingPlanePoint1 || !_splitingPlanePoint2 ||
        !(glm::distance(_splitingPlanePoint1->position(), _splitingPlanePoint2->position()) > 0))
        return {};
    const std::array<ShatterPlane, 2> planes = _BuildCurrentSlicePlane();
    const std::vector<GameObject*> split = shatter->Split(planes);
    if (split.empty()) return {};
    std::vector<DeformoRuntimeBend*> pieces;
    for (GameObject* piece : split) {
        DeformoRuntimeBend* bend = piece ? piece->GetComponent<DeformoRuntimeBend>() : nullptr;
        if (!bend) return {};
        pieces.push_back(bend);
    }
    std::erase_if(_remainedTarget,
                  [&](const auto& entry) { return entry.first.get() == &target || !entry.first; });
    for (DeformoRuntimeBend* piece : pieces)
        _remainedTarget.emplace_back(Ref<DeformoRuntimeBend>(piece), _CalculateTargetSize(*piece));
    return pieces;
}

void PfToolChisel::_ShowNoShatterObjectEffect() {
    // A drag over empty space asks for this again and again; the flag lets one sound and shake
    // finish before the next.
    if (_effectPending) return;
    _effectPending = true;
    if (AudioManager* audio = GameAudio()) audio->PlaySfxSmallError();
    TweenSystem* tweens = world().GetService<TweenSystem>();
    // Remembered so that the scale can be put back exactly after the punch, and repeated shakes do
    // not make it drift.
    const vec3 scale = transform().localScale();
    const Ref<PfToolChisel> self(this);
    const auto clear = [self] {
        if (self) self->_effectPending = false;
    };
    if (!tweens) {
        // Without tweens the pause is 0.6 s, the same as the 0.2 s punch and the 0.4 s wait after
        // it.
        StartSequence(ClearChiselEffectLater(self, 0.6f, clear));
        return;
    }
    tweens->DoPunchScale(transform(), vec3(0.3f), 0.2f, 10, 0.1f).OnComplete([self, scale, clear] {
        if (!self) return;
        self->transform().SetLocalScale(scale);
        self->StartSequence(ClearChiselEffectLater(self, 0.4f, clear));
    });
}

void PfToolChisel::Cleanup() {
    PfToolBase::Cleanup();
    // Only pieces still attached are left here; thrown slabs have been taken off the list and end
    // by themselves.
    for (const auto& [target, size] : _remainedTarget)
        if (DeformoRuntimeBend* t = target.get()) world().Destroy(t->gameObject());
    _remainedTarget.clear();
}

}  // namespace wb
