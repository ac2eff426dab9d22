#pragma once

#include <string_view>

namespace wb::shaders {

// Bodies without a version line (see gl::ShaderHeader). Attribute slots:
// 0 position, 1 normal, 2 uv, 3 colour.

// Meshes: wrapped Lambert from one directional light plus a hemisphere
// ambient, a base texture and an overlay texture blended by its alpha.
extern const std::string_view kLitVertex;
extern const std::string_view kLitFragment;

// Lines, particles, 3D text and the 2D overlay: texture times vertex colour.
extern const std::string_view kColorVertex;
extern const std::string_view kColorFragment;

}  // namespace wb::shaders
