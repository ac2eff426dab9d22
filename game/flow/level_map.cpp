/*
 * Plays a level's stages in order, driven by callbacks rather than by an update loop. PrepareLevel
 * has to run before StartLevel, because it installs the two callbacks through which a stage
 * reports back. Readying a stage leads to _OnStageReadyCompleted, which starts it; its end leads
 * to _OnStageCompleted, which readies the next stage or ends the level. Both reactions run as
 * sequences on this component and share _currentStageIndex and the global GameState. Stages, to-do
 * list and controller are held as Refs and tested at each use, since they can disappear while a
 * sequence waits.
 */
#include "game/flow/level_map.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/archive/saturating_int.h"
#include "game/audio/audio_manager.h"
#include "game/flow/level_outcome_listener.h"
#include "game/flow/stage_base.h"
#include "game/flow/virtual_cam_free_look_handler.h"
#include "game/frame/afx_global.h"
#include "game/frame/game_state.h"
#include "game/frame/managers.h"
#include "game/jobs/framework/job_base.h"
#include "game/jobs/framework/job_parameter.h"
#include "game/jobs/framework/pf_furniture_base.h"
#include "game/ui/effect_rotate.h"
#include "game/ui/pf_ui_effect_level_succeeded.h"
#include "game/ui/pf_ui_to_do_list.h"
#include "game/ui/pool_access.h"

