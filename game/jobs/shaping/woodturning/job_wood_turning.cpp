/*
 * Runs a lathe job from showing the bar to scoring the turned piece. _MyAwake stores the chisel
 * tool only when bar, guide and tool are all there, and the later hooks take that reference as the
 * sign that the job is wired. Reports from the tool add up cutting time until the finish button is
 * enabled; its tap stops the tool and the spin, clones the piece and raises the completion event.
 * Chisel choices from the menu go to the tool first and are saved once it accepts them.
 */
#include "game/jobs/shaping/woodturning/job_wood_turning.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/renderable_mesh.h"
#include "game/archive/archive_manager.h"
#include "game/archive/random_generator.h"
#include "game/frame/managers.h"
#include "game/frame/my_helper.h"
#include "game/geometry/pf_object_woodturned.h"
#include "game/geometry/util_mesh.h"
#include "game/geometry/wt_wood.h"
#include "game/jobs/framework/job_parameter.h"
#include "game/jobs/framework/obstacle_rotation_by_offset.h"
#include "game/jobs/shaping/woodturning/input_handler_move_cutter.h"
#include "game/jobs/shaping/woodturning/pf_tool_woodturning_chisel.h"
#include "game/jobs/shaping/woodturning/pf_ui_wood_turning_chisel_menu.h"
#include "game/jobs/shaping/woodturning/pf_woodturning_guide.h"
#include "game/ui/pf_ui_button_finish.h"
#include "game/ui/pool_access.h"

