#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace wb {

class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
class CaptionFont;
class TextMesh3D;

// Camera-facing geometry is built on the CPU each frame as plain triangles.
struct EffectVertex {
    vec3 position;
    vec2 uv;
    Color color;
};

// The camera as camera-facing geometry sees it (world space).
struct ViewBasis {
    vec3 position{0.0f};
    vec3 right{1, 0, 0};
    vec3 up{0, 1, 0};
    vec3 forward{0, 0, 1};
    bool orthographic = false;
};

// Each appends triangles (three vertices each) and returns how many
// vertices it added.
std::size_t AppendLine(const LineRenderer& line, const Color& tint, const ViewBasis& view,
                       std::vector<EffectVertex>& out);
std::size_t AppendParticles(const ParticleSystem& system, const Color& tint, const ViewBasis& view,
                            std::vector<EffectVertex>& out);
std::size_t AppendSprite(const SpriteRenderer& sprite, std::vector<EffectVertex>& out);
std::size_t AppendText(const TextMesh3D& text, const CaptionFont& font, const ViewBasis& view,
                       std::vector<EffectVertex>& out);

}  // namespace wb
