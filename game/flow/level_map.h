#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/frame/later_types.h"

namespace wb {

class JobBase;
class LevelOutcomeListener;
class PfFurnitureBase;
class PfUIToDoList;
class StageBase;
class VirtualCamFreeLookHandler;

// The root of a level template: the furniture as the customer brings it,
// the finished object and the stages in play order. It readies and starts
// the stages one at a time; a won last stage notes the level's coins, lifts
// and spins the finished object and tells the controller the level is won, a
// lost stage tells it the level is lost.
//
// The controller is the one set with SetController, else the
// LevelOutcomeListener of the scene object named "Controller"; without one
// the level ends quietly.
class LevelMap final : public Component {
    WB_COMPONENT(LevelMap)

    void Fields(FieldVisitor& v) override;

    // ---- what the controller calls, in this order ----
    template <class T = ControllerGame>
    void SetController(T* controller) {
        _controller = Ref<Component>(controller);
    }
    // Hands every stage its level and callbacks, and moves the shared camera
    // to the level's overview.
    void PrepareLevel();
    void ShowLevel() {}
    // Empties the job hand-over, shows the to-do list and readies stage 0.
    void StartLevel();
    // The mean of the stages' accuracies, each stage weighing the same; 0
    // without stages.
    float GetCompleteAccuracy() const;
    // Gives the to-do list back and lets every stage clean up.
    void Cleanup();
    void SetUIToDoListJobFinished(const JobBase* job);

    // ---- properties ----
    PfFurnitureBase* BrokenFurniture() const { return _brokenFurniture.get(); }
    const vec3& BrokenFurnitureLocalPosition() const { return _brokenFurnitureLocalPosition; }
    const vec3& BrokenFurnitureLocalEulerAngle() const { return _brokenFurnitureLocalEulerAngle; }
    float BrokenFurnitureResize() const { return _brokenFurnitureResize; }
    GameObject* SuccessEffectFurniture() const { return _successEffectFurniture.get(); }
    const std::vector<Ref<StageBase>>& Stages() const { return _stages; }
    std::int32_t CurrentStageIndex() const { return _currentStageIndex; }
    VirtualCamFreeLookHandler* CamHandler() const { return _camHandler.get(); }
    template <class T = ControllerGame>
    T* gameController() const {
        return dynamic_cast<T*>(_controller.get());
    }
    PfUIToDoList* UIToDoList() const { return _uiToDoList.get(); }
    void SetUIToDoList(PfUIToDoList* list);

protected:
    void OnCreate() override;

private:
    void _ReadyStage(std::int32_t index);
    void _OnStageReadyCompleted(StageBase* stage);
    void _OnStageCompleted(StageBase* stage, bool bStageSuccess);
    Sequence _CoroutineStartStage(Ref<StageBase> stage);
    Sequence _CoroutineStageCompleted(Ref<StageBase> stage, bool bStageSuccess);
    Sequence _CoroutineLevelCompleteEffect();
    // The controller set, else the one of the scene; nullptr without one.
    LevelOutcomeListener* _Outcome() const;
    void _CleanupStagesByLevelComplete();

    Ref<PfFurnitureBase> _brokenFurniture;
    vec3 _brokenFurnitureLocalPosition{0.0f};
    vec3 _brokenFurnitureLocalEulerAngle{0.0f};
    float _brokenFurnitureResize = 0.5f;
    Ref<GameObject> _successEffectFurniture;
    vec3 _lifeUpFurniture{0, 1, 0};
    vec3 _originalWorldEulerAngle{0.0f};
    std::vector<Ref<StageBase>> _stages;
    std::int32_t _currentStageIndex = 0;
    Ref<VirtualCamFreeLookHandler> _camHandler;
    Ref<Component> _controller;
    Ref<PfUIToDoList> _uiToDoList;
};

}  // namespace wb
