#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/template_library.h"
#include "engine/core/world.h"
#include "engine/deform/deformable.h"
#include "engine/deform/register_deform_components.h"
#include "engine/render/mesh.h"
#include "engine/render/render_components.h"
#include "engine/render/renderable_mesh.h"
#include "game/jobs/framework/job_framework_components.h"
#include "game/jobs/surface/surface_job_components.h"
#include "tests/support/temp_dir.h"

namespace wb::test {

// A headless world whose templates are written by the test, with the
// deformation components known.
struct DeformoWorld {
    TempDir content;
    World world;
    TemplateLibrary& library;

    DeformoWorld() : library(world.AddService<TemplateLibrary>(world, content.path())) {
        RegisterRenderComponents(world.components());
        RegisterDeformComponents(world.components());
        RegisterJobFrameworkComponents(world.components());
        RegisterSurfaceJobComponents(world.components());
        world.log().SetEchoToStderr(false);
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(1.0f / 64);
    }

    // An instance of the template written from json, nullptr when it did not load.
    GameObject* Make(std::string_view json) {
        const std::string path = "Prefabs/Test/T" + std::to_string(_made++);
        content.Write(path + ".json", json);
        return library.Instantiate(path);
    }

    // The object's filter (added when missing) showing mesh.
    static MeshFilter& Show(GameObject& object, std::shared_ptr<Mesh> mesh) {
        MeshFilter* filter = object.GetComponent<MeshFilter>();
        if (!filter) filter = &object.AddComponent<MeshFilter>();
        filter->SetSharedMesh(std::move(mesh));
        return *filter;
    }

    // What the object's filter shows now.
    static const std::vector<vec3>& Shown(const GameObject& object) {
        return object.GetComponent<MeshFilter>()->sharedMesh()->Vertices();
    }

private:
    int _made = 0;
};

// A mesh of the given vertices and no triangles.
inline std::shared_ptr<Mesh> PointsMesh(std::vector<vec3> points) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(points));
    return mesh;
}

}  // namespace wb::test
