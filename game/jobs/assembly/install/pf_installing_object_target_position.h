#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace wb {

class Material;
class MeshRenderer;

// A place on the furniture that takes one part with its id. Its collider is
// the drop area. While one of its parts is dragged its renderers (all under
// it but the _excludeFromApplyMaterialRoot sub-tree) blink from _hideColor
// to _targetColor and back, on their own material instances; with
// _ignoreMaterialEffect they never change.
class PfInstallingObjectTargetPosition final : public Component {
    WB_COMPONENT(PfInstallingObjectTargetPosition)

    void Fields(FieldVisitor& v) override {
        v("_id", _id);
        v("_excludeFromApplyMaterialRoot", _excludeFromApplyMaterialRoot);
        v("_targetColor", _targetColor);
        v("_hideColor", _hideColor);
        v("_ignoreMaterialEffect", _ignoreMaterialEffect);
        v("_blinkDuration", _blinkDuration);
    }

    void ShowTargetColor();
    void HideTargetColor();
    // The collider on or off.
    void EnableInstalling(bool bEnable);

    const std::string& ID() const { return _id; }
    bool HasInstallingObject() const { return _hasInstallingObject; }
    void SetHasInstallingObject(bool has) { _hasInstallingObject = has; }
    bool IgnoreMaterialEffect() const { return _ignoreMaterialEffect; }
    bool IsBlinking() const { return _blinking; }
    const Color& TargetColor() const { return _targetColor; }
    const Color& HideColor() const { return _hideColor; }
    Collider* PlaceCollider() const { return _collider.get(); }
    // The renderers that blink, children before their parents.
    std::vector<MeshRenderer*> BlinkingRenderers() const;

protected:
    void OnCreate() override;
    void OnStart() override { HideTargetColor(); }
    void OnDestroy() override;

private:
    void _CollectRenderers(Transform& t, std::vector<MeshRenderer*>& out) const;

    std::string _id = "0";
    Ref<Transform> _excludeFromApplyMaterialRoot;
    Color _targetColor{0, 1, 0, 0.5f};
    Color _hideColor{0, 1, 0, 0};
    bool _ignoreMaterialEffect = false;
    float _blinkDuration = 0.5f;
    Ref<Collider> _collider;
    bool _hasInstallingObject = false;
    bool _blinking = false;
};

}  // namespace wb
