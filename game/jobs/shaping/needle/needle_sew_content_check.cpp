/*
 * Loads the level templates in two content folders and reports each needle job's deformers that
 * are not set to close. An error carries the template path, a pointer to the job's object within
 * the template and a message naming the deformer's object. Only set deformers are judged, so an
 * empty entry yields no error here.
 */
#include "game/jobs/shaping/needle/needle_sew_content_check.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/template_library.h"
#include "engine/core/game_object.h"
#include "game/jobs/shaping/needle/job_needle_sew.h"
#include "game/jobs/shaping/sew/deformo_runtime_sew.h"

namespace wb {
namespace {

std::string NeedlePointerOf(const GameObject& object, const GameObject& root) {
    std::string pointer;
    // Walks up from the object and puts each step in front, so the result reads from the root
    // down. The second child of the root's first child gives "/children/0/children/1"; the root
    // itself gives an empty string.
    for (const GameObject* o = &object; o != &root && o->parent(); o = o->parent()) {
        const GameObject& parent = *o->parent();
        std::size_t index = 0;
        while (index < parent.childCount() && &parent.child(index) != o) ++index;
        pointer = "/children/" + std::to_string(index) + pointer;
    }
    return pointer;
}

void CheckNeedleLevel(const GameObject& root, const std::string& file, ContentErrors& out) {
    for (const JobNeedleSew* job : root.GetComponentsInChildren<JobNeedleSew>(true)) {
        for (const Ref<DeformoRuntimeSew>& entry : job->RuntimeSew()) {
            const DeformoRuntimeSew* sew = entry.get();
            if (!sew || sew->SewMode() == MeshSewMode::CloseByNiddle) continue;
            out.push_back({file, NeedlePointerOf(job->gameObject(), root),
                           "JobNeedleSew: the sew deformer on '" + sew->gameObject().name() +
                               "' is left on OpenByKnife, so sealing would open the tear; set _sewMode to "
                               "CloseByNiddle"});
        }
    }
}

}  // namespace

ContentErrors CheckNeedleSewJobs(TemplateLibrary& library) {
    ContentErrors out;
    for (const char* folder : {"Levels", "BonusLevels"}) {
        const std::filesystem::path dir = library.contentRoot() / folder;
        std::error_code ec;
        std::vector<std::string> paths;
        // With the error_code form, a folder that cannot be opened gives an empty range instead of
        // an exception.
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.path().extension() == ".json")
                paths.push_back(std::string(folder) + "/" + entry.path().stem().string());
        // Directory order is unspecified; sorting keeps the errors in the same order from run to
        // run within each folder.
        std::sort(paths.begin(), paths.end());
        for (const std::string& path : paths)
            if (const GameObject* root = library.Load(path)) CheckNeedleLevel(*root, path, out);
    }
    return out;
}

}  // namespace wb
