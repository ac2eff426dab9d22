/*
 * Each scale is computed from the local scale saved in OnCreate, so a new size replaces the last
 * one instead of multiplying it.
 */
#include "game/frame/util_scale_to_meter.h"

#include "engine/core/transform.h"

namespace wb {

void UtilScaleToMeter::OnCreate() {
    _originalLocalScale = transform().localScale();
}

void UtilScaleToMeter::SetSize(const vec3& size) {
    _size = size;
    _Apply();
}

void UtilScaleToMeter::_Apply() {
    transform().SetLocalScale(_originalLocalScale * _size);
}

}  // namespace wb
