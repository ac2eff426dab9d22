/*
 * Loads the level templates of two folders, finds the woodturning jobs in them and gathers errors
 * about their guides. CheckWoodturningGuides passes the jobs to CheckJob, which tests in turn for
 * the bar and guide, the guide's component, the profile's limits and the revolved mesh's area. It
 * stops at the first failure because later tests rely on earlier ones, so a job adds at most one
 * error.
 */
#include "game/jobs/shaping/woodturning/woodturning_content_check.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/template_library.h"
#include "engine/core/game_object.h"
#include "game/geometry/util_mesh.h"
#include "game/geometry/wt_wood.h"
#include "game/jobs/shaping/woodturning/input_handler_move_cutter.h"
#include "game/jobs/shaping/woodturning/job_wood_turning.h"
#include "game/jobs/shaping/woodturning/pf_tool_woodturning_chisel.h"
#include "game/jobs/shaping/woodturning/pf_woodturning_chisel.h"
#include "game/jobs/shaping/woodturning/pf_woodturning_guide.h"

namespace wb {
namespace {

// A guide point this close to the axis would have severed the bar.
constexpr float kAxisClearance = 0.011f;

// The JSON pointer of an object inside its template, by child positions.
std::string PointerOf(const GameObject& object, const GameObject& root) {
    std::string pointer;
    for (const GameObject* o = &object; o != &root && o->parent(); o = o->parent()) {
        const GameObject& parent = *o->parent();
        std::size_t index = 0;
        while (index < parent.childCount() && &parent.child(index) != o) ++index;
        // Walking upwards and putting each step in front gives a path that reads from the root
        // down. The third child of the root's first child gives "/children/0/children/2", and the
        // root itself gives an empty pointer.
        pointer = "/children/" + std::to_string(index) + pointer;
    }
    return pointer;
}

// The closest to the axis the tool's chisels may cut: the least remaining
// depth less the 0.02 reach allowance, never on the axis itself.
float MinimumRadius(const JobWoodTurning& job) {
    auto* tool = dynamic_cast<PfToolWoodturningChisel*>(job.Tool());
    // A huge start value stands for "no handler found", which also covers a job whose tool is of
    // another class.
    float depth = 1e9f;
    if (tool)
        for (InputHandlerMoveCutter* handler :
             tool->gameObject().GetComponentsInChildren<InputHandlerMoveCutter>(true))
            depth = std::min(depth, handler->WoodRemainDepth());
    if (depth > 1e8f) depth = 0;
    // A least depth of 0.05 gives a radius of 0.03. A depth of 0.025 would give 0.005 and is
    // raised to 0.011, as is the 0 used when no handler was found.
    return std::max(depth - 0.02f, kAxisClearance);
}

void CheckJob(const JobWoodTurning& job, const GameObject& root, const std::string& file,
              ContentErrors& out) {
    const std::string pointer = PointerOf(job.gameObject(), root);
    const GameObject* guide = job.Guide();
    const WTWood* wood = job.Wood();
    if (!guide || !wood) {
        out.push_back({file, pointer, "woodturning job without its bar or guide"});
        return;
    }
    const std::string guidePointer = PointerOf(*guide, root);
    const auto* shape = guide->GetComponent<PfWoodturningGuide>();
    if (!shape) {
        out.push_back({file, guidePointer,
                       "woodturning guide is not a revolved lathe profile (it needs a PfWoodturningGuide)"});
        return;
    }
    const std::string problem =
        PfWoodturningGuide::ProfileProblem(shape->Profile(), wood->BarSize(), MinimumRadius(job));
    if (!problem.empty()) {
        out.push_back({file, guidePointer, "woodturning guide: " + problem});
        return;
    }
    const Mesh mesh = PfWoodturningGuide::MeshOfProfile(shape->Profile());
    // Written as a negated comparison so that an area that is not a number is reported too.
    if (!(UtilMesh::_MeshCompareGetSurfaceAreaOfMesh(mesh) > 0))
        out.push_back({file, guidePointer, "woodturning guide has no area to compare a turned piece with"});
}

}  // namespace

ContentErrors CheckWoodturningGuides(TemplateLibrary& library) {
    ContentErrors out;
    for (const char* folder : {"Levels", "BonusLevels"}) {
        const std::filesystem::path dir = library.contentRoot() / folder;
        std::error_code ec;
        std::vector<std::string> paths;
        // With the error code, a folder that cannot be opened yields no entries instead of
        // throwing. Subfolders are not entered.
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.path().extension() == ".json")
                paths.push_back(std::string(folder) + "/" + entry.path().stem().string());
        // Directory order is unspecified, so sorting keeps the errors in the same order from run
        // to run within each folder.
        std::sort(paths.begin(), paths.end());
        for (const std::string& path : paths) {
            const GameObject* root = library.Load(path);
            // A template that yields no root is passed over without adding an error here.
            if (!root) continue;
            for (JobWoodTurning* job : root->GetComponentsInChildren<JobWoodTurning>(true))
                CheckJob(*job, *root, path, out);
        }
    }
    return out;
}

}  // namespace wb
