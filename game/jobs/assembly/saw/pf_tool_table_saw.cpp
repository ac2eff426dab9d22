/*
 * Turns the input handler's press and release callbacks into a cut, while the per-frame update
 * does the motion in between. A press lowers the arm and restarts the press timer; the update runs
 * that timer, eases the arm and slides the board while _flagMoveIngredient is set. A release
 * compares the timer with _minimumSawingtime and either splits the board or lets it slide on. Both
 * a cut and an uncut pass let go of the board before calling OnIngredientSawingFinished, so a
 * listener can install the next board from inside the call. InstallIngredient has to come before
 * StartMovingIngredient, which does nothing without a board.
 */
#include "game/jobs/assembly/saw/pf_tool_table_saw.h"

#include <algorithm>
#include <array>

#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/render/particle_system.h"
#include "game/audio/audio_manager.h"
#include "game/frame/define.h"
#include "game/frame/my_helper.h"
#include "game/geometry/my_shatter_tool.h"
#include "game/geometry/shatter_uv_mapper.h"
#include "game/jobs/assembly/saw/pf_object_assembly.h"
#include "game/jobs/framework/obstacle_rotation_by_offset.h"
#include "game/ui/effect_particles.h"
#include "game/ui/pf_ui_progress_complete.h"
#include "game/ui/pool_access.h"

