// A large mesh's stack, shared out between threads, gives what the same
// modifiers give one after another on one thread.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/deform/bend_modifier.h"
#include "engine/deform/bulge_modifier.h"
#include "engine/deform/deform_workers.h"
#include "engine/deform/deformable.h"
#include "engine/deform/noise_modifier.h"
#include "engine/render/mesh_primitives.h"

namespace wb::test {
namespace {

bool SameBits(std::span<const vec3> a, std::span<const vec3> b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(vec3)) == 0;
}

struct LargeStack {
    World world;
    GameObject& object = world.CreateObject("Board");
    Deformable& deformable = object.AddComponent<Deformable>();
    BendModifier& bend = object.AddComponent<BendModifier>();
    BulgeModifier& bulge = object.AddComponent<BulgeModifier>();
    NoiseModifier& noise = object.AddComponent<NoiseModifier>();

    LargeStack() {
        // Three helpers whatever this machine has, so the mesh is shared out.
        world.AddService<DeformWorkers>(3);
        // 120 x 120 vertices: well past the size that is shared out.
        deformable.SetSourceMesh(std::make_shared<Mesh>(MakePlane(1.0f, 2.0f, 119)));
        bend.SetAngle(70.0f);
        bend.SetDirection(20.0f);
        bulge.SetAmount({0.05f, 0.1f, 0.05f});
        bulge.SetFalloff({0.6f, 0.6f, 0.6f});
        bulge.SetOffset({0.0f, -0.2f, 0.3f});
        noise.SetScale(0.15f);
        noise.SetStrength({0.01f, 0.02f, 0.01f});
        noise.SetFractal(true);
        noise.SetGizmoRotation({10.0f, 0.0f, 30.0f});
    }

    // The same modifiers, applied in order on this thread alone.
    std::vector<vec3> OnOneThread() {
        const std::vector<vec3>& base = deformable.sourceMesh()->Vertices();
        std::vector<vec3> points = base;
        for (Modifier* m : std::initializer_list<Modifier*>{&bend, &bulge, &noise}) {
            m->MarkChanged();  // nothing kept from the stack's own run
            m->Apply(points, base);
        }
        return points;
    }
};

TEST(DeformableLargeMesh, SharedOutMatchesOneThreadBitForBit) {
    LargeStack s;
    s.world.Tick(1.0f / 64);
    const Mesh& deformed = *s.deformable.deformedMesh();
    const std::vector<vec3> expected = s.OnOneThread();
    EXPECT_TRUE(SameBits(deformed.Vertices(), expected));
    Mesh reference = deformed;
    reference.RecalculateNormals();
    EXPECT_TRUE(SameBits(deformed.Normals(), reference.Normals()));
}

TEST(DeformableLargeMesh, NormalsFollowTrianglesChangedFromOutside) {
    LargeStack s;
    s.world.Tick(1.0f / 64);
    Mesh& deformed = *s.deformable.deformedMesh();
    std::vector<std::uint32_t> flipped = deformed.Triangles(0);
    for (std::size_t t = 0; t + 2 < flipped.size(); t += 3) std::swap(flipped[t + 1], flipped[t + 2]);
    deformed.SetTriangles(flipped, 0);
    s.bend.SetAngle(75.0f);
    s.world.Tick(1.0f / 64);
    Mesh reference = deformed;
    reference.RecalculateNormals();
    EXPECT_TRUE(SameBits(deformed.Normals(), reference.Normals()));
}

}  // namespace
}  // namespace wb::test
