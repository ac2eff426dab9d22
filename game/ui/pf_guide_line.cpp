/*
 * Clears the strip's own local placement, leaving its parent to position it.
 */
#include "game/ui/pf_guide_line.h"

namespace wb {

void PfGuideLine::Initialize() {
    transform().SetLocalPosition(vec3(0));
    transform().SetLocalEulerAngles(vec3(0));
    transform().SetLocalScale(vec3(1));
}

}  // namespace wb
