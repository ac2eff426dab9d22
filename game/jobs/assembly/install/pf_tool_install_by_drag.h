#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/jobs/framework/pf_tool_base.h"

namespace wb {

class InputHandlerDragAndInstall;
class PfInstallingObjectByDrag;
class PfInstallingObjectTargetPosition;

// Where a dropped part goes: the place's own position, or the point where
// the finger's ray hit the place.
enum class InstallPosition : std::int32_t { TargetPosition = 0, HitPosition = 1 };
constexpr auto EnumEntries(InstallPosition) {
    return std::array{EnumEntry{"TargetPosition", 0}, EnumEntry{"HitPosition", 1}};
}

// The install tool: turns its handler's drags into the job's part
// callbacks. While a part is carried its indicator lights exactly when the
// first thing under the finger is a place with its id; a drop there that
// installs plays the installed sound and haptic pulse.
class PfToolInstallByDrag final : public PfToolBase {
    WB_COMPONENT(PfToolInstallByDrag)

    void Fields(FieldVisitor& v) override {
        PfToolBase::Fields(v);
        v("_pivot", _pivot);
        v("_installPosition", _installPosition);
    }

    std::function<void(PfInstallingObjectByDrag*)> OnInstallingObjectDragStart;
    std::function<void(PfInstallingObjectByDrag*, PfInstallingObjectTargetPosition*, const vec3&)>
        OnInstallingObjectDragStop;
    std::function<void(PfInstallingObjectByDrag*)> OnInstallingObjectDrag;

    Transform* Pivot() const { return _pivot.get(); }
    InstallPosition GetInstallPosition() const { return _installPosition; }
    InputHandlerDragAndInstall* InputDrag() const { return _inputDrag.get(); }

protected:
    void _MyAwake() override;

private:
    void _OnDragStart();
    void _OnDrag();
    void _OnDragEnd();
    // The place under the pointer, if it is the first hit; hit is filled when
    // anything is hit.
    PfInstallingObjectTargetPosition* _PlaceUnderPointer(bool& hitSomething, vec3& hitPoint) const;

    Ref<Transform> _pivot;
    InstallPosition _installPosition = InstallPosition::TargetPosition;
    Ref<InputHandlerDragAndInstall> _inputDrag;
};

}  // namespace wb
