/*
 * Runs a job in which parts are dragged onto places with the same id. _MyAwake matches parts to
 * places, hooks the tool's drag callbacks, hides the parts and shuffles their positions. The
 * prepare coroutines then show and enable the parts, reset their original positions and bring the
 * tool in. A drag stop on a free, matching place marks both part and place. Once the finished
 * parts reach the number of parts, the job is reported complete.
 */
#include "game/jobs/assembly/install/job_install_by_drag_and_drop.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "game/archive/random_generator.h"
#include "game/archive/util_shuffler.h"
#include "game/frame/my_helper.h"
#include "game/jobs/assembly/install/pf_installing_object_by_drag.h"
#include "game/jobs/assembly/install/pf_installing_object_target_position.h"
#include "game/jobs/assembly/install/pf_tool_install_by_drag.h"
#include "game/jobs/framework/job_parameter.h"
#include "game/ui/pf_ui_tutorial_call_to_action.h"
#include "game/ui/pool_access.h"

namespace wb {
namespace {

constexpr float kCompleteDelay = 0.7f;
// These are attempts, not promised swaps: drawing the same index twice or meeting an empty slot
// uses one up without another try.
constexpr std::int32_t kPositionSwaps = 30;
constexpr std::int32_t kHintOrderSwaps = 5;
constexpr float kToolSlideIn = 0.5f;

}  // namespace

void JobInstallByDragAndDrop::Fields(FieldVisitor& v) {
    JobBase::Fields(v);
    v("_installingObjects", _installingObjects);
    v("_installingTargets", _installingTargets);
}

void JobInstallByDragAndDrop::_MyAwake() {
    JobBase::_MyAwake();
    const std::size_t n = _installingObjects.size();
    // There must be at least one part and as many places as parts. Otherwise no callback is
    // hooked, and the parts are neither hidden nor shuffled here.
    if (n == 0 || _installingTargets.size() != n) return;
    auto* tool = dynamic_cast<PfToolInstallByDrag*>(Tool());
    if (!tool) return;
    _BuildInstallableTargetInformation();
    _installTool = Ref<PfToolInstallByDrag>(tool);
    // The tool's callbacks test this Ref before each call, so a tool that outlives the job calls
    // nothing on it.
    const Ref<JobInstallByDragAndDrop> self(this);
    tool->OnInstallingObjectDragStart = [self](PfInstallingObjectByDrag* part) {
        if (self) self->_OnInstallingObjectDragStart(part);
    };
    tool->OnInstallingObjectDragStop = [self](PfInstallingObjectByDrag* part,
                                              PfInstallingObjectTargetPosition* place, const vec3& position) {
        if (self) self->_OnInstallingObjectDragStop(part, place, position);
    };
    tool->OnInstallingObjectDrag = [self](PfInstallingObjectByDrag* part) {
        if (self) self->_OnInstallingObjectDrag(part);
    };
    // The parts are hidden while they are shuffled and come back one by one in
    // _CoroutineShowIntallingObject.
    _ShowIntallingObject(false, false);
    _SetInstallingObjectToRandomPosition();
    // The hint order is drawn once, so repeated hints stay on the same part until that part is
    // installed.
    _shuffledIndex = UtilShuffler::GetShuffledListInt(0, static_cast<std::int32_t>(n), kHintOrderSwaps);
}

// Each part maps to all places with its id, so two parts and two places of one id give both parts
// both places. A part without a place gets no entry, and InstallableFor answers its empty list.
void JobInstallByDragAndDrop::_BuildInstallableTargetInformation() {
    _installable.clear();
    for (const Ref<PfInstallingObjectByDrag>& part : _installingObjects) {
        if (!part) continue;
        std::vector<Ref<PfInstallingObjectTargetPosition>> places;
        for (const Ref<PfInstallingObjectTargetPosition>& place : _installingTargets)
            if (place && place->ID() == part->ID()) places.push_back(place);
        if (!places.empty()) _installable[part.get()] = std::move(places);
    }
}

// Counts by id, since equal list lengths can hide a mismatch. Parts a, a, b against places a, b, b
// give 2 to 1 for a, which is reported, and 1 to 2 for b, which is not.
std::vector<std::string> JobInstallByDragAndDrop::ContentProblems() const {
    std::map<std::string, std::pair<int, int>> counts;  // id -> parts, places
    for (const Ref<PfInstallingObjectByDrag>& part : _installingObjects)
        if (part) ++counts[part->ID()].first;
    for (const Ref<PfInstallingObjectTargetPosition>& place : _installingTargets)
        if (place) ++counts[place->ID()].second;
    std::vector<std::string> problems;
    for (const auto& [id, count] : counts)
        if (count.second < count.first)
            problems.push_back("install job: " + std::to_string(count.first) + " part(s) with id \"" + id +
                               "\" but only " + std::to_string(count.second) +
                               " place(s): the job can never complete");
    return problems;
}

const std::vector<Ref<PfInstallingObjectTargetPosition>>& JobInstallByDragAndDrop::InstallableFor(
    const PfInstallingObjectByDrag* part) const {
    // The answer is a reference, so the empty list has to outlive the call and is static.
    static const std::vector<Ref<PfInstallingObjectTargetPosition>> kNone;
    const auto it = _installable.find(part);
    return it == _installable.end() ? kNone : it->second;
}

// Only positions are traded, so the parts together still fill the same set of spots, and each
// keeps its own rotation.
void JobInstallByDragAndDrop::_SetInstallingObjectToRandomPosition() {
    const auto n = static_cast<std::int32_t>(_installingObjects.size());
    if (n < 2) return;
    RandomGenerator& random = RandomGenerator::Instance();
    for (std::int32_t i = 0; i < kPositionSwaps; ++i) {
        const std::int32_t a = random.GetRange(0, n);
        const std::int32_t b = random.GetRange(0, n);
        if (a == b) continue;
        PfInstallingObjectByDrag* first = _installingObjects[static_cast<std::size_t>(a)].get();
        PfInstallingObjectByDrag* second = _installingObjects[static_cast<std::size_t>(b)].get();
        if (!first || !second) continue;
        const vec3 p = first->transform().position();
        first->transform().SetPosition(second->transform().position());
        second->transform().SetPosition(p);
    }
}

void JobInstallByDragAndDrop::_MyStart() {
    // Parts and places start switched off, and the prepare coroutines switch them on.
    _EnableInstallingObject(false);
    _EnableInstallingTarget(false);
}

void JobInstallByDragAndDrop::_EnableInstallingObject(bool bEnable) {
    for (const Ref<PfInstallingObjectByDrag>& part : _installingObjects)
        if (part) part->EnableInstalling(bEnable);
}

void JobInstallByDragAndDrop::_EnableInstallingTarget(bool bEnable) {
    for (const Ref<PfInstallingObjectTargetPosition>& place : _installingTargets)
        if (place) place->EnableInstalling(bEnable);
}

void JobInstallByDragAndDrop::_ShowIntallingObject(bool bShow, bool bEffect) {
    for (const Ref<PfInstallingObjectByDrag>& part : _installingObjects) {
        if (!part) continue;
        part->gameObject().SetActive(bShow);
        if (bShow && bEffect) part->BeginEffectScaleUpDown();
    }
}

void JobInstallByDragAndDrop::_PrepareInstallingObject() {
    for (const Ref<PfInstallingObjectByDrag>& part : _installingObjects)
        if (part) part->ResetOriginalPosition();
}

Sequence JobInstallByDragAndDrop::CoroutineBeforePrepareJob() {
    co_await JobBase::CoroutineBeforePrepareJob();
    if (!_IsWired()) co_return;
    _EnableInstallingObject(true);
    _EnableInstallingTarget(true);
}

Sequence JobInstallByDragAndDrop::_CoroutineShowIntallingObject() {
    // One part a frame, each with its wobble.
    for (std::size_t i = 0; i < _installingObjects.size(); ++i) {
        // An empty slot shows nothing but still takes its frame.
        if (PfInstallingObjectByDrag* part = _installingObjects[i].get()) {
            part->gameObject().SetActive(true);
            part->BeginEffectScaleUpDown();
        }
        co_await EndOfFrame{};
    }
}

Sequence JobInstallByDragAndDrop::CoroutineAfterPrepareJob() {
    // The job may be gone by the time a wait ends, so this Ref is tested before members are used
    // again.
    const Ref<JobInstallByDragAndDrop> self(this);
    co_await JobBase::CoroutineAfterPrepareJob();
    if (!self || !_IsWired()) co_return;
    co_await _CoroutineShowIntallingObject();
    if (!self) co_return;
    _EnableInstallingObject(true);
    // This comes after the shuffle in _MyAwake, so the reset works on the shuffled layout and not
    // on the authored one.
    _PrepareInstallingObject();
    PfToolInstallByDrag* tool = _installTool.get();
    if (!tool) co_return;
    tool->InitializeTool();
    tool->ShowTool(true, true, kToolSlideIn);
    // Waits as long as the slide-in takes, so this step doesn't end while the tool is still coming
    // in.
    co_await WaitSeconds{kToolSlideIn};
}

Sequence JobInstallByDragAndDrop::CoroutineStartJob() {
    co_await JobBase::CoroutineStartJob();
}

Sequence JobInstallByDragAndDrop::CoroutineBeforeHandleFinishJob() {
    const Ref<JobInstallByDragAndDrop> self(this);
    co_await JobBase::CoroutineBeforeHandleFinishJob();
    if (!self || !_IsWired()) co_return;
    // Undoes the enabling done during preparation, so parts and places are off while the finish is
    // handled.
    _EnableInstallingObject(false);
    _EnableInstallingTarget(false);
}

Sequence JobInstallByDragAndDrop::CoroutineAfterHandleFinishJob() {
    co_await JobBase::CoroutineAfterHandleFinishJob();
}

void JobInstallByDragAndDrop::_ShowTargetColorForInstallingObject(const PfInstallingObjectByDrag* obj,
                                                                  bool bShow) {
    for (const Ref<PfInstallingObjectTargetPosition>& place : InstallableFor(obj)) {
        if (!place) continue;
        // A taken place is darkened even when colours are being shown, so only places that can
        // still receive the part light up.
        if (bShow && !place->HasInstallingObject())
            place->ShowTargetColor();
        else
            place->HideTargetColor();
    }
}

void JobInstallByDragAndDrop::_OnInstallingObjectDragStart(PfInstallingObjectByDrag* installingObject) {
    _ShowTargetColorForInstallingObject(installingObject, true);
}

void JobInstallByDragAndDrop::_OnInstallingObjectDrag(PfInstallingObjectByDrag*) {
    // A player who is dragging needs no hint yet, so the drag pushes it back.
    _ResetCallToActionTutorialTime();
}

bool JobInstallByDragAndDrop::_AllInstalled() const {
    // _finishedObject is keyed by part, so a part counts once however often it is entered. A job
    // without parts is never complete.
    return !_installingObjects.empty() && _finishedObject.size() >= _installingObjects.size();
}

void JobInstallByDragAndDrop::_OnInstallingObjectDragStop(PfInstallingObjectByDrag* part,
                                                          PfInstallingObjectTargetPosition* place,
                                                          const vec3& installPosInWorld) {
    if (!part) return;
    // The colours go out first, whatever becomes of the drop.
    _ShowTargetColorForInstallingObject(part, false);
    // A drop on no place, or on one already filled, ends here with the part going back.
    if (!place || place->HasInstallingObject()) {
        part->MoveToOriginal();
        return;
    }
    // A part whose id doesn't match stays unmarked. The input handler sends back a part that is
    // still not installed once the drag end has been told.
    if (part->IsInstalled() || part->ID() != place->ID()) return;
    // The mark is set during the drop itself, because the input handler reads it right afterwards
    // to decide whether the part goes home.
    part->SetInstalled(true);
    place->SetHasInstallingObject(true);
    _finishedObject[part] = true;
    part->MoveTo(installPosInWorld);
    // With three parts the first two good drops return here and the third goes on. The second test
    // keeps a job that is already complete from being reported again.
    if (!_AllInstalled() || _IsJobCompleted()) return;
    SetCompleteAccuracy(1.0f);
    const PfToolBase* tool = Tool();
    // The event is placed at the tool, or at the spot of this last drop when there is no tool.
    _InvokeOnJobCompleteEvent(true, tool ? tool->transform().position() : installPosInWorld, kCompleteDelay);
    // The mended piece is this job's result for a later job to take on.
    if (PfFurnitureBase* target = TargetFurniture(); target && JobParamHandOverID() > 0)
        JobParameter::AddParameter(JobParamHandOverID(), &target->gameObject());
}

void JobInstallByDragAndDrop::ShowCallToActionTutorial(bool) {
    if (!_IsWired()) return;
    const PfInstallingObjectByDrag* next = nullptr;
    // Takes the first part in the drawn order that isn't installed: with the order 2, 0, 1 and
    // part 2 done, the hint is for part 0.
    for (const std::int32_t index : _shuffledIndex) {
        const auto i = static_cast<std::size_t>(index);
        const PfInstallingObjectByDrag* part =
            i < _installingObjects.size() ? _installingObjects[i].get() : nullptr;
        if (part && !part->IsInstalled()) {
            next = part;
            break;
        }
    }
    if (!next) return;
    const PfInstallingObjectTargetPosition* free = nullptr;
    // The same tests as in a drop, matching id and not yet filled, so the hint ends at a place
    // that would take the part.
    for (const Ref<PfInstallingObjectTargetPosition>& place : _installingTargets) {
        if (place && place->ID() == next->ID() && !place->HasInstallingObject()) {
            free = place.get();
            break;
        }
    }
    const Camera* camera = MyHelper::GetCamera(world());
    if (!free || !camera) return;
    // The pool is asked only once a part, a place and a camera are at hand, so no hint pops up
    // without a path to show.
    ObjectPoolManager* pool = GameObjectPool();
    PfUITutorialCallToAction* hint = pool ? pool->PopupUITutorialCallToAction(nullptr) : nullptr;
    if (!hint) return;
    // Both ends are projected to screen points, and vec2 drops the depth that comes with them.
    hint->TouchAndMove(vec2(camera->WorldToScreenPoint(next->transform().position())),
                       vec2(camera->WorldToScreenPoint(free->transform().position())), 1, true);
}

}  // namespace wb
