#pragma once

#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/frame/object_pool.h"
#include "game/ui/ui_placement.h"

namespace wb {

// One job of the to-do row: its icon on a box, grey on white while to do,
// white on green once done.
class UIToDoListItem final : public Component {
    WB_COMPONENT(UIToDoListItem)

    void Fields(FieldVisitor& v) override {
        v("_imgBackgroundBox", _imgBackgroundBox);
        v("_imgJobIcon", _imgJobIcon);
    }

    Image* JobIcon() const { return _imgJobIcon.get(); }
    void SetChecked(bool bChecked);
    bool isChecked() const { return _bChecked; }

    static constexpr Color kIconToDo{0.5f, 0.5f, 0.5f, 1};
    static constexpr Color kBoxDone{0, 1, 0, 1};

protected:
    void OnCreate() override { SetChecked(false); }

private:
    Ref<Image> _imgBackgroundBox;
    Ref<Image> _imgJobIcon;
    bool _bChecked = false;
};

// The row of job icons a level shows, centred, one item per listed job.
class PfUIToDoList final : public Component, public IObjectPool {
    WB_COMPONENT(PfUIToDoList)

    void Fields(FieldVisitor& v) override { v("_items", _items); }

    static constexpr float ITEM_WIDTH = 160;
    static constexpr float ITEM_GAP = 30;

    // Builds the row from the jobs of the stages, in order, that are listed
    // (IncludeInJobList). Stages and jobs are read through JobList() and
    // IncludeInJobList(), as pointers or handles.
    template <class StageRange>
    void InitizlizeWith(const StageRange& stages);
    // The same for jobs already collected; with fewer items than jobs nothing changes.
    void InitizlizeWithJobs(std::span<const Component* const> jobs);

    void ShowToDoList() { gameObject().SetActive(true); }
    void HideToDoList() { gameObject().SetActive(false); }
    // Checks the job's item when it has one.
    void SetJobFinished(const Component* job);

    void ObjectPopuped() override;
    void ObjectReturned() override { _Cleanup(); }
    bool IsObjectUsing() override { return false; }

    // The job's item, or nullptr.
    UIToDoListItem* ItemOf(const Component* job) const;
    const std::vector<Ref<UIToDoListItem>>& items() const { return _items; }

protected:
    void OnCreate() override { _placement.Capture(gameObject()); }

private:
    // Every item hidden and unchecked.
    void _Cleanup();

    template <class P>
    static auto* _Deref(const P& p) {
        if constexpr (std::is_pointer_v<P>)
            return p;
        else
            return p.get();
    }

    std::vector<Ref<UIToDoListItem>> _items;
    std::vector<std::pair<Ref<const Component>, Ref<UIToDoListItem>>> _jobAndItem;
    TemplatePlacement _placement;
};

template <class StageRange>
void PfUIToDoList::InitizlizeWith(const StageRange& stages) {
    std::vector<const Component*> jobs;
    for (const auto& stageRef : stages) {
        const auto* stage = _Deref(stageRef);
        if (!stage) continue;
        for (const auto& jobRef : stage->JobList()) {
            const auto* job = _Deref(jobRef);
            if (job && job->IncludeInJobList()) jobs.push_back(job);
        }
    }
    InitizlizeWithJobs(jobs);
}

}  // namespace wb