namespace wb {
namespace {

// Whether two sets of Euler angles name different turns, up to read-back noise.
bool AnglesDiffer(const vec3& a, const vec3& b) {
    // Compares axis by axis on the circle: 350 and -10 differ by 360, which fmod turns into 0, so
    // they match; 359 and 1 give 358, and 360 - 358 = 2 counts as a difference. Two different
    // triples that describe the same orientation still count as different.
    for (int i = 0; i < 3; ++i) {
        const float d = std::fmod(std::fabs(a[i] - b[i]), 360.0f);
        if (std::fmin(d, 360.0f - d) > 1e-3f) return true;
    }
    return false;
}

}  // namespace

void LevelMap::Fields(FieldVisitor& v) {
    v("_brokenFurniture", _brokenFurniture);
    v("_brokenFurnitureLocalPosition", _brokenFurnitureLocalPosition);
    v("_brokenFurnitureLocalEulerAngle", _brokenFurnitureLocalEulerAngle);
    v("_brokenFurnitureResize", _brokenFurnitureResize);
    v("_successEffectFurniture", _successEffectFurniture);
    v("_lifeUpFurniture", _lifeUpFurniture);
    v("_originalWorldEulerAngle", _originalWorldEulerAngle);
    v("_stages", _stages);
}

void LevelMap::OnCreate() {
    // Without a finished object the setup ends here: the broken furniture keeps its active state
    // and _camHandler stays empty, so PrepareLevel moves no camera.
    if (!_successEffectFurniture) return;
    if (PfFurnitureBase* broken = _brokenFurniture.get()) broken->gameObject().SetActive(false);
    if (!_stages.empty())
        _camHandler = Ref<VirtualCamFreeLookHandler>(gameObject().GetComponent<VirtualCamFreeLookHandler>());
}

void LevelMap::SetUIToDoList(PfUIToDoList* list) {
    _uiToDoList = Ref<PfUIToDoList>(list);
}

void LevelMap::PrepareLevel() {
    // The callbacks are stored in the stages and can be called after this map is gone, so they
    // capture a Ref and test it instead of using a bare this.
    const Ref<LevelMap> self(this);
    for (const Ref<StageBase>& stage : _stages) {
        if (!stage) continue;
        stage->SetLevel(this);
        stage->OnStageReadyComplete = [self](StageBase* ready) {
            if (self) self->_OnStageReadyCompleted(ready);
        };
        stage->OnStageCleared = [self](StageBase* cleared, bool bStageSuccess) {
            if (self) self->_OnStageCompleted(cleared, bStageSuccess);
        };
    }
    if (VirtualCamFreeLookHandler* view = _camHandler.get()) view->BeginMoveCamera(false);
}

void LevelMap::StartLevel() {
    JobParameter::Cleanup();
    if (PfUIToDoList* list = _uiToDoList.get()) list->ShowToDoList();
    _ReadyStage(0);
}

void LevelMap::_ReadyStage(std::int32_t index) {
    GameState::SetGameState(GameState::State::Prepare);
    _currentStageIndex = index;
    // An index outside the list, such as 0 for a level without stages, readies nothing and leaves
    // the state at Prepare.
    if (index < 0 || static_cast<std::size_t>(index) >= _stages.size()) return;
    if (StageBase* stage = _stages[static_cast<std::size_t>(index)].get()) stage->HandleReadyStage();
}

void LevelMap::_OnStageReadyCompleted(StageBase* stage) {
    StartSequence(_CoroutineStartStage(Ref<StageBase>(stage)));
}

// The stage is passed as a Ref by value so that the sequence owns its copy; a reference parameter
// could dangle once the caller returns.
Sequence LevelMap::_CoroutineStartStage(Ref<StageBase> stage) {
    GameState::SetGameState(GameState::State::Playing);
    if (StageBase* s = stage.get()) s->HandleStartStage();
    co_return;
}

void LevelMap::_OnStageCompleted(StageBase* stage, bool bStageSuccess) {
    StartSequence(_CoroutineStageCompleted(Ref<StageBase>(stage), bStageSuccess));
}

Sequence LevelMap::_CoroutineStageCompleted(Ref<StageBase> stage, bool bStageSuccess) {
    if (StageBase* s = stage.get()) s->HandleCleanupByStageComplete();
    // The size is made signed before subtracting, so an empty list gives -1 instead of wrapping
    // round. With three stages the result is 2: a win at index 1 readies stage 2, a win at index 2
    // ends the level.
    const auto lastIndex = static_cast<std::int32_t>(_stages.size()) - 1;

    if (bStageSuccess && _currentStageIndex >= lastIndex) {
        if (PfUIToDoList* list = _uiToDoList.get()) list->HideToDoList();
        Managers* host = Managers::Instance();
        const LevelManager* levels = host ? host->Level() : nullptr;
        const std::int32_t virtualIndex = levels ? levels->GetCurrentVirtualLevelIndex() : 0;
        // The coins are looked up by the level index plus one, so index 0, also used when there is
        // no level manager, asks for 1.
        GameState::CollectedCoins = AfxGlobal::GetCollectedCoin(SaturatingAdd(virtualIndex, 1), true);
        _CleanupStagesByLevelComplete();
        GameState::SetGameState(GameState::State::PassLevel);
        // The state is already PassLevel while the effect runs; the controller hears of the win
        // only after its waits, 0.35 + 0.5 + 0.5 = 1.35 seconds.
        co_await _CoroutineLevelCompleteEffect();
        if (LevelOutcomeListener* outcome = _Outcome()) outcome->ProcessSuccess(*this);
        co_return;
    }
    if (bStageSuccess) {
        ++_currentStageIndex;
        _ReadyStage(_currentStageIndex);
        co_return;
    }
    _CleanupStagesByLevelComplete();
    GameState::CollectedCoins = 0;
    // ProcessFail takes a reference, so a stage that no longer exists is not reported. The
    // listener runs before the state becomes GameOver, the reverse of the order on a win.
    if (LevelOutcomeListener* outcome = _Outcome(); outcome && stage) outcome->ProcessFail(*stage);
    GameState::SetGameState(GameState::State::GameOver);
}

void LevelMap::_CleanupStagesByLevelComplete() {
    for (const Ref<StageBase>& stage : _stages)
        if (StageBase* s = stage.get()) s->HandleCleanupByLevelComplete();
}

Sequence LevelMap::_CoroutineLevelCompleteEffect() {
    // This copy lives in the sequence and is tested again after the wait, because the object may
    // be destroyed meanwhile.
    const Ref<GameObject> furniture = _successEffectFurniture;
    if (GameObject* f = furniture.get()) {
        if (TweenSystem* tweens = world().GetService<TweenSystem>()) {
            Transform& t = f->transform();
            tweens->DoMove(t, t.position() + _lifeUpFurniture, 0.3f);
            if (AnglesDiffer(t.eulerAngles(), _originalWorldEulerAngle))
                tweens->DoRotate(t, kIdentityQuat, 0.3f, RotateMode::Shortest);
        }
    }
    // Slightly longer than the 0.3 second tweens, so lifting and turning are over before
    // EffectRotate takes hold of the same transform.
    co_await WaitSeconds{0.35f};
    if (GameObject* f = furniture.get()) {
        EffectRotate& spin = f->AddComponent<EffectRotate>();
        spin.SetRotationYSpeed(120);
        spin.StartRotation();
    }
    co_await WaitSeconds{0.5f};
    if (ObjectPoolManager* pool = GameObjectPool())
        if (auto* confetti = pool->PopupUIEffectLevelSucceeded(nullptr)) confetti->ShowEffect();
    if (AudioManager* audio = GameAudio()) {
        audio->PlaySfxLevelSuccess();
        audio->HapticsSuccess();
    }
    co_await WaitSeconds{0.5f};
}

LevelOutcomeListener* LevelMap::_Outcome() const {
    // A controller that was set but does not implement the listener interface fails the cast and
    // falls through to the scene lookup.
    if (auto* set = dynamic_cast<LevelOutcomeListener*>(_controller.get())) return set;
    Managers* host = Managers::Instance();
    return host ? host->GetControllerGame<LevelOutcomeListener>() : nullptr;
}

float LevelMap::GetCompleteAccuracy() const {
    if (_stages.empty()) return 0;
    float sum = 0;
    for (const Ref<StageBase>& stage : _stages)
        if (const StageBase* s = stage.get()) sum += s->GetCompleteAccuracy();
    // Divides by the number of entries, so a missing stage counts as 0: accuracies 1 and 0.5 plus
    // one missing stage give 1.5 / 3 = 0.5.
    return sum / static_cast<float>(_stages.size());
}

void LevelMap::Cleanup() {
    if (PfUIToDoList* list = _uiToDoList.get()) ReturnToGamePool(PrefabKind::PfUIToDoList, *list);
    // Once the list is back in the pool this map must let go of it; later SetUIToDoListJobFinished
    // calls then do nothing.
    _uiToDoList.reset();
    for (const Ref<StageBase>& stage : _stages) {
        if (StageBase* s = stage.get()) {
            // Stages that were already played have had these calls before, so both stage handlers
            // must tolerate being repeated.
            s->HandleCleanupByStageComplete();
            s->HandleCleanupByLevelComplete();
        }
    }
    // Meshes and materials nobody holds any more are freed with their last
    // holder; there is nothing else to release.
}

void LevelMap::SetUIToDoListJobFinished(const JobBase* job) {
    if (PfUIToDoList* list = _uiToDoList.get()) list->SetJobFinished(job);
}

}  // namespace wb
