/*
 * Fills a world's component registry with the types that templates can name. Types without a
 * registration function here are added directly with Add, while the others come in through their
 * module's own function, which receives the same registry. The registry is the state all these
 * calls share, and nothing is returned or checked along the way. InstallContent runs this first,
 * before it creates the template library, so the types are known by the time a level, prefab or
 * scene is loaded. The job kinds are spread over several modules, each with its own call.
 */
#include "app/workbench/component_registration.h"

#include "app/workbench/sample_spinner.h"
#include "engine/ads/register_ads_components.h"
#include "engine/anim/animator.h"
#include "engine/audio/register_audio_components.h"
#include "engine/camera/camera.h"
#include "engine/camera/free_look_camera.h"
#include "engine/core/component_registry.h"
#include "engine/deform/register_deform_components.h"
#include "engine/paint/register_paint_components.h"
#include "engine/path/path_component.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui_registration.h"
#include "game/audio/game_audio_components.h"
#include "game/flow/flow_camera_components.h"
#include "game/flow/flow_components.h"
#include "game/flow/lobby/lobby_components.h"
#include "game/flow/play/play_components.h"
#include "game/frame/frame_components.h"
#include "game/geometry/geometry_components.h"
#include "game/jobs/assembly/assembly_job_components.h"
#include "game/jobs/assembly/transform_by_drag/transform_by_drag_components.h"
#include "game/jobs/assembly/grab/grab_job_components.h"
#include "game/jobs/assembly/install/install_job_components.h"
#include "game/jobs/assembly/screwdriver/screwdriver_job_components.h"
#include "game/jobs/assembly/saw/saw_components.h"
#include "game/jobs/framework/job_framework_components.h"
#include "game/jobs/shaping/slice/slice_job_components.h"
#include "game/jobs/surface/bend/bend_job_components.h"
#include "game/jobs/surface/sheet/sheet_job_components.h"
#include "game/jobs/shaping/woodturning/woodturning_components.h"
#include "game/jobs/surface/clean/clean_job_components.h"
#include "game/jobs/surface/glue/glue_job_components.h"
#include "game/jobs/surface/paint/paint_job_components.h"
#include "game/jobs/shaping/chisel/chisel_components.h"
#include "game/jobs/shaping/needle/needle_components.h"
#include "game/jobs/shaping/sew/sew_components.h"
#include "game/jobs/surface/surface_job_components.h"
#include "game/services/service_components.h"
#include "game/ui/game_ui_components.h"
#include "game/ui/screens/screen_components.h"

// A new component type has to be reached from this list, through its module's function or an Add
// of its own, or templates cannot name it. Including the header is not enough, because
// registration happens by these explicit calls and not by static initialisation.
void RegisterAllComponents(wb::ComponentRegistry& registry) {
    // Add takes the type as a template argument, so this file needs the full definition of each
    // type added this way. The module functions need just their declaration here.
    registry.Add<wb::SampleSpinner>();
    wb::RegisterCameraComponents(registry);
    registry.Add<wb::FreeLookCamera>();
    registry.Add<wb::Animator>();
    registry.Add<wb::PathComponent>();
    wb::RegisterPhysicsComponents(registry);
    wb::RegisterRenderComponents(registry);
    wb::RegisterDeformComponents(registry);
    wb::RegisterPaintComponents(registry);
    wb::RegisterAudioComponents(registry);
    wb::RegisterAdsComponents(registry);
    wb::RegisterFrameComponents(registry);
    wb::RegisterUiComponents(registry);
    wb::RegisterGameAudioComponents(registry);
    wb::RegisterGameUiComponents(registry);
    wb::RegisterFlowCameraComponents(registry);
    // The job framework and the job kinds register separately: a call for one kind, such as sawing
    // or gluing, does not stand in for the framework's call or another kind's.
    wb::RegisterJobFrameworkComponents(registry);
    wb::RegisterGeometryComponents(registry);
    wb::RegisterAssemblyJobComponents(registry);
    wb::RegisterTransformByDragComponents(registry);
    wb::RegisterScrewDriverJobComponents(registry);
    wb::RegisterInstallJobComponents(registry);
    wb::RegisterGrabJobComponents(registry);
    wb::RegisterSawComponents(registry);
    wb::RegisterSurfaceJobComponents(registry);
    wb::RegisterSliceJobComponents(registry);
    wb::RegisterSheetJobComponents(registry);
    wb::RegisterBendJobComponents(registry);
    wb::RegisterPaintJobComponents(registry);
    wb::RegisterCleanJobComponents(registry);
    wb::RegisterGlueJobComponents(registry);
    wb::RegisterWoodturningComponents(registry);
    wb::RegisterSewComponents(registry);
    wb::RegisterNeedleComponents(registry);
    wb::RegisterChiselComponents(registry);
    // The flow, play and lobby modules have separate calls, so leaving one out would drop its
    // types even though the others are registered.
    wb::RegisterFlowComponents(registry);
    wb::RegisterServiceComponents(registry);
    wb::RegisterScreenComponents(registry);
    wb::RegisterPlayComponents(registry);
    wb::RegisterLobbyComponents(registry);
}
