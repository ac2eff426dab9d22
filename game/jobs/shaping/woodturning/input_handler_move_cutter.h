#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/geometry/wt_wood_profile.h"
#include "game/jobs/framework/input_handler_base.h"

namespace wb {

class PfWoodturningChisel;
class WTWood;

// Moves its chisel with the finger in the working plane and asks the bar to
// cut the chisel's outline every frame the chisel moved. The drag is scaled
// by the longer screen side and slowed right after a frame that cut. The
// chisel slides freely along the bar and away from it, but its reach never
// comes closer to the axis than _woodRemainDepth less 0.02.
class InputHandlerMoveCutter final : public InputHandlerBase {
    WB_COMPONENT(InputHandlerMoveCutter)

    using PlaneType = WTWoodProfile::PlaneType;

    void Fields(FieldVisitor& v) override;

    // Told after every cut attempt: the chisel when wood came off, else nullptr.
    std::function<void(PfWoodturningChisel*)> OnCutting;

    // One cut attempt with the chisel where it stands.
    void Cut();
    // Whether the point is over an interface element (elements tagged
    // "TagIgnorePointOnGUI" do not count).
    bool HasUI(vec2 pos);

    PfWoodturningChisel* Cutter() const { return _cutter.get(); }
    WTWood* Wood() const { return _wood.get(); }
    float WoodRemainDepth() const { return _woodRemainDepth; }
    float MaxY() const { return _MaxY; }
    float InputDragRatioNormal() const { return _inputDragRatioNormal; }
    float InputDragRatioCutting() const { return _inputDragRatioCutting; }
    float InputCutterMove() const { return _inputCutterMove; }
    float CurrentInputDragRatio() const { return _currentInputDragRatio; }
    float ScreenMaxValue() const { return _screenMaxValue; }
    // The nearest the chisel's position may come to the bar along the
    // plane's second axis: bar - reach - remaining depth.
    float DepthLimit() const;

protected:
    void _MyAwake() override;
    void _MyStart() override;
    void _MyUpdate() override;

private:
    void _MoveTowards(vec2 pointer);

    PlaneType _planeType = PlaneType::PlaneXZ;
    Ref<PfWoodturningChisel> _cutter;
    Ref<WTWood> _wood;
    float _woodRemainDepth = 0;
    float _inputDragRatioNormal = 1.5f;
    float _inputDragRatioCutting = 5;
    float _inputCutterMove = 2;
    vec3 _previouseTouchPosition{0.0f};
    float _screenMaxValue = 1920.0f;
    float _currentInputDragRatio = 1;
    float _MaxY = 0;
    bool _touched = false;
};

}  // namespace wb
