/*
 * Tests turning a plain rendered object into a paintable one, and taking it apart again. Piece
 * builds an unpainted object, MakeObjectPaintable adds the cloned materials, layers and collider,
 * and the tests then compare the renderer's material slots with the material passed in. Removal
 * goes through the world: a component is destroyed, a step is run, and only then is the slot
 * inspected. The last test skips that setup and checks a layer filled by face direction.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/paint/make_paintable.h"
#include "engine/paint/material_cloner.h"
#include "engine/paint/paint_system.h"
#include "engine/paint/paintable.h"
#include "engine/paint/paintable_texture.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/renderable_mesh.h"
#include "tests/support/fixed_step.h"

namespace wb::test {
namespace {

// Puts the same material pointer in each of the slots, so a test can tell whether a slot still
// holds the shared material or has been given its own copy.
GameObject& Piece(World& world, Mesh mesh, int materials, const std::shared_ptr<Material>& shared) {
    GameObject& object = world.CreateObject("Piece");
    object.AddComponent<MeshFilter>().SetSharedMesh(std::make_shared<Mesh>(std::move(mesh)));
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    for (int i = 0; i < materials; ++i) renderer.AddSharedMaterial(shared);
    return object;
}

TEST(MakePaintableTest, EveryMaterialGetsItsOwnCopyAndAPaintLayerAndTheObjectACollider) {
    World world;
    auto wood = std::make_shared<Material>(Color{0.8f, 0.6f, 0.4f, 1});
    GameObject& piece = Piece(world, MakeCylinder(0.3f, 1.0f), 2, wood);
    ASSERT_TRUE(MakeObjectPaintable(piece));
    EXPECT_NE(piece.GetComponent<MeshCollider>(), nullptr);
    EXPECT_TRUE(piece.GetComponent<Paintable>()->IsActivated());
    EXPECT_EQ(piece.GetComponents<MaterialCloner>().size(), 2u);
    const auto textures = piece.GetComponents<PaintableTexture>();
    ASSERT_EQ(textures.size(), 2u);
    MeshRenderer& renderer = *piece.GetComponent<MeshRenderer>();
    // Slot i is matched with layer i, so this also fixes the order: layers come back from
    // GetComponents in the order of the material slots.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(renderer.isInstance(i));
        EXPECT_EQ(renderer.sharedMaterials()[i]->overlayTexture.get(), textures[i]->texture());
        EXPECT_EQ(textures[i]->AlphaCount(), 0) << "a paint layer starts empty";
    }
    EXPECT_EQ(wood->overlayTexture, nullptr) << "the shared material is left alone";
    // A stamp on the surface shows in the layer of both slots (both draw the one sub-mesh).
    EXPECT_EQ(PaintSystem::Of(world).Stamp(PaintBrush{}, {0.3f, 0, 0}), 2);
    // A second call changes nothing.
    ASSERT_TRUE(MakeObjectPaintable(piece));
    EXPECT_EQ(piece.GetComponents<PaintableTexture>().size(), 2u);
}

TEST(MakePaintableTest, AnObjectWithAColliderKeepsItAndOneThatFailsIsLeftAsItWas) {
    World world;
    auto wood = std::make_shared<Material>(Color::White());
    GameObject& boxed = Piece(world, MakeBox(), 1, wood);
    BoxCollider& own = boxed.AddComponent<BoxCollider>();
    ASSERT_TRUE(MakeObjectPaintable(boxed));
    EXPECT_EQ(boxed.GetComponents<Collider>().size(), 1u);
    // Comparing addresses proves that the box collider added above was kept, which a count of one
    // alone would not show if it had been replaced.
    EXPECT_EQ(boxed.GetComponent<Collider>(), &own);

    // A mesh without texture coordinates cannot be painted.
    Mesh bare;
    // Three positions and one triangle, with SetUv0 left out on purpose, make a mesh that draws
    // but has nowhere on a texture to paint.
    bare.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    bare.SetTriangles({0, 1, 2}, 0);
    GameObject& piece = Piece(world, bare, 1, wood);
    EXPECT_FALSE(MakeObjectPaintable(piece));
    // The step comes before the checks, so they look at what remains after a frame rather than at
    // the moment the call returned.
    world.Tick(kStep);
    EXPECT_EQ(piece.GetComponent<Paintable>(), nullptr);
    EXPECT_EQ(piece.GetComponent<MaterialCloner>(), nullptr);
    EXPECT_EQ(piece.GetComponent<PaintableTexture>(), nullptr);
    EXPECT_EQ(piece.GetComponent<Collider>(), nullptr);
    EXPECT_FALSE(piece.GetComponent<MeshRenderer>()->isInstance(0));
    // The world is shared with the boxed object above, so one paintable is the expected count here
    // and two would mean the failed piece was left registered.
    EXPECT_EQ(PaintSystem::Of(world).PaintableCount(), 1u) << "only the box";

    // No renderer at all.
    GameObject& empty = world.CreateObject("Empty");
    EXPECT_FALSE(MakeObjectPaintable(empty));
}

TEST(MakePaintableTest, RemovingTheLayerPutsTheSlotsTextureBackAndStampsSkipIt) {
    World world;
    auto wood = std::make_shared<Material>(Color::White());
    GameObject& piece = Piece(world, MakeBox(), 1, wood);
    ASSERT_TRUE(MakeObjectPaintable(piece));
    PaintableTexture* layer = piece.GetComponent<PaintableTexture>();
    world.Destroy(*layer);
    world.Tick(kStep);
    MeshRenderer& renderer = *piece.GetComponent<MeshRenderer>();
    // The cloner is still attached at this point, so this slot still belongs to it; only the
    // overlay has gone back to null.
    EXPECT_EQ(renderer.sharedMaterials()[0]->overlayTexture, nullptr);
    EXPECT_EQ(PaintSystem::Of(world).Stamp(PaintBrush{}, {0.5f, 0, 0}), 0);
    // Order matters: the layer goes first and its slot is checked, then the cloner goes and the
    // slot points at the original material again.
    world.Destroy(*piece.GetComponent<MaterialCloner>());
    world.Tick(kStep);
    EXPECT_EQ(renderer.sharedMaterials()[0], wood) << "the shared material is back";
}

TEST(PaintableTextureTest, AFacingFillCoversOnlyTexelsOfFacesTurnedThatWay) {
    World world;
    GameObject& object = world.CreateObject("Board");
    // Two faces on one texture: the top half of the texture faces -z, the bottom half +z.
    Mesh mesh;
    mesh.SetVertices(
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    // Vertices 0 to 3 take v from 0.5 to 1 and vertices 4 to 7 take v from 0 to 0.5, so the two
    // faces share only the line v = 0.5.
    mesh.SetUv0({{0, 0.5f}, {1, 0.5f}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}});
    // Winding sets the facing. Triangle 0, 2, 1 has edges (1, 1, 0) and (1, 0, 0), whose cross
    // product is (0, 0, -1); triangle 4, 5, 6 gives (0, 0, 1).
    mesh.SetTriangles({0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7}, 0);
    mesh.RecalculateBounds();
    object.AddComponent<MeshFilter>().SetSharedMesh(std::make_shared<Mesh>(mesh));
    object.AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>());
    object.AddComponent<Paintable>();
    auto layer = std::make_unique<PaintableTexture>();
    layer->SetActivateOnCreate(false);
    layer->SetLayer(32, {0.3f, 0.3f, 0.3f, 1}, PaintFillCoverage::Facing);
    auto& added = static_cast<PaintableTexture&>(object.AddComponent(std::move(layer)));
    ASSERT_TRUE(added.Activate());
    // Default facing -z: the top half only (with the seam row both touch).
    EXPECT_EQ(added.texture()->GetPixel(10, 25).a, 1.0f);
    // Row 5 of 32 has its centre at v = 5.5 / 32, about 0.17, well inside the half that faces +z;
    // row 25 is at about 0.80.
    EXPECT_EQ(added.texture()->GetPixel(10, 5).a, 0.0f);
    // Half of the texture is 32 x 16 = 512 texels, and the upper bound of 544 leaves room for one
    // more row along the seam.
    EXPECT_GE(added.AlphaCount(), 32 * 16);
    EXPECT_LE(added.AlphaCount(), 32 * 17);
}

}  // namespace
}  // namespace wb::test
