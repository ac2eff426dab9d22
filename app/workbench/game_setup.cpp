/*
 * Prepares a world for a run in two steps: content first, then services and drawing.
 * InstallContent registers the component types, creates the template library with its asset
 * loaders and makes it the world's source of scenes. InstallGame takes that library, installs the
 * game services, tries to create a render device and adds the renderer. The services and the
 * library live in the world, and callers receive references or pointers to them.
 */
#include "app/workbench/game_setup.h"

#include <cstdio>
#include <string>

#include "app/workbench/component_registration.h"
#include "app/workbench/game_services.h"
#include "engine/app/app_options.h"
#include "engine/app/ui_caption_font.h"
#include "engine/assets/template_library.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/render/render_assets.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_registration.h"
#include "engine/ui/ui_system.h"

namespace {

constexpr int kDefaultWidth = 720;  // a portrait phone screen
constexpr int kDefaultHeight = 1480;

}  // namespace

wb::TemplateLibrary& InstallContent(wb::World& world, const std::filesystem::path& contentRoot) {
    RegisterAllComponents(world.components());
    auto& library = world.AddService<wb::TemplateLibrary>(world, contentRoot);
    wb::RegisterRenderAssetLoaders(library, world.log());
    wb::RegisterUiAssetLoaders(library);
    // LoadSceneNow depends on this source, so InstallContent has to come before the first scene is
    // loaded.
    world.SetSceneSource(library.SceneSource());
    return library;
}

wb::Renderer* InstallGame(wb::World& world, wb::TemplateLibrary& library, const wb::AppOptions& options,
                          const std::filesystem::path& dataFolder, bool draw) {
    // Must come first: the pointer and the interface are fetched from the world right below and
    // used without a null check.
    InstallGameServices(world, library, options, dataFolder);
    auto& pointer = *world.GetService<wb::Pointer>();
    auto& ui = *world.GetService<wb::UiSystem>();
    wb::RenderDeviceOptions deviceOptions;
    deviceOptions.width = options.width.value_or(kDefaultWidth);
    deviceOptions.height = options.height.value_or(kDefaultHeight);
    deviceOptions.offscreen = options.headless;
    // Stays as the reason when draw is false, because Create is then not called to fill in its
    // own.
    std::string deviceError = "drawing switched off";
    auto device = draw ? wb::RenderDevice::Create(deviceOptions, deviceError) : nullptr;
    // A windowed run fails here, before a renderer is added. A headless one goes on with a null
    // device.
    if (!device && !options.headless) {
        std::fprintf(stderr, "workbench: cannot open a window: %s\n", deviceError.c_str());
        return nullptr;
    }
    if (!device) {
        if (draw) std::printf("workbench: no OpenGL (%s): running without drawing\n", deviceError.c_str());
        // With no surface to measure, the pointer takes the requested size, 720 by 1480 by
        // default, so screen positions still have a range.
        pointer.SetScreenSize(
            {static_cast<float>(deviceOptions.width), static_cast<float>(deviceOptions.height)});
    } else {
        std::printf("workbench: drawing with %s\n", device->description().c_str());
    }
    auto& renderer = world.AddService<wb::Renderer>(std::move(device));
    // 3D captions in the interface's typeface; the built-in bitmap font otherwise.
    if (auto font = wb::UiCaptionFont::FromFile(library.contentRoot() / "Fonts" / "DejaVuSans-Bold.ttf"))
        renderer.SetDefaultCaptionFont(std::move(font));
    // The surface may differ from the requested size, so the pointer follows what the renderer
    // really has.
    if (renderer.canDraw()) pointer.SetScreenSize(glm::vec2(renderer.screenSize()));
    // The list is asked for on each call instead of being stored, so the overlay shows the
    // interface's current state.
    renderer.SetOverlaySource([&ui]() -> const wb::DrawList2D& { return ui.CurrentDrawList(); });
    return &renderer;
}
