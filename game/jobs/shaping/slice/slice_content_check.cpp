/*
 * Looks through the slice jobs below a template root and reports each direct child of a slicing
 * root that has a MyShatterTool but no ShatterUvMapper. Jobs without a slicing root are skipped,
 * and an empty result means no such child was found.
 */
#include "game/jobs/shaping/slice/slice_content_check.h"

#include <vector>

#include "engine/core/game_object.h"
#include "game/geometry/my_shatter_tool.h"
#include "game/geometry/shatter_uv_mapper.h"
#include "game/jobs/shaping/slice/job_slice.h"

namespace wb {
namespace {

// The object's names from below the template root, joined by '/'.
std::string PathOf(const GameObject& object, const GameObject& root) {
    std::string path;
    // The walk goes upwards, so each name is put in front: for C under B under the root it builds
    // "C", then "B/C". The root's own name is left out, and the root itself gives an empty path.
    for (const Transform* t = &object.transform(); t && &t->gameObject() != &root; t = t->parent())
        path = t->gameObject().name() + (path.empty() ? "" : "/" + path);
    return path;
}

}  // namespace

ContentErrors SliceContentProblems(const GameObject& root, const std::string& file) {
    ContentErrors problems;
    for (const JobSlice* job : root.GetComponentsInChildren<JobSlice>(true)) {
        const Transform* slicing = job->RootSlicingTarget();
        if (!slicing) continue;
        for (std::size_t i = 0; i < slicing->childCount(); ++i) {
            const GameObject& target = slicing->child(i).gameObject();
            if (!target.GetComponent<MyShatterTool>() || target.GetComponent<ShatterUvMapper>()) continue;
            problems.push_back({file, "",
                                "slice target '" + PathOf(target, root) + "' of job '" +
                                    PathOf(job->gameObject(), root) +
                                    "' has no ShatterUvMapper: it would not be cut while the job scores 1"});
        }
    }
    return problems;
}

}  // namespace wb
