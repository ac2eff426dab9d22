/*
 * Walks the object trees of numbered level templates and collects what their jobs report as
 * content problems. Each entry names the level and the path to the component, built up during the
 * recursion.
 */
#include "game/jobs/framework/job_content_check.h"

#include <string>

#include "engine/assets/template_library.h"
#include "engine/core/game_object.h"
#include "game/jobs/framework/job_base.h"

namespace wb {
namespace {

void CheckObject(const GameObject& object, const std::string& level, const std::string& pointer,
                 ContentErrors& out) {
    // Indices count from zero: the third component of the root's first child is reported at
    // "/children/0/components/2".
    for (std::size_t c = 0; c < object.componentCount(); ++c)
        if (const auto* job = dynamic_cast<const JobBase*>(&object.component(c)))
            for (std::string& problem : job->ContentProblems())
                out.push_back({level, pointer + "/components/" + std::to_string(c), std::move(problem)});
    for (std::size_t i = 0; i < object.childCount(); ++i)
        CheckObject(object.child(i), level, pointer + "/children/" + std::to_string(i), out);
}

}  // namespace

ContentErrors CheckJobContent(TemplateLibrary& library) {
    ContentErrors out;
    // Numbering starts at 1 and the first missing number ends a folder. A level that exists but
    // yields no object is passed over.
    for (const char* folder : {"Levels", "BonusLevels"})
        for (int n = 1;; ++n) {
            const std::string path = std::string(folder) + "/Level" + std::to_string(n);
            if (!library.Exists(path)) break;
            if (const GameObject* level = library.Load(path)) CheckObject(*level, path, "", out);
        }
    return out;
}

}  // namespace wb
