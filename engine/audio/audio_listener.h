#pragma once

#include "engine/core/component.h"

namespace wb {

// The ears of the scene; put one on the camera. With several, the first one
// enabled is used; with none, the listener sits at the world origin.
class AudioListener final : public Component {
    WB_COMPONENT(AudioListener)

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace wb