namespace wb {
namespace {

// Null when there is no Managers instance, so callers test the result before reading or saving.
ArchiveManager* Archive() {
    Managers* host = Managers::Instance();
    return host ? host->Archive() : nullptr;
}

ObstacleRotationByOffset* SpinOf(const WTWood* wood) {
    return wood ? wood->gameObject().GetComponent<ObstacleRotationByOffset>() : nullptr;
}

const Mesh* MeshOf(const GameObject* object) {
    const MeshFilter* filter = object ? object->GetComponent<MeshFilter>() : nullptr;
    return filter ? filter->sharedMesh().get() : nullptr;
}

// A guide point this close to the axis would have severed the bar.
constexpr float kAxisClearance = 0.011f;

}  // namespace

// Returns at most one problem, because each check needs what the one before it established: the
// parts exist, the guide has a profile, the profile can be reached, and its mesh has an area.
std::vector<std::string> JobWoodTurning::ContentProblems() const {
    const WTWood* wood = _wood.get();
    const GameObject* guide = _objWoodTurningGuide.get();
    auto* tool = dynamic_cast<PfToolWoodturningChisel*>(Tool());
    if (!wood || !guide || !tool) return {"woodturning job without its bar, guide or chisel rack"};
    const auto* shape = guide->GetComponent<PfWoodturningGuide>();
    if (!shape)
        return {"woodturning guide \"" + guide->name() +
                "\" is not a revolved lathe profile (it needs a PfWoodturningGuide)"};
    // The closest to the axis the chisels may cut: the least remaining depth
    // less the 0.02 reach allowance, never on the axis itself.
    float depth = -1;
    // A depth of -1 means no handler has been seen yet, so the first one sets the value and later
    // ones can only lower it.
    for (InputHandlerMoveCutter* handler :
         tool->gameObject().GetComponentsInChildren<InputHandlerMoveCutter>(true))
        depth = depth < 0 ? handler->WoodRemainDepth() : std::min(depth, handler->WoodRemainDepth());
    // Least depths of 0.5 and 0.3 give 0.3 - 0.02 = 0.28. A depth of 0.02, or a rack without
    // handlers, would give 0 or less and is raised to 0.011.
    const float minimumRadius = std::max(std::max(depth, 0.0f) - 0.02f, kAxisClearance);
    const std::string problem =
        PfWoodturningGuide::ProfileProblem(shape->Profile(), wood->BarSize(), minimumRadius);
    if (!problem.empty()) return {"woodturning guide \"" + guide->name() + "\": " + problem};
    // Written as a negated comparison so that an area that is not a number is reported as well as
    // zero.
    if (!(UtilMesh::_MeshCompareGetSurfaceAreaOfMesh(PfWoodturningGuide::MeshOfProfile(shape->Profile())) >
          0))
        return {"woodturning guide \"" + guide->name() + "\" has no area to compare a turned piece with"};
    return {};
}

void JobWoodTurning::Fields(FieldVisitor& v) {
    JobBase::Fields(v);
    v("_wood", _wood);
    v("_objWoodTurningGuide", _objWoodTurningGuide);
}

// Without an archive the first chisel is used. The stored integer goes through
// ChiselTypeFromStored instead of being cast to the enum here.
JobWoodTurning::ChiselType JobWoodTurning::_StoredChisel() {
    ArchiveManager* archive = Archive();
    return DescriptorElement::ChiselTypeFromStored(archive ? archive->Items().chiselType
                                                           : static_cast<std::int32_t>(ChiselType::Chisel1));
}

void JobWoodTurning::_MyAwake() {
    WTWood* wood = _wood.get();
    GameObject* guide = _objWoodTurningGuide.get();
    auto* tool = dynamic_cast<PfToolWoodturningChisel*>(Tool());
    if (!wood || !guide || !tool) return;
    // From here on _IsWired is true; the return above leaves it false, and the tool's callback
    // unset, when a part is missing.
    _toolChisel = Ref<PfToolWoodturningChisel>(tool);
    const Ref<JobWoodTurning> self(this);
    tool->OnCutting = [self](PfToolWoodturningChisel* t, PfWoodturningChisel* c) {
        if (self) self->_OnCutting(t, c);
    };
    // Bar and guide stay hidden until CoroutineBeforePrepareJob shows them.
    wood->gameObject().SetActive(false);
    guide->SetActive(false);
}

void JobWoodTurning::_MyStart() {
    JobBase::_MyStart();
    if (PfToolWoodturningChisel* tool = _toolChisel.get()) tool->SetChilselType(_StoredChisel(), false);
}

Sequence JobWoodTurning::CoroutineBeforePrepareJob() {
    const Ref<JobWoodTurning> self(this);
    co_await JobBase::CoroutineBeforePrepareJob();
    // The job may be gone after a wait, so self is tested before any member is touched; the same
    // holds after the other waits in these coroutines.
    if (!self || !_IsWired()) co_return;
    if (WTWood* wood = _wood.get()) wood->gameObject().SetActive(true);
    if (GameObject* guide = _objWoodTurningGuide.get()) guide->SetActive(true);
    co_await WaitSeconds{0.3f};
    if (!self) co_return;
    if (ObstacleRotationByOffset* spin = SpinOf(_wood.get())) spin->StartRotation();
}

Sequence JobWoodTurning::CoroutineAfterPrepareJob() {
    const Ref<JobWoodTurning> self(this);
    co_await JobBase::CoroutineAfterPrepareJob();
    if (!self || !_IsWired()) co_return;
    ObjectPoolManager* pool = GameObjectPool();
    if (!pool) co_return;
    if (auto* button = pool->PopupUIButtonFinish<PfUIButtonFinish>(&gameObject())) {
        _buttonFinish = Ref<PfUIButtonFinish>(button);
        button->OnButtonClicked = [self] {
            if (self) self->_OnJobFinishButtonClicked();
        };
        // The button starts disabled, and _OnCutting enables it. That function also takes an
        // enabled button as the sign to stop counting.
        button->SetEnabled(false);
    }
    if (auto* menu = pool->PopupUIWoodTurningChiselMenu<PfUIWoodTurningChiselMenu>(&gameObject())) {
        _menuChisel = Ref<PfUIWoodTurningChiselMenu>(menu);
        // The stored chisel is selected before this job's callback is attached, so the selection
        // is not handled as a player's choice and saved again.
        menu->SetCurrentSelectedChisel(_StoredChisel());
        menu->OnChiselChanged = [self](ChiselType chisel) {
            if (self) self->_OnChiselChanged(chisel);
        };
    }
}

Sequence JobWoodTurning::CoroutineStartJob() {
    co_await JobBase::CoroutineStartJob();
}

// Counts the extents at or below the minimum. A sheet with one flat extent still passes, while a
// line with two or a point with three does not.
bool JobWoodTurning::WoodIsValid() const {
    const WTWood* wood = _wood.get();
    const Mesh* mesh = wood ? MeshOf(wood->ObjectWood()) : nullptr;
    vec3 meshMin, meshMax, meshSize;
    MyHelper::CalculateMeshBounds(mesh, meshMin, meshMax, meshSize);
    int flat = 0;
    for (int axis = 0; axis < 3; ++axis)
        if (meshSize[axis] <= PfObjectWoodturned::kMinimumExtent) ++flat;
    return flat < 2;
}

void JobWoodTurning::_OnCutting(PfToolWoodturningChisel* toolChisel, PfWoodturningChisel* chisel) {
    PfUIButtonFinish* button = _buttonFinish.get();
    if (!button || button->GetEnabled() || _finishTapped) return;
    _ResetCallToActionTutorialTime();
    // Each report adds the whole frame's time: at 0.02 s a frame it takes about 25 reports to
    // reach the 0.5 s. Reports that come before the button exists add nothing.
    _cuttingTime += world().time().deltaTime;
    // A bar cut away refuses every further cut, so the cutting time could
    // never add up: the button comes at once, and its tap fails the job.
    if (_cuttingTime >= kCuttingTimeToFinish || !WoodIsValid()) button->SetEnabled(true);
}

void JobWoodTurning::_OnChiselChanged(ChiselType chisel) {
    PfToolWoodturningChisel* tool = _toolChisel.get();
    if (!tool) return;
    if (!tool->SetChilselType(chisel, true)) {
        // Refused (a switch still running): the menu shows the chisel in use.
        if (PfUIWoodTurningChiselMenu* menu = _menuChisel.get())
            menu->SetCurrentSelectedChisel(tool->CurrentChisel());
        return;
    }
    // Saved only after the tool has accepted the change, so a refused choice is not what the next
    // job starts with.
    if (ArchiveManager* archive = Archive()) {
        archive->Items().chiselType = static_cast<std::int32_t>(chisel);
        archive->SaveArchiveItems();
    }
}

void JobWoodTurning::_OnJobFinishButtonClicked() {
    WTWood* wood = _wood.get();
    // Only the first tap counts: one report, and no more cutting after it.
    if (_finishTapped || !wood || !wood->ObjectWood()) return;
    _finishTapped = true;
    if (PfToolWoodturningChisel* tool = _toolChisel.get()) tool->SetToolUsable(false);
    if (PfUIButtonFinish* button = _buttonFinish.get()) button->SetEnabled(false);
    if (ObstacleRotationByOffset* spin = SpinOf(wood)) spin->StopRotation();
    const vec3 barPosition = wood->transform().position();
    // The clone is made while the bar is still active and is given the bar's parent, not the bar,
    // so hiding the bar next does not hide the piece.
    PfObjectWoodturned* clone = wood->CloneWoodturnedObject(wood->gameObject().parent());
    _woodturned = Ref<PfObjectWoodturned>(clone);
    wood->gameObject().SetActive(false);
    // A missing clone or one without a valid mesh fails the job with accuracy 0, and the return
    // skips both the effect and the hand-over.
    if (!clone || !clone->HasValidMesh()) {
        SetCompleteAccuracy(0);
        _InvokeOnJobCompleteEvent(false, barPosition, 0);
        return;
    }
    ShowEffectUnitTaskComplete(clone->transform().position());
    // The accuracy is set before the event is raised, here as in the failing branch, so whoever
    // handles the event can already read it.
    SetCompleteAccuracy(_CalculateAccuracy());
    _InvokeOnJobCompleteEvent(true, barPosition, 0);
    // An id of 0 or less means the piece is not handed on. This comes after the completion event,
    // so a later step must not expect the parameter while the event is being handled.
    if (JobParamHandOverID() > 0) JobParameter::AddParameter(JobParamHandOverID(), &clone->gameObject());
}

// Compares the guide's mesh with the bar's own turned mesh, not the clone's; the bar is already
// inactive by then, but its mesh can still be read. The guide is given with Y as its base axis and
// the bar with X. If either mesh is missing the score is 0.
float JobWoodTurning::_CalculateAccuracy() const {
    const Mesh* guide = MeshOf(_objWoodTurningGuide.get());
    const WTWood* wood = _wood.get();
    const Mesh* turned = wood ? MeshOf(wood->ObjectWood()) : nullptr;
    if (!guide || !turned) return 0;
    return UtilMesh::CalculateMeshSimilarity(*guide, UtilMesh::BaseAxis::AxisY, *turned,
                                             UtilMesh::BaseAxis::AxisX, RandomGenerator::Instance());
}

Sequence JobWoodTurning::CoroutineBeforeHandleFinishJob() {
    const Ref<JobWoodTurning> self(this);
    if (_IsWired()) {
        if (PfUIButtonFinish* button = _buttonFinish.get())
            ReturnToGamePool(PrefabKind::PfUIButtonFinish, *button);
        if (PfUIWoodTurningChiselMenu* menu = _menuChisel.get())
            ReturnToGamePool(PrefabKind::PfUIWoodTurningChiselMenu, *menu);
        // Both references are dropped once the objects are back in the pool, so a second run of
        // this step cannot return them twice.
        _buttonFinish.reset();
        _menuChisel.reset();
    }
    co_await JobBase::CoroutineBeforeHandleFinishJob();
    if (!self || !_IsWired()) co_return;
    // The guide stays visible through the base step and is hidden only after it.
    if (GameObject* guide = _objWoodTurningGuide.get()) guide->SetActive(false);
}

Sequence JobWoodTurning::CoroutineAfterHandleFinishJob() {
    co_await JobBase::CoroutineAfterHandleFinishJob();
}

}  // namespace wb
