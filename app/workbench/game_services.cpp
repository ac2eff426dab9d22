#include "app/workbench/game_services.h"

#include "engine/ads/ads_setup.h"
#include "engine/analytics/analytics_setup.h"
#include "engine/app/app_options.h"
#include "engine/assets/template_library.h"
#include "engine/audio/audio_setup.h"
#include "engine/deform/deform_workers.h"
#include "engine/input/pointer.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/archive/random_generator.h"
#include "game/frame/game_environment.h"

void InstallGameServices(wb::World& world, wb::TemplateLibrary& library, const wb::AppOptions& options,
                         const std::filesystem::path& dataFolder) {
    // The game's statics (manager host lookup, template loader) use this world.
    world.AddService<wb::GameEnvironment>(world, dataFolder);
    if (options.seed) wb::RandomGenerator::Instance().Seed(*options.seed);

    world.AddService<wb::Pointer>();
    // After the pointer: the interface reads this frame's edges.
    world.AddService<wb::UiSystem>(world, library.contentRoot());
    world.AddService<wb::TweenSystem>();
    world.AddService<wb::PhysicsWorld>(world);
    // Threads for the deformation of large meshes.
    world.AddService<wb::DeformWorkers>();
    // Nothing in a run reads the play log: recording it would grow with every sound.
    wb::InstallAudio(world, library, options.headless, false);
    wb::InstallSimulatedAds(world, options.headless, options.adsFail);
    wb::InstallAnalytics(world, dataFolder);
}
