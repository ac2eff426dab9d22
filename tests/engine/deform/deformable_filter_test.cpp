/*
 * Covers a Deformable next to a MeshFilter: the filter's mesh becomes the source, and the filter
 * then shows a deformed copy. The tests change angles or meshes between calls to Frame, because
 * the exchange between the two components happens as the world ticks. Pointer comparisons tell
 * whether objects share a mesh, and the turn of the strip's end tells whether the bend started
 * from the undeformed shape. Clones, prototype instances, replaced and removed meshes and a copy
 * made by the filter itself all go through this cycle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/deform/bend_modifier.h"
#include "engine/deform/deformable.h"
#include "engine/render/renderable_mesh.h"
#include "tests/engine/deform/deform_fixtures.h"

namespace wb::test {
namespace {

// An object that shows a mesh through its filter, with a bend on it.
struct Shown {
    // These point to what the world created and own nothing, so a Shown must not outlive its
    // World.
    GameObject* object;
    MeshFilter* filter;
    Deformable* deformable;
    BendModifier* bend;
};

Shown MakeShown(World& world, std::shared_ptr<Mesh> mesh, float angle) {
    GameObject& o = world.CreateObject("part");
    auto& filter = o.AddComponent<MeshFilter>();
    // Only the filter is given the mesh; the Deformable has to find its source there.
    filter.SetSharedMesh(std::move(mesh));
    auto& deformable = o.AddComponent<Deformable>();
    auto& bend = o.AddComponent<BendModifier>();
    bend.SetAngle(angle);
    return {&o, &filter, &deformable, &bend};
}

TEST(DeformableWithFilter, DeformsTheFiltersMeshAndShowsItsOwnCopy) {
    World world;
    auto asset = Strip();
    const std::vector<vec3> before = asset->Vertices();
    const Shown s = MakeShown(world, asset, 90.0f);
    Frame(world);
    EXPECT_EQ(s.deformable->sourceMesh(), asset);
    ASSERT_NE(s.filter->sharedMesh(), nullptr);
    EXPECT_NE(s.filter->sharedMesh(), asset);
    EXPECT_EQ(s.filter->sharedMesh(), s.deformable->deformedMesh());
    EXPECT_NEAR(EndTurn(*s.filter->sharedMesh()), 90.0f, 1e-2f);
    EXPECT_EQ(asset->Vertices(), before) << "the shared asset stays as it was";
}

TEST(DeformableWithFilter, ItsOwnMeshSettingFillsAnEmptyFilter) {
    World world;
    GameObject& o = world.CreateObject("part");
    auto& filter = o.AddComponent<MeshFilter>();
    auto& deformable = o.AddComponent<Deformable>();
    // The reverse of MakeShown: the Deformable holds the mesh and the filter starts out empty.
    deformable.SetSourceMesh(Strip());
    o.AddComponent<BendModifier>().SetAngle(30.0f);
    Frame(world);
    ASSERT_NE(filter.sharedMesh(), nullptr);
    EXPECT_EQ(filter.sharedMesh(), deformable.deformedMesh());
    EXPECT_NEAR(EndTurn(*filter.sharedMesh()), 30.0f, 1e-2f);
}

TEST(DeformableWithFilter, CopiesStartFromTheBaseAndDeformIndependently) {
    World world;
    auto asset = Strip();
    const Shown s = MakeShown(world, asset, 90.0f);
    Frame(world);

    // The copy's filter first shows the original's deformed mesh.
    GameObject& copy = world.Instantiate(*s.object);
    Frame(world);
    auto* filter = copy.GetComponent<MeshFilter>();
    auto* deformable = copy.GetComponent<Deformable>();
    ASSERT_NE(filter->sharedMesh(), nullptr);
    EXPECT_NE(filter->sharedMesh(), s.filter->sharedMesh()) << "the copy shows a mesh of its own";
    EXPECT_EQ(filter->sharedMesh(), deformable->deformedMesh());
    // Pointing back to the asset is what keeps the clone from taking the original's quarter circle
    // as its base and bending it again.
    EXPECT_EQ(deformable->sourceMesh(), asset);
    EXPECT_NEAR(EndTurn(*filter->sharedMesh()), 90.0f, 1e-2f) << "bent once, not twice";

    // Both objects are read after either one changes, so a mesh still shared between them would
    // show the wrong angle on the other.
    copy.GetComponent<BendModifier>()->SetAngle(20.0f);
    Frame(world);
    EXPECT_NEAR(EndTurn(*filter->sharedMesh()), 20.0f, 1e-2f);
    EXPECT_NEAR(EndTurn(*s.filter->sharedMesh()), 90.0f, 1e-2f);
    s.bend->SetAngle(60.0f);
    Frame(world);
    EXPECT_NEAR(EndTurn(*s.filter->sharedMesh()), 60.0f, 1e-2f);
    EXPECT_NEAR(EndTurn(*filter->sharedMesh()), 20.0f, 1e-2f);
}

TEST(DeformableWithFilter, InstancesOfAPrototypeEachGetTheirOwnMesh) {
    World world;
    auto asset = Strip();
    auto prototype = world.CreatePrototype("template");
    prototype->AddComponent<MeshFilter>().SetSharedMesh(asset);
    prototype->AddComponent<Deformable>();
    prototype->AddComponent<BendModifier>().SetAngle(45.0f);
    GameObject& a = world.Instantiate(*prototype);
    GameObject& b = world.Instantiate(*prototype);
    Frame(world);
    const auto& meshA = a.GetComponent<MeshFilter>()->sharedMesh();
    const auto& meshB = b.GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(meshA, nullptr);
    ASSERT_NE(meshB, nullptr);
    EXPECT_NE(meshA, meshB);
    EXPECT_NEAR(EndTurn(*meshA), 45.0f, 1e-2f);
    EXPECT_NEAR(EndTurn(*meshB), 45.0f, 1e-2f);
    // Making and ticking instances must not touch the prototype, so that further instances also
    // start from the straight asset.
    EXPECT_EQ(prototype->GetComponent<MeshFilter>()->sharedMesh(), asset);
}

TEST(DeformableWithFilter, AMeshGivenToTheFilterBecomesTheSource) {
    World world;
    const Shown s = MakeShown(world, Strip(), 90.0f);
    Frame(world);
    // As a split does: the source object and a copy each get a new piece.
    GameObject& copy = world.Instantiate(*s.object);
    auto shortPiece = Strip(1.0f), longPiece = Strip(3.0f);
    s.filter->SetSharedMesh(shortPiece);
    copy.GetComponent<MeshFilter>()->SetSharedMesh(longPiece);
    Frame(world);
    for (auto [object, piece, length] :
         {std::tuple{s.object, shortPiece, 1.0f}, std::tuple{&copy, longPiece, 3.0f}}) {
        auto* deformable = object->GetComponent<Deformable>();
        const auto& shown = object->GetComponent<MeshFilter>()->sharedMesh();
        EXPECT_EQ(deformable->sourceMesh(), piece);
        ASSERT_NE(shown, nullptr);
        // The filter holds the given piece only until the tick; after that it shows the deformed
        // copy, and the piece lives on as the source.
        EXPECT_NE(shown, piece);
        // Bent by 90 degrees over its whole length, a piece's centre line ends at x = radius:
        // about 0.637 for length 1 and 1.910 for length 3. The lengths differ so that swapped
        // pieces would be noticed.
        const float radius = length / (kPi / 2.0f);
        EXPECT_NEAR(shown->Vertices()[StripVertex(kStations, 1)].x, radius, 1e-4f) << length;
    }
    // Taking the mesh away leaves nothing to deform, and nothing breaks.
    s.filter->SetSharedMesh(nullptr);
    // The new angle gives the modifiers something to evaluate at the very moment there is no mesh.
    s.bend->SetAngle(10.0f);
    Frame(world);
    EXPECT_EQ(s.deformable->deformedMesh(), nullptr);
    EXPECT_EQ(s.filter->sharedMesh(), nullptr);
}

TEST(DeformableWithFilter, AFilterCopyOfTheDeformedMeshKeepsDeformingFromTheBase) {
    World world;
    const Shown s = MakeShown(world, Strip(), 90.0f);
    Frame(world);
    // Held by value, so the earlier mesh stays alive and its address cannot be reused for the
    // filter's copy, which would upset the comparison below.
    const auto first = s.filter->sharedMesh();
    Mesh& own = s.filter->mesh();  // the filter's own copy of what it showed
    EXPECT_NE(&own, first.get());
    s.bend->SetAngle(45.0f);
    Frame(world);
    // The filter's copy contains bent vertices, yet it is adopted as the mesh to write into and
    // not as a new source. That is why the end reads 45 degrees, measured from the straight strip.
    EXPECT_EQ(s.filter->sharedMesh().get(), &own);
    EXPECT_EQ(s.deformable->deformedMesh().get(), &own);
    EXPECT_NEAR(EndTurn(own), 45.0f, 1e-2f);
}

}  // namespace
}  // namespace wb::test
