/*
 * OnStart builds a table of the stitch marks in child order, with each mark's time on the path and
 * its original and sewn scales. The pop-in and SetSewPosition both work from that table and do
 * nothing while it is empty. Scales are computed from the stored original, so repeated calls do
 * not shrink a mark further and moving back enlarges it again.
 */
#include "game/jobs/shaping/sew/sew_string_manager.h"

#include <algorithm>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace wb {

void SewStringManager::OnStart() {
    _sew_strings.clear();
    std::vector<PfSewString*> marks;
    const Transform& root = transform();
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        GameObject& child = root.child(i).gameObject();
        if (PfSewString* mark = child.GetComponent<PfSewString>()) {
            child.SetActive(false);
            marks.push_back(mark);
        }
    }
    int index = 0;
    const int count = static_cast<int>(marks.size());
    for (PfSewString* mark : marks) {
        // Five marks get 0, 0.25, 0.5, 0.75 and 1. A lone mark gets 0, as count - 1 would divide
        // by zero.
        const float t = count < 2 ? std::clamp(static_cast<float>(index), 0.0f, 1.0f)
                                  : static_cast<float>(index) / static_cast<float>(count - 1);
        Transform& mt = mark->transform();
        if (const PathComponent* path = _pathSew.get()) {
            const vec3 point = path->PointAt(t);
            mt.SetPosition(point);
            mt.LookAt(point + path->DirectionAt(t));
        }
        SewStringInfo info;
        info.SewString = Ref<PfSewString>(mark);
        info.timeAtPath = t;
        info.originalScale = mt.localScale();
        info.targetScale = mt.localScale() * _scaleFactorFowSewing;
        _sew_strings[index++] = info;
    }
}

Sequence SewStringManager::CoroutineShowSewString() {
    const Ref<SewStringManager> self(this);
    if (_sew_strings.empty()) co_return;
    // The table may change during the waits, so the keys are copied and each is looked up again;
    // no iterator is held across a suspension.
    std::vector<int> keys;
    for (const auto& entry : _sew_strings) keys.push_back(entry.first);
    for (int key : keys) {
        if (!self) co_return;
        const auto found = _sew_strings.find(key);
        if (found == _sew_strings.end()) continue;
        if (PfSewString* mark = found->second.SewString.get()) {
            mark->gameObject().SetActive(true);
            Transform& mt = mark->transform();
            // Starts at 1.3 times the size and settles over 0.3 s. The next mark starts after 0.1
            // s, so the pops overlap, and the final wait lets the last one end.
            mt.SetLocalScale(found->second.originalScale * 1.3f);
            if (TweenSystem* tweens = world().GetService<TweenSystem>())
                tweens->DoScale(mt, found->second.originalScale, 0.3f);
            else
                mt.SetLocalScale(found->second.originalScale);
        }
        co_await WaitSeconds{0.1f};
    }
    co_await WaitSeconds{0.3f};
}

void SewStringManager::SetSewPosition(float pos) {
    for (auto& [key, info] : _sew_strings) {
        PfSewString* mark = info.SewString.get();
        if (!mark) continue;
        TweenSystem* tweens = world().GetService<TweenSystem>();
        // A pop-in still running would go on writing its own scale over the one set below.
        if (tweens) tweens->Kill(mark->transform());
        vec3 scale = info.originalScale;
        // With pos 0.5, range 0.1 and factor 0.5, a mark at 0.575 is a quarter of the way to its
        // sewn size, so 0.875 of the original; from 0.6 on, marks keep full size. A range of 0
        // never reaches the division, since the second test then fails.
        if (info.timeAtPath <= pos)
            scale = info.targetScale;
        else if (info.timeAtPath < pos + _affectRange)
            scale = glm::mix(info.originalScale, info.targetScale,
                             std::clamp(1.0f - (info.timeAtPath - pos) / _affectRange, 0.0f, 1.0f));
        mark->transform().SetLocalScale(scale);
    }
}

}  // namespace wb
