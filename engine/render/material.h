#pragma once

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/fields.h"
#include "engine/render/texture.h"

namespace wb {

// How a surface looks. A shared asset: renderers hold it through
// shared_ptr, and a renderer's own instance is a copy (see MeshRenderer).
//
// Textures are CPU images; the renderer uploads one again whenever its
// version changes, so painting into a texture shows on the next frame.
class Material {
public:
    std::string name;
    // Multiplies the texture and the mesh's vertex colours; alpha is used
    // by transparent materials.
    Color color = Color::White();
    std::shared_ptr<Texture> texture;
    // Drawn over the base texture by its own alpha, in the same pass (paint
    // layers, dirt).
    std::shared_ptr<Texture> overlayTexture;
    // Blended and drawn after the opaque surfaces, far to near.
    bool transparent = false;
    // Both faces drawn (sheets, cloth, thin cards).
    bool doubleSided = false;
    // Colour and textures only, no light (effects, markers).
    bool unlit = false;

    Material() = default;
    explicit Material(Color c, std::string materialName = "") : name(std::move(materialName)), color(c) {}

    // The settings as they are written in material files.
    template <class Visitor>
    void Fields(Visitor& v) {
        v("color", color);
        v("texture", texture);
        v("overlayTexture", overlayTexture);
        v("transparent", transparent);
        v("doubleSided", doubleSided);
        v("unlit", unlit);
    }
};

}  // namespace wb
