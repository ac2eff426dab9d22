/*
 * Runs the cycle of laying a board, waiting for the saw's report and then replacing the board or
 * fitting the cut piece. _MyAwake collects the parts and registers for the report;
 * CoroutineStartJob lays the first board, and each accepted report starts
 * _CoroutineIngredientSawed, which lays the next board or completes the job.
 * _currentWorkingAssembly selects the target part and advances after a piece has been installed.
 * _handlingSawReport keeps two reports from overlapping and is cleared before a following board is
 * laid, so that board's own report gets through.
 */
#include "game/jobs/assembly/saw/job_saw_and_assembly.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderable_mesh.h"
#include "engine/tween/tween_system.h"
#include "game/archive/random_generator.h"
#include "game/frame/define.h"
#include "game/frame/my_helper.h"
#include "game/jobs/assembly/saw/pf_object_assembly.h"
#include "game/jobs/assembly/saw/pf_tool_table_saw.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "game/ui/pool_access.h"

namespace wb {
namespace {

// The flung rest of a board goes after this long.
constexpr float kFlungBoardLifetime = 0.5f;

}  // namespace

void JobSawAndAssembly::Fields(FieldVisitor& v) {
    JobBase::Fields(v);
    v("_rootAssembly", _rootAssembly);
    v("_ingredientMaterial", _ingredientMaterial);
    v("_makeSawedObjectPaintable", _makeSawedObjectPaintable);
}

void JobSawAndAssembly::_MyAwake() {
    const PfObjectAssembly* root = _rootAssembly.get();
    if (!root) return;
    _allAssembly.clear();
    // Passing false leaves the root itself out of the list; only objects below it become targets.
    _FindAllAssembly(root->gameObject(), false);
    // Returning here or at the next check leaves _toolTableSaw empty, and that is what _IsWired
    // tests, so the later hooks do nothing of their own.
    if (_allAssembly.empty() || !_ingredientMaterial) return;
    auto* saw = dynamic_cast<PfToolTableSaw*>(Tool());
    if (!saw) return;
    _toolTableSaw = Ref<PfToolTableSaw>(saw);
    const Ref<JobSawAndAssembly> self(this);
    saw->OnIngredientSawingFinished = [self](PfObjectAssembly* piece) {
        if (self) self->_OnIngredientSawingFinished(piece);
    };
}

std::vector<std::string> JobSawAndAssembly::ContentProblems() const {
    std::vector<std::string> problems;
    const PfObjectAssembly* root = _rootAssembly.get();
    // A missing root leaves this false too, so it is reported with the same message as a root that
    // has no parts.
    bool anyPart = false;
    if (root)
        for (const PfObjectAssembly* part :
             root->gameObject().GetComponentsInChildren<PfObjectAssembly>(true))
            if (part != root) anyPart = true;
    if (!anyPart) problems.emplace_back("saw job without parts under its assembly root");
    if (!_ingredientMaterial) problems.emplace_back("saw job without a board material");
    if (!dynamic_cast<const PfToolTableSaw*>(Tool()))
        problems.emplace_back("saw job whose tool is not a table saw");
    return problems;
}

// A parent is added before its children, and this order is the order of work. An inactive child is
// skipped with its whole subtree, so active parts beneath it are not collected either.
void JobSawAndAssembly::_FindAllAssembly(const GameObject& parent, bool includeParent) {
    if (includeParent)
        if (auto* part = parent.GetComponent<PfObjectAssembly>(); part && parent.activeSelf())
            _allAssembly.emplace_back(part);
    for (std::size_t i = 0; i < parent.childCount(); ++i)
        if (parent.child(i).activeSelf()) _FindAllAssembly(parent.child(i), true);
}

float JobSawAndAssembly::FinishedLength(const PfObjectAssembly* part) const {
    const auto it = _finishedAssembly.find(part);
    // A negative value cannot be mistaken for a measured length, so the accuracy sum can tell "not
    // cut yet" from a cut of length 0.
    return it == _finishedAssembly.end() ? -1.0f : it->second;
}

Sequence JobSawAndAssembly::CoroutineBeforePrepareJob() {
    co_await JobBase::CoroutineBeforePrepareJob();
}

Sequence JobSawAndAssembly::CoroutineAfterPrepareJob() {
    co_await JobBase::CoroutineAfterPrepareJob();
}

Sequence JobSawAndAssembly::CoroutineStartJob() {
    // The job may be destroyed while the base step is suspended. The Ref lives in the coroutine,
    // so it can be tested before any member is touched again.
    const Ref<JobSawAndAssembly> self(this);
    co_await JobBase::CoroutineStartJob();
    if (!self || !_IsWired()) co_return;
    _CreateAndPlaceIngredient(_currentWorkingAssembly);
}

Sequence JobSawAndAssembly::CoroutineBeforeHandleFinishJob() {
    co_await JobBase::CoroutineBeforeHandleFinishJob();
}

Sequence JobSawAndAssembly::CoroutineAfterHandleFinishJob() {
    co_await JobBase::CoroutineAfterHandleFinishJob();
}

void JobSawAndAssembly::_CreateAndPlaceIngredient(std::int32_t /*indexAssembly*/) {
    const auto index = static_cast<std::size_t>(_currentWorkingAssembly);
    if (_currentWorkingAssembly < 0 || index >= _allAssembly.size()) return;
    PfObjectAssembly* part = _allAssembly[index].get();
    PfToolTableSaw* saw = _toolTableSaw.get();
    if (!part || !saw) return;
    // The board is a copy of the target part, so it starts with the same mesh and scale; the part
    // stays in place as the goal to aim for.
    GameObject& board = world().Instantiate(part->gameObject(), &gameObject());
    board.SetActive(true);
    auto* ingredient = board.GetComponent<PfObjectAssembly>();
    if (!ingredient) {
        world().Destroy(board);
        return;
    }
    _currentIngredient = Ref<PfObjectAssembly>(ingredient);
    ++_boardsLaid;
    MyHelper::ChangeMeshPivot(&board, vec3(0.0f));
    board.transform().SetLocalEulerAngles(vec3(0.0f));
    MeshRenderer* renderer = board.GetComponent<MeshRenderer>();
    if (!renderer) return;
    renderer->SetSharedMaterial(_ingredientMaterial);
    ingredient->MarkAsIngredient();
    // The board must be doubled before the guide line is placed, because the line's position and
    // scale are worked out from the board's current scale. For a part of length 1 the board
    // becomes 2 long and the line sits 1 in from its +x end.
    ingredient->SetLengthLong();
    ingredient->ShowGuideLineAt(part->GetMeshLength());
    saw->InstallIngredient(ingredient);
    // Bound to the board: a board flung or a scene gone meanwhile skips it.
    const Ref<PfToolTableSaw> sawRef(saw);
    const Ref<PfObjectAssembly> boardRef(ingredient);
    world().Invoke(Ref<Object>(&board), 0.5f, [sawRef, boardRef] {
        if (sawRef && boardRef && sawRef->CurrentWorkingIngredient() == boardRef.get())
            sawRef->StartMovingIngredient();
    });
    part->ShowHighlightEffect();
}

// A null piece means the board passed the blade uncut. After the last piece is installed the flag
// is left set, so reports during the closing wait are ignored as well.
void JobSawAndAssembly::_OnIngredientSawingFinished(PfObjectAssembly* sawedIngredient) {
    if (_handlingSawReport || _IsJobCompleted()) return;
    _handlingSawReport = true;
    // Whether the board passed is settled now, from the raw pointer. Later an empty Ref could also
    // mean that a real piece had been destroyed, and the two cases are handled differently.
    StartSequence(
        _CoroutineIngredientSawed(Ref<PfObjectAssembly>(sawedIngredient), sawedIngredient == nullptr));
}

void JobSawAndAssembly::_FlingCurrentIngredient() {
    PfObjectAssembly* rest = _currentIngredient.get();
    _currentIngredient.reset();
    if (!rest) return;
    // The line is given up before the board is destroyed; a pooled line would otherwise go down
    // with the object that carries it.
    rest->HideGuideLine();
    GameObject& object = rest->gameObject();
    Rigidbody* body = object.GetComponent<Rigidbody>();
    if (!body) body = &object.AddComponent<Rigidbody>();
    body->SetDrag(0);
    RandomGenerator& random = RandomGenerator::Instance();
    // x is always negative while y and z are positive, so the rest flies off to the same side each
    // time with some variation.
    const float x = static_cast<float>(random.GetRange(-800, -500));
    const float y = static_cast<float>(random.GetRange(500, 700));
    const float z = static_cast<float>(random.GetRange(500, 800));
    body->AddForce(vec3(x, y, z));
    world().Destroy(object, kFlungBoardLifetime);
}

Sequence JobSawAndAssembly::_CoroutineIngredientSawed(Ref<PfObjectAssembly> sawedIngredient, bool passed) {
    const Ref<JobSawAndAssembly> self(this);
    // This happens in both cases: an uncut board is thrown away whole, and after a cut it is the
    // remainder that goes.
    _FlingCurrentIngredient();
    if (passed) {
        // This wait equals the flung board's lifetime, so the old board is due to vanish as the
        // new one is laid.
        co_await WaitSeconds{0.5f};
        if (!self) co_return;
        _handlingSawReport = false;
        _CreateAndPlaceIngredient(_currentWorkingAssembly);
        co_return;
    }
    PfObjectAssembly* piece = sawedIngredient.get();
    const auto index = static_cast<std::size_t>(_currentWorkingAssembly);
    const Ref<PfObjectAssembly> part =
        index < _allAssembly.size() ? _allAssembly[index] : Ref<PfObjectAssembly>();
    if (!piece || !part) {
        // The piece or its part went meanwhile: lay a new board for the part.
        _handlingSawReport = false;
        if (part) _CreateAndPlaceIngredient(_currentWorkingAssembly);
        co_return;
    }
    if (PfToolTableSaw* saw = _toolTableSaw.get()) ShowEffectUnitTaskComplete(saw->GetSplitPoint());
    piece->HideGuideLine();
    if (_makeSawedObjectPaintable) piece->SetPaintableWithAnyColor();
    // The length is stored before the installation is awaited, so the cut still counts if the
    // piece is destroyed on its way.
    _finishedAssembly[part.get()] = piece->GetMeshLength();
    co_await _CoroutineInstallSawedIngredient(sawedIngredient);
    if (!self) co_return;
    // The index was taken before the wait and is still current, because the report flag blocks any
    // other cycle from advancing it. With 3 parts, index 2 fails this test and the job goes on to
    // complete.
    if (index + 1 < _allAssembly.size()) {
        ++_currentWorkingAssembly;
        _handlingSawReport = false;
        _CreateAndPlaceIngredient(_currentWorkingAssembly);
        co_return;
    }
    co_await WaitSeconds{0.2f};
    if (!self) co_return;
    SetCompleteAccuracy(_CalculateJobCompleteAccuracy());
    // The piece may have gone during the waits; the job's own position then stands in for the
    // completion event.
    const vec3 at = sawedIngredient ? sawedIngredient->transform().position() : transform().position();
    _InvokeOnJobCompleteEvent(true, at, 0);
}

Sequence JobSawAndAssembly::_CoroutineInstallSawedIngredient(Ref<PfObjectAssembly> sawedIngredient) {
    const Ref<JobSawAndAssembly> self(this);
    const auto index = static_cast<std::size_t>(_currentWorkingAssembly);
    const Ref<PfObjectAssembly> part =
        index < _allAssembly.size() ? _allAssembly[index] : Ref<PfObjectAssembly>();
    PfObjectAssembly* piece = sawedIngredient.get();
    if (!piece || !part) co_return;
    const PfObjectAssembly* root = _rootAssembly.get();
    // The piece becomes a sibling of the assembly root, not a child, so it is not among the parts
    // searched for beneath it.
    piece->gameObject().SetParent(root ? root->gameObject().parent() : nullptr, true);
    if (TweenSystem* tweens = world().GetService<TweenSystem>()) {
        tweens->DoMove(piece->transform(), part->transform().position(), 0.5f);
        tweens->DoRotate(piece->transform(), part->transform().rotation(), 0.5f);
    } else {
        piece->transform().SetPositionAndRotation(part->transform().position(), part->transform().rotation());
    }
    // The wait is 0.1 s longer than the tweens, giving the piece time to arrive before the part it
    // replaces is hidden.
    co_await WaitSeconds{0.6f};
    if (!self || !part) co_return;
    // The highlight loops without end, so it has to be stopped explicitly; hiding the part is no
    // substitute for that.
    part->StopHighlightEffect();
    part->gameObject().SetActive(false);
}

float JobSawAndAssembly::BoostAccuracy(float a) {
    if (a < 0.5f)
        a *= 1.5f;
    else if (a < 0.75f)
        a *= 1.3f;
    else if (a < 0.9f)
        a *= 1.1f;
    else
        a *= 1.05f;
    // The boost can pass 1: a mean of 0.96 becomes 1.008 and is cut back to 1.
    return std::clamp(a, 0.0f, 1.0f);
}

float JobSawAndAssembly::AccuracyOfCuts(const std::vector<std::pair<float, float>>& cuts) {
    if (cuts.empty()) return 0;
    float sum = 0;
    // Too long and too short count alike. A part of 1.0 cut at 1.2 scores 1 - 0.2 / 0.999, about
    // 0.80; as the only cut it is boosted by 1.1 to about 0.88.
    for (const auto& [partLength, cutLength] : cuts)
        sum += 1.0f - std::clamp(std::abs(partLength - cutLength) / 0.999f, 0.0f, 1.0f);
    return BoostAccuracy(sum / static_cast<float>(cuts.size()));
}

float JobSawAndAssembly::_CalculateJobCompleteAccuracy() const {
    std::vector<std::pair<float, float>> cuts;
    for (const Ref<PfObjectAssembly>& part : _allAssembly) {
        const float cut = FinishedLength(part.get());
        // Parts that were destroyed or never cut are left out of the mean instead of counting as
        // 0.
        if (part && cut >= 0) cuts.emplace_back(part->GetMeshLength(), cut);
    }
    return AccuracyOfCuts(cuts);
}

void JobSawAndAssembly::ShowCallToActionTutorial(bool bStartUpCTA) {
    if (!_IsWired() || !bStartUpCTA) return;
    ObjectPoolManager* pool = GameObjectPool();
    PfUITutorialCallToAction* hint =
        pool ? pool->PopupUITutorialCallToAction<PfUITutorialCallToAction>(nullptr) : nullptr;
    // Without a pool, or when it yields no hint, the tutorial is simply skipped.
    if (!hint) return;
    hint->Touch(MyHelper::ScreenSize(world()) * 0.5f, Define::TimeTutorialTouchTimeMidium, 2, true);
}

}  // namespace wb