namespace wb {

void PfToolTableSaw::Fields(FieldVisitor& v) {
    PfToolBase::Fields(v);
    v("_saw", _saw);
    v("_sawToothRotator", _sawToothRotator);
    v("_ingredientPosition", _ingredientPosition);
    v("_tSplitPoint", _tSplitPoint);
    v("_tSplitNormalDirection", _tSplitNormalDirection);
    v("_minimumSawingtime", _minimumSawingtime);
    v("_ingredientMoveSpeed", _ingredientMoveSpeed);
    v("_particleSaw", _particleSaw);
    v("_localRotationInitial", _localRotationInitial);
    v("_localRotationSaw", _localRotationSaw);
    v("_dampen", _dampen);
}

void PfToolTableSaw::_MyAwake() {
    // All or nothing: with one reference missing, no callbacks are hooked up and _wired stays
    // false.
    if (!_saw || !_sawToothRotator || !_ingredientPosition || !_tSplitPoint || !_tSplitNormalDirection ||
        !_particleSaw)
        return;
    _splitPoint = _tSplitPoint->position();
    const vec3 toNormal = _tSplitNormalDirection->position() - _splitPoint;
    // Markers at the same spot give no direction and normalizing zero would divide by zero, so the
    // default normal of -x stays. The board travels against the normal, which is then +x.
    if (glm::length(toNormal) > 0) _splitNormal = glm::normalize(toNormal);
    _ingredientMoveDirection = -_splitNormal;
    _currentRotation = QuatFromEuler(_localRotationInitial);
    InputHandlerBase* handler = InputHandler();
    if (!handler) return;
    const Ref<PfToolTableSaw> self(this);
    handler->OnMouseButtonDown = [self] {
        if (self) self->_OnMouseButtonDown();
    };
    handler->OnMouseButtonUp = [self] {
        if (self) self->_OnMouseButtonUp();
    };
    _wired = true;
}

Sequence PfToolTableSaw::MoveToInitialPosition() {
    co_return;
}

vec3 PfToolTableSaw::GetSplitPoint() const {
    const Transform* point = _tSplitPoint.get();
    return point ? point->position() : vec3(0.0f);
}

void PfToolTableSaw::_MyUpdate() {
    _MyUpdateSawStatus();
    _MyUpdateIngredientMoving();
}

void PfToolTableSaw::_MyUpdateSawStatus() {
    if (!_flagUpdate) return;
    const float dt = world().time().deltaTime;
    _elapsedSawing += dt;
    // Half of the needed time shows as half: 0.25 s of 0.5 s gives 0.5. A longer hold stays at 1.
    if (PfUIProgressComplete* progress = _uiProgressComplete.get())
        progress->SetProgressPosition(std::clamp(_elapsedSawing / _minimumSawingtime, 0.0f, 1.0f));
    const float k = std::clamp(MyHelper::DampenFactor(_dampen, dt), 0.0f, 1.0f);
    if (Transform* arm = _saw.get())
        arm->SetLocalRotation(glm::normalize(glm::slerp(arm->localRotation(), _currentRotation, k)));
    if (k >= 1) _flagUpdate = false;
}

void PfToolTableSaw::_MyUpdateIngredientMoving() {
    PfObjectAssembly* board = _currentWorkingIngredient.get();
    if (!_flagMoveIngredient || !board) return;
    const float d = _ingredientMoveSpeed * world().time().deltaTime;
    // The move direction has length 1, so this sum is the distance travelled: at speed 0.7 a frame
    // of 0.02 s adds 0.014. A press pauses it without resetting it; only InstallIngredient sets it
    // back to 0.
    _ingredientPassedLength += d;
    Transform& t = board->transform();
    t.SetPosition(t.position() + d * _ingredientMoveDirection);
    // One unit of slack beyond the board's own length: a board 3 long is let go once it has
    // travelled more than 4.
    if (_ingredientPassedLength > board->GetMeshLength() + 1) {
        _DropIngredient();
        // The listener is copied first, so it may replace OnIngredientSawingFinished while it
        // runs. Here nullptr stands for a board that was not cut.
        if (auto listener = OnIngredientSawingFinished) listener(nullptr);
    }
}

// Passing null simply clears the table. A new board lies still until StartMovingIngredient, with
// its travelled length back at 0.
void PfToolTableSaw::InstallIngredient(PfObjectAssembly* ingredient) {
    _currentWorkingIngredient = Ref<PfObjectAssembly>(ingredient);
    _flagMoveIngredient = false;
    _ingredientPassedLength = 0;
    if (!ingredient || !_ingredientPosition) return;
    // Steps back half the length along world x: a board 2 long with the marker at x = 5 is placed
    // at x = 4.
    const vec3 start = _ingredientPosition->position() - 0.5f * ingredient->GetMeshLength() * vec3(1, 0, 0);
    ingredient->transform().SetPosition(start);
    GameObject& board = ingredient->gameObject();
    // Added only when absent, so a board installed twice does not get a second set.
    // _SplitIngredient finds the shatter tool on the board and cannot cut without it.
    if (!board.GetComponent<ShatterUvMapper>()) board.AddComponent<ShatterUvMapper>();
    if (!board.GetComponent<MyShatterTool>()) board.AddComponent<MyShatterTool>();
}

void PfToolTableSaw::StartMovingIngredient() {
    if (_currentWorkingIngredient) _flagMoveIngredient = true;
}

void PfToolTableSaw::_DropIngredient() {
    _currentWorkingIngredient.reset();
    _flagMoveIngredient = false;
}

void PfToolTableSaw::_OnMouseButtonDown() {
    // Between boards (after a cut or a pass) the saw waits for the next one.
    if (!_currentWorkingIngredient) return;
    _pressed = true;
    StartSawing();
    // Each press is timed from zero; short presses do not add up to a cut.
    _elapsedSawing = 0;
    _flagMoveIngredient = false;
    if (ObjectPoolManager* pool = GameObjectPool()) {
        if (auto* progress = pool->PopupUIProgressComplete<PfUIProgressComplete>(&gameObject())) {
            _uiProgressComplete = Ref<PfUIProgressComplete>(progress);
            const Pointer* pointer = world().GetService<Pointer>();
            progress->SetPosition(pointer ? pointer->position() : vec2(0.0f));
            progress->SetProgressPosition(0);
        }
    }
}

void PfToolTableSaw::StartSawing() {
    if (AudioManager* audio = GameAudio()) audio->PlayLoopSfxSaw(transform().position());
    if (ObstacleRotationByOffset* spin = _sawToothRotator.get()) spin->StartRotation();
    if (const PfObjectAssembly* board = _currentWorkingIngredient.get()) {
        const vec3 offset = board->transform().position() - _splitPoint;
        // Sawdust shows only where the board reaches the blade, measured in x and y with depth
        // left out. For a board 2 long, an offset of 0.8 plays the particles and 1.2 does not.
        if (glm::length(vec2(offset.x, offset.y)) < 0.5f * board->GetMeshLength())
            PlayParticles(_particleSaw.get());
    }
    _currentRotation = QuatFromEuler(_localRotationSaw);
    _flagUpdate = true;
    _flagMoveIngredient = false;
}

// Only sets the raised rotation as the new target; _MyUpdateSawStatus swings the arm back over the
// following frames.
void PfToolTableSaw::StopSawing() {
    if (AudioManager* audio = GameAudio()) audio->StopLoopSfxSaw();
    if (ObstacleRotationByOffset* spin = _sawToothRotator.get()) spin->StopRotation();
    StopParticles(_particleSaw.get());
    _currentRotation = QuatFromEuler(_localRotationInitial);
    _flagUpdate = true;
}

void PfToolTableSaw::_FinishProgress(bool bShowCompleteEffect) {
    PfUIProgressComplete* progress = _uiProgressComplete.get();
    // Cleared before the popup is dismissed, so the update no longer writes to it and a second
    // call finds nothing to do.
    _uiProgressComplete.reset();
    if (!progress) return;
    if (bShowCompleteEffect) progress->HideProgressComplete(Define::TimeProgressCompleteFadeout);
    progress->DestroyProgressComplete(bShowCompleteEffect);
}

void PfToolTableSaw::_OnMouseButtonUp() {
    // Comes before the checks, so the blade rises and the sound stops whichever way the release
    // ends.
    StopSawing();
    // Copied and cleared up front, so no return below leaves a stale press behind.
    const bool pressed = _pressed;
    _pressed = false;
    const InputHandlerBase* handler = InputHandler();
    // Made unusable (the job ended) or a release whose press the saw never
    // took: the blade goes up and nothing is cut.
    if (!handler || !handler->GetEnabled() || !pressed) {
        _FinishProgress(false);
        return;
    }
    // With a minimum of 0.5 s, a hold of 0.6 s tries the split while 0.4 s goes straight to the
    // end, where the board moves on.
    if (_elapsedSawing >= _minimumSawingtime) {
        const std::vector<GameObject*> pieces = _SplitIngredient();
        // The second piece is the one handed on as cut off. A split that yields fewer pieces falls
        // through and is treated like a press that was too short.
        if (pieces.size() >= 2 && pieces[1]) {
            GameObject& cut = *pieces[1];
            PfObjectAssembly* sliced = cut.GetComponent<PfObjectAssembly>();
            if (!sliced) sliced = &cut.AddComponent<PfObjectAssembly>();
            sliced->RecalculateMeshSize();
            _FinishProgress(true);
            _DropIngredient();
            _CoroutineHandleSawingComplete(sliced);
            return;
        }
    }
    // Undoes the stop made by the press, provided the board still exists.
    _flagMoveIngredient = static_cast<bool>(_currentWorkingIngredient);
    _FinishProgress(false);
}

std::vector<GameObject*> PfToolTableSaw::_SplitIngredient() {
    PfObjectAssembly* board = _currentWorkingIngredient.get();
    MyShatterTool* shatter = board ? board->gameObject().GetComponent<MyShatterTool>() : nullptr;
    if (!shatter) return {};
    // Uses the point and normal stored in _MyAwake, so moving the markers later does not move the
    // cut.
    const std::array<ShatterPlane, 1> planes{ShatterPlane::FromPointNormal(_splitPoint, _splitNormal)};
    return shatter->Split(planes);
}

// Runs to its end within the release that made the cut, despite its name.
void PfToolTableSaw::_CoroutineHandleSawingComplete(PfObjectAssembly* sliced) {
    if (!sliced) return;
    const Ref<PfObjectAssembly> piece(sliced);
    MyHelper::ChangeMeshPivot(&sliced->gameObject(), vec3(0.0f));
    // Checked again after the pivot change so the listener is never called with a piece that has
    // gone. The size is then measured anew on the changed mesh.
    if (!piece) return;
    piece->RecalculateMeshSize();
    if (auto listener = OnIngredientSawingFinished) listener(piece.get());
}

}  // namespace wb
