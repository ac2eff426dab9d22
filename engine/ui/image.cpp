/*
 * Turns an image into coloured geometry, either one quad or the polygons of a partial fill.
 * Without a textured sprite it samples the atlas's white block, so the same path draws plain
 * colour. Fill points are relative to the rectangle, and BuildMesh maps them to positions and UVs.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"

namespace wb {

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!_sprite || !_sprite->texture) return;
    if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->SetSize(_sprite->pixelSize());
}

void Image::BuildMesh(UiMesh& mesh, const UiRect& rect, float, GlyphAtlas& atlas) {
    const bool textured = _sprite && _sprite->texture;
    mesh.texture = textured ? _sprite->texture.get() : &atlas.texture();
    const UiRect uv = textured ? _sprite->uvRect : atlas.whiteUvRect();
    const Color c = _color;
    if (_type == ImageType::Simple) {
        mesh.AddQuad(rect.min, rect.max, uv.min, uv.max, c);
        return;
    }
    const FillShape shape = ComputeFill(_fillMethod, _fillOrigin, _fillClockwise, _fillAmount);
    std::size_t next = 0;
    // Holds one polygon at a time, so ComputeFill must keep each to eight points.
    Vertex2D polygon[8];
    for (std::uint32_t n : shape.polygonSizes) {
        for (std::uint32_t i = 0; i < n; ++i) {
            // Mapping one point through both rectangles crops the picture instead of squeezing it.
            const vec2 p = shape.points[next + i];
            polygon[i] = {rect.PointAt(p), uv.PointAt(p), c};
        }
        mesh.AddPolygon(std::span<const Vertex2D>(polygon, n));
        // The points form one flat list: polygons of 4 and 3 points start at 0 and 4.
        next += n;
    }
}

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("_sprite", _sprite);
    v("_type", _type);
    v("_fillMethod", _fillMethod);
    v("_fillOrigin", _fillOrigin);
    v("_fillClockwise", _fillClockwise);
    v("_fillAmount", _fillAmount);
}

}  // namespace wb
