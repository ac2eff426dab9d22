/*
 * Loads the numbered levels folder by folder and, for each clean job with a free-look view,
 * compares two texel masks per layer: the texels that start dirty and those covered by triangles
 * facing the camera. A layer with dirt outside the second mask gives one error, carrying the texel
 * count and both object paths. Facing is judged from each triangle's own plane, so parts that hide
 * one another play no role.
 */
#include "game/jobs/surface/clean/clean_content_check.h"

#include <string>
#include <vector>

#include "engine/assets/template_library.h"
#include "engine/camera/orbit_rig.h"
#include "engine/paint/paintable_texture.h"
#include "engine/paint/texel_stamp.h"
#include "engine/render/renderable_mesh.h"
#include "game/flow/virtual_cam_free_look_handler.h"
#include "game/jobs/surface/clean/job_clean.h"

namespace wb {

namespace {

// Where the job's view puts the camera, the level standing at the origin.
vec3 ViewPosition(const VirtualCamFreeLookHandler& view) {
    FreeLookRig rig;
    rig.xAxis = view.XAxisValue();
    rig.yAxis = view.YAxisValue();
    rig.top = view.TopRig();
    rig.middle = view.MiddleRig();
    rig.bottom = view.BottomRig();
    return EvaluateFreeLook(rig, view.LookAtObjectPosition(), QuatFromEuler(view.LookAtObjectRotation()))
        .position;
}

// Walks up the parents but leaves out the root's name, since the loop stops at the object without
// a parent. A Door under Body under the root gives "Body/Door"; the root itself gives its own
// name.
std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* o = object.parent(); o && o->parent(); o = o->parent())
        path = o->name() + "/" + path;
    return path;
}

// Texels of the layer that start with dirt but that no triangle facing the
// camera maps to.
std::size_t UnreachableDirt(const PaintableTexture& layer, const vec3& eye) {
    // Alpha runs 0 to 1 but the threshold is on the 0 to 255 scale. With a threshold of 10 the
    // fill needs more than 10.5 / 255, about 0.041, to count as dirt at all.
    if (!(layer.FillColor().a * 255.0f > layer.CountThreshold() + 0.5f)) return 0;
    if (layer.TextureSlot() != PaintableTexture::kOverlayTex) return 0;
    const MeshFilter* filter = layer.gameObject().GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
    if (!mesh || mesh->SubMeshCount() == 0) return 0;
    const mat4 model = layer.transform().localToWorldMatrix();
    const std::vector<char> dirty = layer.FillMask(model);
    // The mask is read as a square, so its side is the root of its length: 262144 entries give
    // 512. Rounding keeps a root just under a whole number from losing a row.
    const int size = static_cast<int>(std::lround(std::sqrt(static_cast<double>(dirty.size()))));
    // An index past the last submesh falls back to the last one. The clamp needs at least one
    // submesh, which the check above ensures.
    const int subMesh = std::clamp(layer.MaterialIndex(), 0, mesh->SubMeshCount() - 1);
    const PaintSurface surface{mesh->Vertices(), mesh->Uv0(), mesh->Triangles(subMesh)};
    // The cross product gives the side the winding faces, and only its sign matters, so it is not
    // normalized. A triangle seen exactly edge-on gives 0 and counts as unseen.
    const std::vector<char> seen = CoverageMask(surface, model, size, size, [&](const TexelTriangle& t) {
        const vec3 n = glm::cross(t.w1 - t.w0, t.w2 - t.w0);
        const vec3 centre = (t.w0 + t.w1 + t.w2) / 3.0f;
        return glm::dot(n, eye - centre) > 0;
    });
    std::size_t unreachable = 0;
    for (std::size_t i = 0; i < dirty.size() && i < seen.size(); ++i) unreachable += dirty[i] && !seen[i];
    return unreachable;
}

}  // namespace

ContentErrors CheckCleanJobsReachable(TemplateLibrary& library) {
    ContentErrors errors;
    for (const char* folder : {"Levels", "BonusLevels"}) {
        // The first missing number ends the folder: with Level1, Level2 and Level4 present, Level4
        // is not visited. A level that exists but does not load is passed over and the count goes
        // on.
        for (int n = 1;; ++n) {
            const std::string path = std::string(folder) + "/Level" + std::to_string(n);
            if (!library.Exists(path)) break;
            const GameObject* level = library.Load(path);
            if (!level) continue;
            for (const JobClean* job : level->GetComponentsInChildren<JobClean>(true)) {
                const auto* view = job->gameObject().GetComponent<VirtualCamFreeLookHandler>();
                // Without a view there is no camera position to test against.
                if (!view) continue;
                const vec3 eye = ViewPosition(*view);
                for (const Ref<PaintableTexture>& counter : job->ChannelCounters()) {
                    const PaintableTexture* layer = counter.get();
                    if (!layer) continue;
                    const std::size_t lost = UnreachableDirt(*layer, eye);
                    if (lost == 0) continue;
                    errors.push_back({path, "/" + PathOf(job->gameObject()),
                                      "clean job's dirt layer on \"" + PathOf(layer->gameObject()) +
                                          "\" holds " + std::to_string(lost) +
                                          " texels its brush can never reach (back faces or unused texture "
                                          "space), so the job could never complete"});
                }
            }
        }
    }
    return errors;
}

}  // namespace wb
