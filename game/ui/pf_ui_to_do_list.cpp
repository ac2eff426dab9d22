/*
 * Lays out a row of prebuilt items, one per job, and ticks them off as jobs finish.
 * InitizlizeWithJobs pairs jobs with items in _jobAndItem, which ItemOf and SetJobFinished then
 * search.
 */
#include "game/ui/pf_ui_to_do_list.h"

namespace wb {

void UIToDoListItem::SetChecked(bool bChecked) {
    _bChecked = bChecked;
    if (Image* icon = _imgJobIcon.get()) icon->SetColor(bChecked ? Color::White() : kIconToDo);
    if (Image* box = _imgBackgroundBox.get()) box->SetColor(bChecked ? kBoxDone : Color::White());
}

void PfUIToDoList::_Cleanup() {
    for (const auto& item : _items) {
        if (!item) continue;
        item->gameObject().SetActive(false);
        item->SetChecked(false);
    }
}

void PfUIToDoList::InitizlizeWithJobs(std::span<const Component* const> jobs) {
    // Checked before the cleanup, so a list that is too long leaves the old row and its pairs as
    // they were.
    if (_items.size() < jobs.size()) return;
    _Cleanup();
    _jobAndItem.clear();
    // Past this point there is at least one job and so at least one item, which front() needs.
    if (jobs.empty()) return;
    const UIToDoListItem* first = _items.front().get();
    const vec3 firstLocal = first ? LayoutLocalPosition(first->gameObject()) : vec3(0);
    const float n = static_cast<float>(jobs.size());
    // Centre of the first item, with the row centred on 0. Three jobs span 540, so the centres are
    // -190, 0 and 190.
    const float start = ITEM_WIDTH / 2 - (ITEM_WIDTH * n + ITEM_GAP * (n - 1)) / 2;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        UIToDoListItem* item = _items[i].get();
        if (!item) continue;
        item->gameObject().SetActive(true);
        item->SetChecked(false);
        const float x = start + (ITEM_WIDTH + ITEM_GAP) * static_cast<float>(i);
        SetLayoutLocalPosition(item->gameObject(), vec2(x, firstLocal.y));
        _jobAndItem.emplace_back(Ref<const Component>(jobs[i]), Ref<UIToDoListItem>(item));
    }
}

UIToDoListItem* PfUIToDoList::ItemOf(const Component* job) const {
    // A null job must not match a pair whose own job handle reads null.
    if (!job) return nullptr;
    for (const auto& [listed, item] : _jobAndItem)
        if (listed.get() == job) return item.get();
    return nullptr;
}

void PfUIToDoList::SetJobFinished(const Component* job) {
    if (UIToDoListItem* item = ItemOf(job)) item->SetChecked(true);
}

void PfUIToDoList::ObjectPopuped() {
    _placement.Restore(gameObject());
}

}  // namespace wb
