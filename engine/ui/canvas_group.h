#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace wb {

// Fades, disables or lets touches through a whole subtree: alpha multiplies
// every element below (nested groups multiply too), interactable false makes
// every button and slider below non-interactable, and blocksRaycasts false
// removes the subtree from the hit test.
class CanvasGroup final : public Component {
    WB_COMPONENT(CanvasGroup)

    float alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    // Starts afresh instead of combining with the groups above.
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    void Fields(FieldVisitor& v) override {
        v("_alpha", _alpha);
        v("_interactable", _interactable);
        v("_blocksRaycasts", _blocksRaycasts);
        v("_ignoreParentGroups", _ignoreParentGroups);
    }

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace wb
