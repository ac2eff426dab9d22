/*
 * Turns a job's type name into its picture stem through one fixed table, whose order is also the
 * order of the stems in GalleryPhotographer.
 */
#include "app/autoplay/gallery_kinds.h"

#include "game/jobs/framework/job_base.h"

namespace wb {

const std::vector<GalleryKind>& GalleryKinds() {
    static const std::vector<GalleryKind> kinds{
        {"JobHammer", "hammer"},
        {"JobScrewDriver", "screwdriver"},
        {"JobSawAndAssembly", "saw"},
        {"JobInstallByDragAndDrop", "install"},
        {"JobGrabAndDrop", "grab"},
        {"JobRepairByDrag", "repair"},
        {"JobTransformObjectByDrag", "transform"},
        {"JobSlice", "slice"},
        {"JobApplySheet", "sheet"},
        {"JobApplyBend", "bend"},
        {"JobPaint", "paint"},
        {"JobClean", "clean"},
        {"JobApplyGlue", "glue"},
        {"JobApplyGlueDrop", "glue-drop"},
        {"JobWoodTurning", "woodturning"},
        {"JobChisel", "chisel"},
        {"JobNeedleSew", "needle"},
        {"JobSewMesh", "sew-mesh"},
    };
    return kinds;
}

std::string GalleryStemOf(const JobBase& job) {
    const std::string_view type = job.typeName();
    // The whole name has to match: "JobPaint" gives "paint", while a name missing from the table
    // falls through to the empty string, which keeps the photographer from following that job.
    for (const GalleryKind& kind : GalleryKinds())
        if (kind.jobType == type) return std::string(kind.stem);
    return {};
}

}  // namespace wb
