#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/jobs/framework/pf_tool_base.h"

namespace wb {

class ObstacleRotationByOffset;
class ParticleSystem;
class PfObjectAssembly;
class PfUIProgressComplete;

// The table saw: a board rides along the table towards the blade; holding
// the finger down lowers the spinning blade and stops the board, lifting it
// raises the blade and, after a press of at least _minimumSawingtime, splits
// the board at the blade. The piece cut off (or none, when a board passed
// the blade uncut) is told to OnIngredientSawingFinished.
//
// After a cut or a pass the saw lets go of its board and takes no press
// until the job installs the next one. A release whose press the saw never
// saw (a tap on an interface button) only stops the blade.
class PfToolTableSaw final : public PfToolBase {
    WB_COMPONENT(PfToolTableSaw)

    void Fields(FieldVisitor& v) override;

    // The cut-off piece, or nullptr for a board that passed uncut.
    std::function<void(PfObjectAssembly*)> OnIngredientSawingFinished;

    Sequence MoveToInitialPosition() override;
    void StartSawing();
    void StopSawing();
    // Puts a board on the table, its +x end at the board position.
    void InstallIngredient(PfObjectAssembly* ingredient);
    void StartMovingIngredient();
    // World position of the split point marker; zero without one.
    vec3 GetSplitPoint() const;

    PfObjectAssembly* CurrentWorkingIngredient() const { return _currentWorkingIngredient.get(); }
    const vec3& SplitPoint() const { return _splitPoint; }
    const vec3& SplitNormal() const { return _splitNormal; }
    const vec3& IngredientMoveDirection() const { return _ingredientMoveDirection; }
    float MinimumSawingTime() const { return _minimumSawingtime; }
    float IngredientMoveSpeed() const { return _ingredientMoveSpeed; }
    float ElapsedSawing() const { return _elapsedSawing; }
    float IngredientPassedLength() const { return _ingredientPassedLength; }
    bool IsMovingIngredient() const { return _flagMoveIngredient; }
    bool IsPressed() const { return _pressed; }
    bool IsWired() const { return _wired; }
    ParticleSystem* ParticleSaw() const { return _particleSaw.get(); }
    Transform* SawArm() const { return _saw.get(); }

protected:
    void _MyAwake() override;
    void _MyUpdate() override;

private:
    void _MyUpdateSawStatus();
    void _MyUpdateIngredientMoving();
    void _OnMouseButtonDown();
    void _OnMouseButtonUp();
    void _OnMouseDrag() {}
    std::vector<GameObject*> _SplitIngredient();
    void _CoroutineHandleSawingComplete(PfObjectAssembly* sliced);
    // Lets go of the board: no moving, no presses until the next one.
    void _DropIngredient();
    void _FinishProgress(bool bShowCompleteEffect);

    Ref<Transform> _saw;
    Ref<ObstacleRotationByOffset> _sawToothRotator;
    Ref<Transform> _ingredientPosition;
    Ref<Transform> _tSplitPoint;
    Ref<Transform> _tSplitNormalDirection;
    float _minimumSawingtime = 0.5f;
    float _ingredientMoveSpeed = 0.7f;
    Ref<ParticleSystem> _particleSaw;
    vec3 _localRotationInitial{45, 0, 0};
    vec3 _localRotationSaw{115, 0, 0};
    vec3 _ingredientMoveDirection{1, 0, 0};
    quat _currentRotation{1, 0, 0, 0};
    float _dampen = 8;
    bool _flagUpdate = false;
    bool _flagMoveIngredient = false;
    float _elapsedSawing = 0;
    Ref<PfObjectAssembly> _currentWorkingIngredient;
    float _ingredientPassedLength = 0;
    vec3 _splitPoint{0.0f};
    vec3 _splitNormal{-1, 0, 0};
    Ref<PfUIProgressComplete> _uiProgressComplete;
    bool _wired = false;
    // A press the saw took, whose release has not come yet.
    bool _pressed = false;
};

}  // namespace wb
