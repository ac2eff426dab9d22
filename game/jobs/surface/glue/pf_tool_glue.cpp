/*
 * Lays pooled glue blobs where the surface handler's ray meets a listed target, and keeps count of
 * them across presses. Pressing opens a progress bar and starts the targets' highlights, dragging
 * moves the bar, and lifting closes both. Each hit places a blob, starts its melting, recomputes
 * the completion, and then updates the bar and calls the job. Blobs already laid stay when the
 * finger is lifted, so the work can be done in several strokes.
 */
#include "game/jobs/surface/glue/pf_tool_glue.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/physics/collider.h"
#include "game/jobs/framework/input_handler_move_on_collider.h"
#include "game/jobs/surface/glue/pf_glue.h"
#include "game/ui/effect_highlight.h"
#include "game/ui/pf_ui_progress_complete.h"
#include "game/ui/pool_access.h"

namespace wb {

float GlueCompletion(std::size_t count, std::int32_t needed) {
    // Handled apart to avoid dividing by 0. Otherwise 35 blobs of 70 give 0.5, and 80 of 70 are
    // held at 1.
    if (needed <= 0) return count > 0 ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(count) / static_cast<float>(needed), 0.0f, 1.0f);
}

void PfToolGlue::Fields(FieldVisitor& v) {
    PfToolBase::Fields(v);
    v("_glueTargets", _glueTargets);
    v("_relativeGlueScale", _relativeGlueScale);
    v("_neededGlueCount", _neededGlueCount);
    _motion.Fields(v);
}

void PfToolGlue::_MyAwake() {
    if (_glueTargets.empty()) return;
    // One empty entry is enough to leave the whole tool unwired. The later code relies on this
    // when it uses the targets without a check.
    for (const Ref<Transform>& target : _glueTargets)
        if (!target) return;
    _effectTarget.clear();
    // Targets without a highlight effect are left out, so this list can be shorter than
    // _glueTargets and its indices don't match.
    for (const Ref<Transform>& target : _glueTargets)
        if (EffectHighlightBase* effect = target->gameObject().GetComponent<EffectHighlightBase>())
            _effectTarget.emplace_back(effect);
    _WireSurfaceHandler();
}

bool PfToolGlue::_IsGlueTarget(const Transform* target) const {
    if (!target) return false;
    return std::any_of(_glueTargets.begin(), _glueTargets.end(),
                       [&](const Ref<Transform>& t) { return t.get() == target; });
}

void PfToolGlue::_ShowHighlightEffect(bool bShow) {
    for (const Ref<EffectHighlightBase>& ref : _effectTarget) {
        EffectHighlightBase* effect = ref.get();
        if (!effect) continue;
        if (bShow)
            effect->StartHighlightEffect();
        else
            effect->StopHighlightEffect();
    }
}

void PfToolGlue::_OnCollisionHit(InputHandlerMoveOnCollider& handler, const vec3& hitPoint,
                                 const vec3& normal) {
    // The collider's own transform must be in the list; a hit on a child object of a target does
    // not count.
    const Collider* collider = handler.CurrentHit().collider.get();
    Transform* target = collider ? &collider->transform() : nullptr;
    if (!_IsGlueTarget(target)) return;
    ObjectPoolManager* pool = GameObjectPool();
    PfGlue* glue = pool ? pool->PopupGlue(&target->gameObject()) : nullptr;
    if (!glue) return;
    Transform& blob = glue->transform();
    blob.SetPosition(hitPoint);
    // Lying on the surface: the blob's up along the normal, so it melts flat onto it.
    if (glm::length(normal) > 1e-6f) blob.SetRotation(glm::rotation(vec3(0, 1, 0), glm::normalize(normal)));
    // The factor works on the scale the blob came with: 0.5 halves it.
    blob.SetLocalScale(blob.localScale() * _relativeGlueScale);
    glue->StartMelting();
    // The blob is added before the completion is computed, so it counts itself: the 70th of 70
    // gives exactly 1.
    _allGlues.emplace_back(glue);
    _currentCompletePercentage = GlueCompletion(_allGlues.size(), _neededGlueCount);
    // A press that began on the interface has no bar to move.
    if (PfUIProgressComplete* bar = _uiProgressComplete.get())
        bar->SetProgressPosition(_currentCompletePercentage);
    // Called last, so the job finds the blob, the count and the bar already up to date.
    if (OnGlueApplied)
        OnGlueApplied(&target->gameObject(), hitPoint, _currentCompletePercentage,
                      static_cast<std::int32_t>(_allGlues.size()));
}

void PfToolGlue::_OnMouseButtonDown() {
    if (ObjectPoolManager* pool = GameObjectPool()) {
        if (PfUIProgressComplete* bar = pool->PopupUIProgressComplete(nullptr)) {
            _uiProgressComplete = Ref<PfUIProgressComplete>(bar);
            const Pointer* pointer = world().GetService<Pointer>();
            bar->SetPosition(pointer ? pointer->position() : vec2(0.0f));
            bar->ShowProgressComplete();
            // The bar opens at the share laid in earlier presses: with 35 of 70 blobs down it
            // starts at 0.5.
            bar->SetProgressPosition(_currentCompletePercentage);
        }
    }
    _ShowHighlightEffect(true);
}

void PfToolGlue::_OnMouseDrag() {
    PfUIProgressComplete* bar = _uiProgressComplete.get();
    const Pointer* pointer = world().GetService<Pointer>();
    if (bar && pointer) bar->SetPosition(pointer->position());
}

void PfToolGlue::_OnMouseButtonUp() {
    // The bar is told whether the full count was reached, not whether this press added anything.
    if (PfUIProgressComplete* bar = _uiProgressComplete.get())
        bar->DestroyProgressComplete(_currentCompletePercentage >= 1.0f);
    // Dropping the Ref keeps later hits and drags from moving a bar that has been closed.
    _uiProgressComplete = {};
    _ShowHighlightEffect(false);
}

}  // namespace wb
