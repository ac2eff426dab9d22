#pragma once

#include <filesystem>

namespace wb {
class Renderer;
class TemplateLibrary;
class World;
struct AppOptions;
}  // namespace wb

// The world services of a game run, in the order their frame stages run:
// input, interface, tweens, physics, sound, ads, drawing. The renderer comes
// from the caller, who knows whether there is a screen.
void InstallGameServices(wb::World& world, wb::TemplateLibrary& library, const wb::AppOptions& options,
                         const std::filesystem::path& dataFolder);
