#pragma once

#include <string>

namespace wb {

class GameObject;

// Makes a renderer's object paintable from code (a piece handed on by an
// earlier job): a mesh collider when it has no collider, a Paintable, a
// MaterialCloner and a PaintableTexture on textureSlot per material, then
// activates them in that order. An object already paintable is left as it
// is (true). When a step fails, everything added is taken off again and the
// object is as before (false).
bool MakeObjectPaintable(GameObject& object, const std::string& textureSlot = "_OverlayTex");

}  // namespace wb
