/*
 * Plays a sheet job in two phases, tracked by _tapDown and _picked: a tap on a chooser button
 * spread over two calls, then a swipe left to DirectionSwipe. While _PickMaterial returns true,
 * Step returns before the swipe, so the two gestures do not start in the same frame. A change of
 * job goes through Release, which clears both flags and gives the new job its own tap.
 */
#include "app/autoplay/sheet_strategy.h"

#include "engine/input/pointer.h"
#include "game/jobs/surface/sheet/job_apply_sheet.h"
#include "game/jobs/surface/sheet/pf_tool_sheet.h"
#include "game/jobs/surface/sheet/pf_ui_choose_sheet.h"
#include "game/ui/screens/ui_image_button.h"
#include "game/ui/ui_placement.h"

namespace wb {
namespace {

// Sheet1 follows Sheet8.
DescriptorElement::SheetType NextSheet(DescriptorElement::SheetType type) {
    const auto n = static_cast<std::int32_t>(type);
    // Values outside the range also give 1: 7 becomes 8, while 0 and 9 both become 1.
    return static_cast<DescriptorElement::SheetType>(n >= 1 && n < 8 ? n + 1 : 1);
}

}  // namespace

bool SheetStrategy::Handles(const JobBase& job) const {
    return dynamic_cast<const JobApplySheet*>(&job) != nullptr;
}

bool SheetStrategy::_PickMaterial(const JobBase& job, Pointer& pointer) {
    // Second half of the tap, one call after the press. It still returns true, so the swipe waits
    // for a later frame.
    if (_tapDown) {
        pointer.PushRelease(_tap);
        _tapDown = false;
        _picked = true;
        return true;
    }
    if (_picked) return false;
    const auto& sheet = static_cast<const JobApplySheet&>(job);
    const PfUIChooseSheet* chooser = sheet.UIChooseSheet();
    const UIImageButton* button =
        chooser ? chooser->ButtonOf(NextSheet(chooser->CurrentSheetType())) : nullptr;
    // With no button to tap, the pick counts as done and the swipe goes ahead with the present
    // sheet.
    if (!button || !button->gameObject().activeInHierarchy() || !button->GetButtonEnabled()) {
        _picked = true;
        return false;
    }
    _tap = ScreenPointOf(button->gameObject());
    pointer.PushPress(_tap);
    _tapDown = true;
    return true;
}

void SheetStrategy::Step(const JobBase& job, const Camera& camera, Pointer& pointer) {
    if (_job.get() != &job) {
        // Release also resets _job, so the new job has to be stored after it.
        Release(pointer);
        _job = Ref<const JobBase>(&job);
    }
    const auto* sheet = dynamic_cast<const JobApplySheet*>(&job);
    const PfToolSheet* roller = sheet ? sheet->ToolSheet() : nullptr;
    const InputHandlerMoveByDirection* handler = roller ? roller->DirectionHandler() : nullptr;
    if (!handler) {
        _swipe.Release(pointer);
        return;
    }
    const bool usable = job.JobStarted() && roller->GetToolUsable();
    if (usable && _PickMaterial(job, pointer)) return;
    _swipe.Step(*handler, usable, camera, pointer);
}

void SheetStrategy::Release(Pointer& pointer) {
    if (_tapDown) pointer.PushRelease(_tap);
    _tapDown = false;
    _picked = false;
    _swipe.Release(pointer);
    _job.reset();
}

}  // namespace wb
