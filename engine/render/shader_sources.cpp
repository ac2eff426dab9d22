/*
 * Two shader pairs as raw string text, each a vertex stage feeding a fragment stage through
 * matching out and in names. The lit pair moves model-space vertices into the world before
 * projecting them. The colour pair projects its positions directly, so its vertices must already
 * be in world space or whatever space uViewProjection expects.
 */
#include "engine/render/shader_sources.h"

namespace wb::shaders {

const std::string_view kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;

out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// The wrap term lets light reach past the terminator: with uWrap 0.5, a dot product of -0.5 gives
// 0, 0 gives a third and 1 still gives 1. Back faces flip the normal, so both sides are lit. The
// overlay replaces base colour before lighting but leaves base.a alone, and uUnlit 1 skips
// lighting.
const std::string_view kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;
uniform sampler2D uOverlay;
uniform vec4 uColor;
uniform vec3 uToLight;     // unit vector towards the light, world space
uniform vec3 uLightColor;  // colour times intensity
uniform float uWrap;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform float uUnlit;

layout(location = 0) out vec4 fragColor;

void main() {
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
    vec4 overlay = texture(uOverlay, vUv);
    base.rgb = mix(base.rgb, overlay.rgb, overlay.a);

    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max((dot(n, uToLight) + uWrap) / (1.0 + uWrap), 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vec3 lit = base.rgb * (ambient + uLightColor * diffuse);
    fragColor = vec4(mix(lit, base.rgb, uUnlit), base.a);
}
)";

// Slot 1 is left out, not renumbered, so uv and colour keep the slots the lit shader uses.
const std::string_view kColorVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform mat4 uViewProjection;

out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const std::string_view kColorFragment = R"(
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;

layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace wb::shaders
