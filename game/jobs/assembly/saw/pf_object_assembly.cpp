/*
 * Measures an object's mesh, pulses its colour and carries a guide line at a wanted distance from
 * its +x end. OnCreate caches the renderer and the mesh bounds and adopts a guide line already
 * among the children. The bounds are stored unscaled and multiplied by the local scale when read,
 * so a new scale counts at once but a changed mesh needs RecalculateMeshSize. A flag remembers
 * where the guide line came from, which decides how HideGuideLine disposes of it.
 */
#include "game/jobs/assembly/saw/pf_object_assembly.h"

#include "engine/core/world.h"
#include "engine/paint/make_paintable.h"
#include "engine/render/material.h"
#include "engine/render/renderable_mesh.h"
#include "engine/tween/tween_system.h"
#include "game/frame/my_helper.h"
#include "game/frame/tag_name.h"
#include "game/ui/pf_guide_line.h"
#include "game/ui/pool_access.h"

namespace wb {

void PfObjectAssembly::OnCreate() {
    MeshRenderer* renderer = gameObject().GetComponent<MeshRenderer>();
    _renderer = Ref<MeshRenderer>(renderer);
    // Without a renderer the measures stay zero and no child guide line is adopted.
    if (!renderer) return;
    if (!_isIngredient)
        if (Material* material = renderer->material()) material->color = _colorFrom;
    RecalculateMeshSize();
    _FindGuideLine();
}

void PfObjectAssembly::_FindGuideLine() {
    GameObject& own = gameObject();
    for (std::size_t i = 0; i < own.childCount(); ++i)
        if (auto* line = own.child(i).GetComponent<PfGuideLine>()) {
            _guildeLine = Ref<PfGuideLine>(line);
            // A line found among the children does not belong to the pool, so HideGuideLine must
            // destroy it instead of returning it.
            _guideLineFromPool = false;
            return;
        }
}

void PfObjectAssembly::_RecalculateMeshBounds(vec3& meshMin, vec3& meshMax, vec3& meshSize) const {
    meshMin = meshMax = meshSize = vec3(0.0f);
    // A root keeps zero bounds, so its length, height and depth all read as 0.
    if (_isRoot) return;
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    MyHelper::CalculateMeshBounds(filter ? filter->sharedMesh().get() : nullptr, meshMin, meshMax, meshSize);
}

void PfObjectAssembly::RecalculateMeshSize() {
    _RecalculateMeshBounds(_meshBoundMin, _meshBoundMax, _meshSize);
}

float PfObjectAssembly::GetMeshLength() const {
    // A mesh 1.5 wide at an x scale of 2 measures 3. Scales of parent objects are not included.
    return _meshSize.x * transform().localScale().x;
}
float PfObjectAssembly::GetMeshHeight() const {
    return _meshSize.y * transform().localScale().y;
}
float PfObjectAssembly::GetMeshDepth() const {
    return _meshSize.z * transform().localScale().z;
}

bool PfObjectAssembly::SetPaintableWithAnyColor() {
    // The tag is set only after this succeeds, so an object that could not be made paintable is
    // not marked for input.
    if (!MakeObjectPaintable(gameObject())) return false;
    gameObject().SetTag(std::string(TagName::TagColliderForInputDetect));
    return true;
}

bool PfObjectAssembly::HasValidMesh() const {
    int thin = 0;
    for (float size : {GetMeshLength(), GetMeshHeight(), GetMeshDepth()})
        if (size <= 0.01f) ++thin;
    // One thin side is allowed, as in a flat sheet: sizes 2, 0.5 and 0 pass, while 2, 0.005 and 0
    // fail.
    return thin <= 1;
}

void PfObjectAssembly::SetLengthLong() {
    vec3 scale = transform().localScale();
    scale.x *= 2;
    transform().SetLocalScale(scale);
    RecalculateMeshSize();
}

void PfObjectAssembly::ShowHighlightEffect() {
    MeshRenderer* renderer = _renderer.get();
    TweenSystem* tweens = world().GetService<TweenSystem>();
    if (!renderer || !tweens) return;
    Material* material = renderer->material();
    if (!material) return;
    // The tween is given just an end colour and reads its present one through the getter, so the
    // colour is put back first; a restarted pulse would otherwise begin from a half-blended shade.
    material->color = _colorFrom;
    const Ref<MeshRenderer> target(renderer);
    tweens
        ->DoColor(
            Ref<Object>(renderer),
            [target] {
                Material* m = target ? target->material() : nullptr;
                return m ? m->color : Color::White();
            },
            [target](Color c) {
                if (Material* m = target ? target->material() : nullptr) m->color = c;
            },
            _colorTo, 0.5f)
        .SetLoops(-1, LoopType::Yoyo);
}

void PfObjectAssembly::StopHighlightEffect() {
    // The renderer is the object the pulse was bound to, so it serves as the key for ending it.
    // The colour stays wherever the pulse had brought it.
    if (MeshRenderer* renderer = _renderer.get())
        if (TweenSystem* tweens = world().GetService<TweenSystem>()) tweens->Kill(*renderer);
}

vec3 PfObjectAssembly::_GetGuideLineLocalPosition(float sawingLength) const {
    const float sx = transform().localScale().x;
    // The wanted length is in scaled units but the line is placed in unscaled local ones, hence
    // the division. With a +x bound of 0.5, a scale of 2 and a length of 1, the line sits at 0.5 -
    // 0.5 = 0.
    return vec3(_meshBoundMax.x - (sx != 0 ? sawingLength / sx : 0.0f), _meshBoundMax.y, 0.0f);
}

void PfObjectAssembly::ShowGuideLineAt(float length) {
    if (!_guildeLine) {
        ObjectPoolManager* pool = GameObjectPool();
        PfGuideLine* line = pool ? pool->PopupGuideLine<PfGuideLine>(&gameObject()) : nullptr;
        if (!line) return;
        _guildeLine = Ref<PfGuideLine>(line);
        _guideLineFromPool = true;
    }
    Transform& t = _guildeLine->transform();
    t.SetLocalPosition(_GetGuideLineLocalPosition(length));
    // This is the identity rotation, w first, so the line does not take on the board's tilt.
    t.SetRotation(quat(1, 0, 0, 0));
    const vec3 s = transform().localScale();
    // The inverse scale cancels the board's stretching: at an x scale of 2 the line gets 0.5 and
    // keeps its own width. A zero scale has no inverse, so 1 is used.
    t.SetLocalScale(vec3(s.x != 0 ? 1 / s.x : 1, s.y != 0 ? 1 / s.y : 1, s.z != 0 ? 1 / s.z : 1));
}

void PfObjectAssembly::HideGuideLine() {
    PfGuideLine* line = _guildeLine.get();
    // Clearing the reference first makes a second call do nothing, so a line cannot be returned or
    // destroyed twice.
    _guildeLine.reset();
    if (!line) return;
    if (_guideLineFromPool)
        ReturnToGamePool(PrefabKind::PfGuideLine, *line);
    else
        world().Destroy(line->gameObject());
    _guideLineFromPool = false;
}

bool PfObjectAssembly::GuideLinePosition(vec3& out) const {
    const PfGuideLine* line = _guildeLine.get();
    // On false, out is left untouched, so callers must check the result before using it.
    if (!line) return false;
    out = line->transform().position();
    return true;
}

}  // namespace wb
