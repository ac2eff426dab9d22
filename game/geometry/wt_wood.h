#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "game/geometry/wt_wood_profile.h"

namespace wb {

class PfObjectWoodturned;

constexpr auto EnumEntries(WTWoodProfile::PlaneType) {
    return std::array{EnumEntry{"PlaneXY", 0}, EnumEntry{"PlaneXZ", 1}};
}

// The wooden bar on the lathe. It owns the bar's half-profile, cuts chisel
// outlines out of it, shows the profile revolved about the bar's local x
// axis on its "ObjectCut" child, throws off the pieces a cut severs, and
// at the end clones the turned result into a standalone object.
class WTWood final : public Component {
    WB_COMPONENT(WTWood)

    using PlaneType = WTWoodProfile::PlaneType;

    void Fields(FieldVisitor& v) override {
        v("_planeType", _planeType);
        v("_barSize", _barSize);
        v("_matIn", _matIn);
        v("_matOut", _matOut);
    }

    // Half-length along the axis and radius.
    const vec2& BarSize() const { return _barSize; }
    // The "ObjectCut" child that shows the turned bar, or nullptr before Create3D.
    GameObject* ObjectWood() const { return _child_object.get(); }
    // The displayed mesh; the same mesh is rebuilt after every accepted cut.
    const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
    // The profile with its work lists (contour_DEL holds the last cut's severed pieces).
    const WTWoodProfile& profile() const { return _profile; }

    // The profile := the bar rectangle.
    void ContourWoodReset() { _profile.ContourWoodReset(); }
    // The plane profile from the profile and the bar's present position.
    void GetAllContour() { _profile.GetAllContour(transform().position()); }
    // Cuts the clockwise chisel outline (plane coordinates) out of the bar;
    // on success the mesh is rebuilt and severed pieces are thrown off. The
    // outline is consumed, so callers rebuild it for every call.
    bool CutContour(std::vector<vec2>& contour_cut);
    // Makes the display child on first use, rebuilds the mesh and throws off
    // the pieces of the last cut.
    void Create3D();
    // Fills mm with the revolution of profile lv2 (no texture coordinates).
    void getMesh3D(const std::vector<vec2>& lv2, Mesh& mm) { _profile.getMesh3D(lv2, mm); }

    // A standalone copy of the turned bar without joint or body, carrying a
    // PfObjectWoodturned, under parent (when given) at the display child's
    // world placement; nullptr before there is a display child.
    PfObjectWoodturned* CloneWoodturnedObject(GameObject* parent);

    // How long a severed piece stays before it goes.
    static constexpr float kSeveredPieceLifetime = 3.0f;

protected:
    void OnCreate() override;

private:
    void _CreateDisplayObject();
    void _ThrowOff(const std::vector<vec2>& piece);

    PlaneType _planeType = PlaneType::PlaneXZ;
    vec2 _barSize{0.8f, 0.4f};
    std::shared_ptr<Material> _matIn;
    std::shared_ptr<Material> _matOut;

    WTWoodProfile _profile;
    std::shared_ptr<Mesh> _mesh;
    Ref<GameObject> _child_object;
};

}  // namespace wb
