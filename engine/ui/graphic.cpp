/*
 * Exposes the colour and hit-test flag as fields; tint is not among them.
 */
#include "engine/ui/graphic.h"

#include "engine/core/fields.h"

namespace wb {

void Graphic::Fields(FieldVisitor& v) {
    v("_color", _color);
    v("_raycastTarget", _raycastTarget);
}

}  // namespace wb
