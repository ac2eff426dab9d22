#include "game/jobs/assembly/transform_by_drag/transform_by_drag_content_check.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/template_library.h"
#include "engine/core/game_object.h"
#include "game/jobs/assembly/transform_by_drag/job_object_clone.h"
#include "game/jobs/assembly/transform_by_drag/job_repair_by_drag.h"
#include "game/jobs/assembly/transform_by_drag/job_transform_object_by_drag.h"
#include "game/jobs/assembly/transform_by_drag/pf_tool_transform_by_drag.h"

namespace wb {
namespace {

// The JSON pointer of an object inside its template, by child positions.
std::string DragPointerOf(const GameObject& object, const GameObject& root) {
    std::string pointer;
    for (const GameObject* o = &object; o != &root && o->parent(); o = o->parent()) {
        const GameObject& parent = *o->parent();
        std::size_t index = 0;
        while (index < parent.childCount() && &parent.child(index) != o) ++index;
        pointer = "/children/" + std::to_string(index) + pointer;
    }
    return pointer;
}

// What keeps the job's swipe from working, or empty.
std::string SwipeProblem(const JobBase& job) {
    const auto* tool = dynamic_cast<const PfToolTransformByDrag*>(job.Tool());
    if (!tool) return "its tool is not a PfToolTransformByDrag";
    const InputHandlerBase* handler = tool->InputHandler();
    if (!handler) handler = tool->gameObject().GetComponent<InputHandlerBase>();
    const auto* swipe = dynamic_cast<const InputHandlerMoveByDirection*>(handler);
    if (!swipe) return "its tool has no InputHandlerMoveByDirection";
    if (!swipe->From() || !swipe->To()) return "its tool's swipe lacks a _from or _to marker";
    return {};
}

void Report(const JobBase& job, const GameObject& root, const std::string& file, const std::string& problem,
            ContentErrors& out) {
    out.push_back(
        {file, DragPointerOf(job.gameObject(), root), std::string(job.typeName()) + ": " + problem});
}

void CheckLevel(const GameObject& root, const std::string& file, ContentErrors& out) {
    for (const JobObjectClone* job : root.GetComponentsInChildren<JobObjectClone>(true))
        if (job->IncludeInJobList())
            Report(*job, root, file,
                   "a clone step counted in the job list (_includeInJobList) never scores and drags the "
                   "stage's accuracy down",
                   out);
    for (const JobRepairByDrag* job : root.GetComponentsInChildren<JobRepairByDrag>(true)) {
        std::string problem = SwipeProblem(*job);
        if (!job->ObjectToRepair()) problem = "no _objectToRepair";
        if (!job->UseRepairLocalRotation()) problem = "_useRepairLocalRotation is clear";
        if (!problem.empty()) Report(*job, root, file, "never completes: " + problem, out);
    }
    for (const JobTransformObjectByDrag* job : root.GetComponentsInChildren<JobTransformObjectByDrag>(true)) {
        std::string problem = SwipeProblem(*job);
        if (!job->ObjectToTransform()) problem = "no _objectToTransform";
        if (!job->TranslateObject() && !job->RotateObject()) problem = "it neither moves nor turns its part";
        if (job->TranslateObject() && !job->ObjectMoveTo())
            problem = "it moves its part but has no _objectMoveTo";
        if (!problem.empty()) Report(*job, root, file, "never completes: " + problem, out);
    }
}

}  // namespace

ContentErrors CheckTransformByDragJobs(TemplateLibrary& library) {
    ContentErrors out;
    for (const char* folder : {"Levels", "BonusLevels"}) {
        const std::filesystem::path dir = library.contentRoot() / folder;
        std::error_code ec;
        std::vector<std::string> paths;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.path().extension() == ".json")
                paths.push_back(std::string(folder) + "/" + entry.path().stem().string());
        std::sort(paths.begin(), paths.end());
        for (const std::string& path : paths)
            if (const GameObject* root = library.Load(path)) CheckLevel(*root, path, out);
    }
    return out;
}

}  // namespace wb
