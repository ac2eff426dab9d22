/*
 * Turns a shape setting into a shared texture and hands it to the component on the same object
 * that draws it. Both classes clamp the resolution to 8 to 1024 and ask SharedShapeTexture, so
 * equal settings share one image. UIShapeSprite wraps it in a new Sprite for the Image;
 * EffectShapeTexture does its work once, on creation.
 */
#include "game/ui/ui_shape_sprite.h"

#include <algorithm>
#include <memory>

#include "engine/render/particle_system.h"
#include "engine/render/renderable_mesh.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace wb {

void UIShapeSprite::Apply() {
    auto* image = gameObject().GetComponent<Image>();
    if (!image) return;
    const int resolution = std::clamp(_resolution, 8, 1024);
    ShapeSpec spec;
    spec.shape = _shape;
    spec.thickness = _thickness;
    spec.outline = _outline;
    spec.width = spec.height = resolution;
    if (_shape == UiShape::RoundedRect) {
        vec2 size(1, 1);
        if (const auto* rect = gameObject().GetComponent<RectTransform>()) size = rect->size();
        // At least one unit a side, so an element with no size yet does not divide by zero below.
        size = glm::max(size, vec2(1));
        // The longer side gets the full resolution: 200 by 50 units at 128 gives 0.64 texels per
        // unit, a 128 by 32 texture, and a radius of 24 becomes 15.36 texels.
        const float texelsPerUnit = resolution / std::max(size.x, size.y);
        spec.width = std::max(4, static_cast<int>(std::lround(size.x * texelsPerUnit)));
        spec.height = std::max(4, static_cast<int>(std::lround(size.y * texelsPerUnit)));
        spec.cornerRadius = _cornerRadius * texelsPerUnit;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = SharedShapeTexture(spec);
    image->SetSprite(std::move(sprite));
}

void EffectShapeTexture::OnCreate() {
    ShapeSpec spec;
    spec.shape = _shape;
    spec.width = spec.height = std::clamp(_resolution, 8, 1024);
    auto texture = SharedShapeTexture(spec);
    if (auto* particles = gameObject().GetComponent<ParticleSystem>()) {
        // Works on a copy, so other holders of the same material keep their own texture and flags.
        auto material = particles->material ? std::make_shared<Material>(*particles->material)
                                            : std::make_shared<Material>();
        material->texture = std::move(texture);
        material->unlit = true;
        material->transparent = true;
        particles->material = std::move(material);
    } else if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) {
        sprite->sprite = std::move(texture);
    } else if (auto* renderer = gameObject().GetComponent<MeshRenderer>()) {
        if (Material* material = renderer->material()) material->texture = std::move(texture);
    }
}

}  // namespace wb
