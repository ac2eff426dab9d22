#pragma once

#include <filesystem>

namespace wb {
class Renderer;
class TemplateLibrary;
class World;
struct AppOptions;
}  // namespace wb

// Every component type registered and the content folder served, with the
// loaders of its assets (meshes, textures, fonts, sprites).
wb::TemplateLibrary& InstallContent(wb::World& world, const std::filesystem::path& contentRoot);

// The game's services and the renderer: a window, an offscreen surface when
// headless, or no drawing at all when `draw` is false or no GL is there
// (headless only). nullptr when a window was wanted and could not open.
wb::Renderer* InstallGame(wb::World& world, wb::TemplateLibrary& library, const wb::AppOptions& options,
                          const std::filesystem::path& dataFolder, bool draw = true);
