#include "game/ui/shape_raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <initializer_list>
#include <limits>
#include <map>

#include "engine/core/math.h"

namespace wb {
namespace {

// ---- distance functions (negative inside) ------------------------------------

float Circle(vec2 p, vec2 c, float r) {
    return glm::length(p - c) - r;
}

float Box(vec2 p, vec2 c, vec2 half, float r) {
    const vec2 q = glm::abs(p - c) - half + vec2(r);
    return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Capsule(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    const vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    const vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    const vec2 pq0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
    const vec2 pq1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
    const vec2 pq2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
    const float s = (e0.x * e2.y - e0.y * e2.x) < 0 ? -1.0f : 1.0f;
    const vec2 d = glm::min(glm::min(vec2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                                     vec2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                            vec2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -std::sqrt(d.x) * (d.y < 0 ? -1.0f : 1.0f);
}

// A five-pointed star of outer radius r; rf sets how deep the points are cut.
float Star5(vec2 p, float r, float rf) {
    const vec2 k1(0.809016994f, -0.587785252f);
    const vec2 k2(-k1.x, k1.y);
    p.x = std::abs(p.x);
    p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
    p.x = std::abs(p.x);
    p.y -= r;
    const vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
    const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, r);
    const float side = p.y * ba.x - p.x * ba.y;
    return glm::length(p - ba * h) * (side < 0 ? -1.0f : 1.0f);
}

// ---- layered icons ----------------------------------------------------------

struct Layer {
    float distance;
    Color color;
    bool outlined = true;
};

// At most as many layers as the hand has; filled per texel, so kept off the heap.
struct Layers {
    std::array<Layer, 7> items;
    std::size_t count = 0;
    Layers(std::initializer_list<Layer> layers) {
        for (const Layer& layer : layers) items[count++] = layer;
    }
    const Layer* begin() const { return items.data(); }
    const Layer* end() const { return items.data() + count; }
};

const Color kInk{0.13f, 0.15f, 0.22f, 1};

Layers HandLayers(vec2 p) {
    const Color skin = Color::White();
    return {
        {Box(p, {0.53f, 0.10f}, {0.20f, 0.09f}, 0.035f), Color(0.16f, 0.53f, 1.0f)},  // sleeve
        {Box(p, {0.53f, 0.35f}, {0.19f, 0.17f}, 0.09f), skin},                        // palm
        {Capsule(p, {0.76f, 0.42f}, {0.76f, 0.48f}, 0.055f), skin},                   // little finger
        {Capsule(p, {0.66f, 0.45f}, {0.66f, 0.53f}, 0.064f), skin},                   // ring finger
        {Capsule(p, {0.54f, 0.47f}, {0.54f, 0.56f}, 0.068f), skin},                   // middle finger
        {Capsule(p, {0.36f, 0.32f}, {0.24f, 0.48f}, 0.066f), skin},                   // thumb
        {Capsule(p, {0.40f, 0.42f}, {0.40f, 0.86f}, 0.072f), skin},                   // index finger
    };
}

Layers SkullLayers(vec2 p) {
    const Color bone{0.97f, 0.96f, 0.92f, 1};
    const float head = std::min(Circle(p, {0.5f, 0.58f}, 0.33f), Box(p, {0.5f, 0.28f}, {0.2f, 0.13f}, 0.06f));
    float teeth = 1e9f;
    for (float x : {0.43f, 0.5f, 0.57f}) teeth = std::min(teeth, Box(p, {x, 0.22f}, {0.011f, 0.06f}, 0.005f));
    return {
        {head, bone},
        {std::min(Circle(p, {0.37f, 0.56f}, 0.09f), Circle(p, {0.63f, 0.56f}, 0.09f)), kInk, false},
        {Triangle(p, {0.5f, 0.45f}, {0.455f, 0.37f}, {0.545f, 0.37f}), kInk, false},
        {teeth, kInk, false},
    };
}

Layers CrownLayers(vec2 p) {
    const Color gold{1.0f, 0.78f, 0.16f, 1};
    float body = Box(p, {0.5f, 0.42f}, {0.34f, 0.11f}, 0.02f);
    body = std::min(body, Triangle(p, {0.16f, 0.36f}, {0.36f, 0.36f}, {0.19f, 0.74f}));
    body = std::min(body, Triangle(p, {0.36f, 0.36f}, {0.64f, 0.36f}, {0.5f, 0.82f}));
    body = std::min(body, Triangle(p, {0.64f, 0.36f}, {0.84f, 0.36f}, {0.81f, 0.74f}));
    const float jewels = std::min({Circle(p, {0.19f, 0.76f}, 0.05f), Circle(p, {0.5f, 0.84f}, 0.055f),
                                   Circle(p, {0.81f, 0.76f}, 0.05f)});
    return {
        {body, gold},
        {Box(p, {0.5f, 0.27f}, {0.36f, 0.07f}, 0.035f), Color(1.0f, 0.66f, 0.1f)},
        {jewels, Color(1.0f, 0.33f, 0.38f)},
        {Circle(p, {0.5f, 0.27f}, 0.04f), Color(0.3f, 0.62f, 1.0f)},
    };
}

// Flat white icons, drawn as one shape.
float StarDistance(vec2 p) {
    return Star5(p - vec2(0.5f, 0.47f), 0.46f, 0.45f) - 0.02f;
}

float CheckDistance(vec2 p) {
    return std::min(Capsule(p, {0.2f, 0.52f}, {0.42f, 0.28f}, 0.085f),
                    Capsule(p, {0.42f, 0.28f}, {0.82f, 0.74f}, 0.085f));
}

float WrenchDistance(vec2 p) {
    const float head = std::max(Circle(p, {0.68f, 0.68f}, 0.2f), -Circle(p, {0.8f, 0.8f}, 0.12f));
    const float handle = Capsule(p, {0.26f, 0.26f}, {0.6f, 0.6f}, 0.08f);
    return std::max(std::min(head, handle), -Circle(p, {0.27f, 0.27f}, 0.035f));
}

// ---- compositing ------------------------------------------------------------

// Straight-alpha "over".
Color Over(const Color& dst, const Color& src, float coverage) {
    const float a = src.a * coverage;
    if (a <= 0) return dst;
    const float outA = a + dst.a * (1 - a);
    if (outA <= 0) return Color::Clear();
    auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
}

// Coverage of a pixel by a shape whose edge is `distance` texels away.
float Coverage(float distanceInTexels) {
    return std::clamp(0.5f - distanceInTexels, 0.0f, 1.0f);
}

Color Flat(float distanceInTexels) {
    return Color(1, 1, 1, Coverage(distanceInTexels));
}

}  // namespace

std::string ShapeSpec::Key() const {
    return std::to_string(static_cast<int>(shape)) + ":" + std::to_string(width) + "x" +
           std::to_string(height) + ":" + std::to_string(cornerRadius) + ":" + std::to_string(thickness) +
           ":" + std::to_string(outline);
}

namespace {

// Where a shape sits in its texture.
struct ShapeFrame {
    int w = 2, h = 2;
    float side = 2;    // the smaller side: square shapes use unit coordinates across it
    vec2 origin{0};    // the unit square's corner, in texels
    float margin = 0;  // a clear border keeps filtering from bleeding
};

ShapeFrame FrameOf(const ShapeSpec& spec) {
    ShapeFrame f;
    f.w = std::clamp(spec.width, 2, 2048);
    f.h = std::clamp(spec.height, 2, 2048);
    f.side = static_cast<float>(std::min(f.w, f.h));
    f.origin = vec2((f.w - f.side) * 0.5f, (f.h - f.side) * 0.5f);
    f.margin = 1.5f / f.side;
    return f;
}

// The painted layers of the shapes drawn in several.
Layers LayersOf(UiShape shape, vec2 p) {
    return shape == UiShape::Hand ? HandLayers(p) : shape == UiShape::Skull ? SkullLayers(p) : CrownLayers(p);
}

// The colour of the texel centred at `texel`.
Color ShapeTexel(const ShapeSpec& spec, const ShapeFrame& f, vec2 texel) {
    const vec2 p = (texel - f.origin) / f.side;  // unit coordinates, y up
    const vec2 c = p - vec2(0.5f);
    const float r = glm::length(c);
    Color out = Color::Clear();
    switch (spec.shape) {
        case UiShape::Circle:
            out = Flat((r - (0.5f - f.margin)) * f.side);
            break;
        case UiShape::Ring: {
            const float outer = 0.5f - f.margin;
            const float inner = outer * (1 - std::clamp(spec.thickness, 0.01f, 1.0f));
            out = Flat((std::abs(r - (outer + inner) * 0.5f) - (outer - inner) * 0.5f) * f.side);
            break;
        }
        case UiShape::RoundedRect: {
            const vec2 half(f.w * 0.5f - 1.0f, f.h * 0.5f - 1.0f);
            const float radius = std::clamp(spec.cornerRadius, 0.0f, std::min(half.x, half.y));
            out = Flat(Box(texel, vec2(f.w, f.h) * 0.5f, half, radius));
            break;
        }
        case UiShape::Glow: {
            const float t = r / 0.5f;
            out = Color(1, 1, 1, t >= 1 ? 0.0f : std::exp(-5.0f * t * t) * (1 - t));
            break;
        }
        case UiShape::Sparkle: {
            const vec2 a = glm::abs(c);
            const float streaks = std::exp(-a.x / 0.018f) * std::max(0.0f, 1 - a.y / 0.48f) +
                                  std::exp(-a.y / 0.018f) * std::max(0.0f, 1 - a.x / 0.48f);
            const float core = std::exp(-(r / 0.07f) * (r / 0.07f));
            const float halo = 0.35f * std::exp(-(r / 0.2f) * (r / 0.2f));
            out = Color(1, 1, 1, std::clamp(core + halo + 0.9f * streaks, 0.0f, 1.0f));
            break;
        }
        case UiShape::Star:
            out = Flat(StarDistance(p) * f.side);
            break;
        case UiShape::Check:
            out = Flat(CheckDistance(p) * f.side);
            break;
        case UiShape::Wrench:
            out = Flat(WrenchDistance(p) * f.side);
            break;
        case UiShape::Confetti:
            out = Flat(Box(p, vec2(0.5f), vec2(0.42f, 0.2f), 0.08f) * f.side);
            break;
        case UiShape::Hand:
        case UiShape::Skull:
        case UiShape::Crown: {
            const Layers layers = LayersOf(spec.shape, p);
            const float ink = spec.outline * f.side;
            for (const Layer& layer : layers) {
                const float d = layer.distance * f.side;
                if (layer.outlined && ink > 0) out = Over(out, kInk, Coverage(d - ink));
                out = Over(out, layer.color, Coverage(d));
            }
            break;
        }
    }
    return out;
}

// A lower bound, in texels, on the distance from `texel` to anything the
// shape draws there (minus infinity where no bound is known). Each distance
// function grows by at most one unit per unit moved, so the bound at a
// tile's centre less its half diagonal bounds the whole tile.
float ClearDistance(const ShapeSpec& spec, const ShapeFrame& f, vec2 texel) {
    const vec2 p = (texel - f.origin) / f.side;
    const vec2 c = p - vec2(0.5f);
    const float r = glm::length(c);
    // A flat shape covers nothing from half a texel outside its edge on.
    const auto flat = [&](float unitDistance) { return unitDistance * f.side - 0.5f; };
    switch (spec.shape) {
        case UiShape::Circle:
            return flat(r - (0.5f - f.margin));
        case UiShape::Ring: {
            const float outer = 0.5f - f.margin;
            const float inner = outer * (1 - std::clamp(spec.thickness, 0.01f, 1.0f));
            return flat(std::abs(r - (outer + inner) * 0.5f) - (outer - inner) * 0.5f);
        }
        case UiShape::RoundedRect: {
            const vec2 half(f.w * 0.5f - 1.0f, f.h * 0.5f - 1.0f);
            const float radius = std::clamp(spec.cornerRadius, 0.0f, std::min(half.x, half.y));
            return Box(texel, vec2(f.w, f.h) * 0.5f, half, radius) - 0.5f;
        }
        case UiShape::Glow:
            return (r - 0.5f) * f.side;  // nothing from the rim on
        case UiShape::Sparkle:
            return -std::numeric_limits<float>::infinity();  // its streaks never fade to nothing
        case UiShape::Star:
            return flat(StarDistance(p));
        case UiShape::Check:
            return flat(CheckDistance(p));
        case UiShape::Wrench:
            return flat(WrenchDistance(p));
        case UiShape::Confetti:
            return flat(Box(p, vec2(0.5f), vec2(0.42f, 0.2f), 0.08f));
        case UiShape::Hand:
        case UiShape::Skull:
        case UiShape::Crown: {
            const Layers layers = LayersOf(spec.shape, p);
            float nearest = std::numeric_limits<float>::infinity();
            for (const Layer& layer : layers)
                nearest = std::min(nearest, layer.distance - (layer.outlined ? spec.outline : 0.0f));
            return flat(nearest);
        }
    }
    return -std::numeric_limits<float>::infinity();
}

// What ShapeTexel gives where the shape covers nothing: the flat shapes keep
// white under zero alpha (so filtering at their edges stays white), the
// layered icons composite onto clear black.
Color EmptyTexel(const ShapeSpec& spec) {
    const bool layered =
        spec.shape == UiShape::Hand || spec.shape == UiShape::Skull || spec.shape == UiShape::Crown;
    return layered ? Color::Clear() : Color(1, 1, 1, 0);
}

Texture Rasterize(const ShapeSpec& spec, bool skipClearTiles) {
    const ShapeFrame f = FrameOf(spec);
    Texture texture(f.w, f.h, skipClearTiles ? EmptyTexel(spec) : Color::Clear());
    constexpr int kTile = 8;
    for (int y0 = 0; y0 < f.h; y0 += kTile) {
        for (int x0 = 0; x0 < f.w; x0 += kTile) {
            const int x1 = std::min(x0 + kTile, f.w), y1 = std::min(y0 + kTile, f.h);
            if (skipClearTiles) {
                const vec2 centre(0.5f * (x0 + x1), 0.5f * (y0 + y1));
                const float halfDiagonal = 0.5f * glm::length(vec2(x1 - x0, y1 - y0));
                // One texel more for the rounding of the distance functions.
                if (ClearDistance(spec, f, centre) > halfDiagonal + 1.0f) continue;
            }
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    texture.SetPixel(x, y, ShapeTexel(spec, f, vec2(x + 0.5f, y + 0.5f)));
        }
    }
    texture.linearFilter = true;
    return texture;
}

}  // namespace

Texture RasterizeShape(const ShapeSpec& spec) {
    return Rasterize(spec, true);
}

Texture RasterizeShapeEveryTexel(const ShapeSpec& spec) {
    return Rasterize(spec, false);
}

std::shared_ptr<Texture> SharedShapeTexture(const ShapeSpec& spec) {
    // The last few textures stay alive after their last user went: a hint or
    // an effect made anew each time it shows would otherwise rasterise its
    // shapes again in the frame it appears (some milliseconds for a hand).
    constexpr std::size_t kKeptAfterUse = 24;
    static struct {
        std::map<std::string, std::weak_ptr<Texture>> byKey;
        std::deque<std::shared_ptr<Texture>> recent;  // most recently handed out first
    } cache;
    const std::string key = spec.Key();
    std::shared_ptr<Texture> texture = cache.byKey[key].lock();
    if (!texture) {
        texture = std::make_shared<Texture>(RasterizeShape(spec));
        cache.byKey[key] = texture;
    }
    const auto kept = std::find(cache.recent.begin(), cache.recent.end(), texture);
    if (kept != cache.recent.end()) cache.recent.erase(kept);
    cache.recent.push_front(texture);
    if (cache.recent.size() > kKeptAfterUse) cache.recent.pop_back();
    return texture;
}

}  // namespace wb
