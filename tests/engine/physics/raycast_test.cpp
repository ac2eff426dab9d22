/*
 * Checks ray and sphere queries against boxes, quads and convex meshes: which collider is hit,
 * where, at what distance and with which texture coordinate. The fixture adds a pointer with a
 * known screen size and a main camera, so that screen points can be turned into rays. Queries run
 * without a tick after the scene is built or changed, so they must see transforms, layers, enabled
 * flags and meshes as they are at that moment.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/input/pointer.h"
#include "engine/render/mesh_primitives.h"
#include "physics_fixture.h"

namespace wb::test {
namespace {

// A 2 x 2 quad in the xy plane facing -z, uv (0, 0) at the bottom left.
std::shared_ptr<Mesh> Quad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    mesh->SetUv0({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // The winding makes the normal point to -z: for 0, 2, 1 the cross product of (2, 2, 0) and (2,
    // 0, 0) is (0, 0, -4). Both triangles share the diagonal through the quad's centre.
    mesh->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
    return mesh;
}

class RaycastTest : public PhysicsTest {
protected:
    RaycastTest() {
        pointer.SetScreenSize({1080, 1920});
        GameObject& cam = Object("Camera", {0, 0, -10});
        // Camera::main finds the camera by this tag.
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
    }
    MeshCollider& QuadAt(const vec3& position) {
        MeshCollider& m = Object("Quad", position).AddComponent<MeshCollider>();
        m.SetSharedMesh(Quad());
        return m;
    }
    // Starts at y = 10 on the y axis, so the distance to a surface there is 10 minus its height.
    Ray Down() const { return Ray({0, 10, 0}, {0, -1, 0}); }

    Pointer& pointer = world.AddService<Pointer>();
    Camera* camera = nullptr;
};

// Goes from a world point to a pixel and back through a ray, so the hit must land where it began.
// The quad spans -1 to 1, so uv is (x + 1) / 2 and (y + 1) / 2: (0.5, -0.25) gives (0.75, 0.375).
TEST_F(RaycastTest, ScreenRayHitsTexturedQuadAtTheExpectedTextureCoordinate) {
    MeshCollider& quad = QuadAt({0, 0, 0});
    struct Case {
        vec3 worldPoint;
        vec2 uv;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0.5f, 0.5f}}, {{0.5f, -0.25f, 0}, {0.75f, 0.375f}}, {{-0.9f, 0.8f, 0}, {0.05f, 0.9f}}};
    for (const Case& c : cases) {
        const vec2 pixel = vec2(camera->WorldToScreenPoint(c.worldPoint));
        RaycastHit hit;
        ASSERT_TRUE(physics.Raycast(Camera::main(world)->ScreenPointToRay(pixel), hit));
        EXPECT_EQ(hit.collider.get(), &quad);
        ExpectNear(hit.point, c.worldPoint, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-4f);
        ExpectNear(hit.normal, {0, 0, -1}, 1e-5f);
        EXPECT_NEAR(hit.distance, glm::length(hit.point - camera->ScreenPointToRay(pixel).origin), 1e-3f);
        EXPECT_GE(hit.triangleIndex, 0);
        EXPECT_LE(hit.triangleIndex, 1);
    }
    // The screen centre needs no projection to know: the quad's middle.
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(camera->ScreenPointToRay(vec2(540, 960)), hit));
    EXPECT_NEAR(hit.textureCoord.x, 0.5f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, 0.5f, 1e-5f);
}

TEST_F(RaycastTest, MovedRotatedAndScaledQuadIsSeenAtOnce) {
    MeshCollider& quad = QuadAt({0, 0, 0});
    Transform& t = quad.transform();
    t.SetPosition({3, 1, 2});
    t.SetEulerAngles({0, 90, 0});  // now faces -x
    t.SetLocalScale({2, 1, 1});    // stretched along its own x (world -z)
    // Local point (0.5, 0.5) is uv (0.75, 0.75); in the world it lies at
    // position + rotation * (scale * local).
    const vec3 local(0.5f, 0.5f, 0);
    // The scale doubles local x to 1 and the turn sends it along -z, so the point is (3, 1.5, 1).
    // The texture coordinate comes from the unscaled mesh and stays (0.75, 0.75).
    const vec3 worldPoint = t.TransformPoint(local);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Ray(worldPoint - vec3(5, 0, 0), {1, 0, 0}), hit));
    ExpectNear(hit.point, worldPoint, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4f);
    ExpectNear(hit.normal, {-1, 0, 0}, 1e-5f);
}

// Takes the near box out of the query in one way after another, and expects the far box each time.
// Enabled and active are restored before the next way is tried, so each one is tested alone.
TEST_F(RaycastTest, DisabledInactiveAndMaskedCollidersAreOut) {
    BoxCollider& near = Box("Near", {0, 2, 0});
    BoxCollider& far = Box("Far", {0, -2, 0});
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Down(), hit));
    EXPECT_EQ(hit.collider.get(), &near);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);

    near.SetEnabled(false);
    ASSERT_TRUE(physics.Raycast(Down(), hit));
    EXPECT_EQ(hit.collider.get(), &far);
    near.SetEnabled(true);

    near.gameObject().SetActive(false);
    ASSERT_TRUE(physics.Raycast(Down(), hit));
    EXPECT_EQ(hit.collider.get(), &far);
    near.gameObject().SetActive(true);

    near.gameObject().SetLayer(8);
    ASSERT_TRUE(physics.Raycast(Down(), hit, kInfinity, kAllLayers & ~LayerBit(8)));
    EXPECT_EQ(hit.collider.get(), &far);
    near.gameObject().SetLayer(kIgnoreRaycastLayer);
    ASSERT_TRUE(physics.Raycast(Down(), hit));  // default layers skip "ignore raycast"
    EXPECT_EQ(hit.collider.get(), &far);
    // Neither box is on layer 9, so nothing is left to hit.
    EXPECT_FALSE(physics.Raycast(Down(), hit, kInfinity, LayerBit(9)));
}

TEST_F(RaycastTest, MaximumDistanceAndTriggers) {
    BoxCollider& trigger = Box("Trigger", {0, 2, 0});
    trigger.SetTrigger(true);
    Box("Solid", {0, -2, 0});
    RaycastHit hit;
    struct Case {
        QueryTriggerInteraction mode;
        bool global;
        const char* expected;
    };
    // UseGlobal follows the flag, while Ignore and Collide override it; their cases set the flag
    // the opposite way to prove it.
    const Case cases[] = {{QueryTriggerInteraction::UseGlobal, true, "Trigger"},
                          {QueryTriggerInteraction::UseGlobal, false, "Solid"},
                          {QueryTriggerInteraction::Ignore, true, "Solid"},
                          {QueryTriggerInteraction::Collide, false, "Trigger"}};
    for (const Case& c : cases) {
        physics.queriesHitTriggers = c.global;
        ASSERT_TRUE(physics.Raycast(Down(), hit, kInfinity, kDefaultRaycastLayers, c.mode));
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    }
    // The last case left the flag false, which would hide the trigger from the default mode used
    // below. Its top is at 2.5, so the ray needs 7.5: 7.4 falls short and 7.6 reaches it.
    physics.queriesHitTriggers = true;
    EXPECT_FALSE(physics.Raycast(Down(), hit, 7.4f));
    EXPECT_TRUE(physics.Raycast(Down(), hit, 7.6f));
}

// The boxes are created out of order, so the result shows the sorting. Distances are 5.5, 9.5, 12
// and 13.5. The ray meets the quad on the diagonal shared by its two triangles, which must still
// count as one hit.
TEST_F(RaycastTest, RaycastAllGivesOneHitPerColliderSortedByDistance) {
    Box("C", {0, -4, 0});
    Box("A", {0, 4, 0});
    Box("B", {0, 0, 0});
    QuadAt({0, -2, 0}).transform().SetEulerAngles({90, 0, 0});  // lies flat
    const auto hits = physics.RaycastAll(Down());
    ASSERT_EQ(hits.size(), 4u);
    const char* order[] = {"A", "B", "Quad", "C"};
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].collider->gameObject().name(), order[i]);
        if (i > 0) {
            EXPECT_LT(hits[i - 1].distance, hits[i].distance);
        }
    }
    EXPECT_NEAR(hits[2].distance, 12.0f, 1e-4f);
}

TEST_F(RaycastTest, RayStartingInsideABoxDoesNotSeeIt) {
    // Spans y from 9 to 11, so the ray's origin at 10 is inside it.
    Box("Around", {0, 10, 0}, vec3(2));
    BoxCollider& below = Box("Below", {0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Down(), hit));
    EXPECT_EQ(hit.collider.get(), &below);
}

TEST_F(RaycastTest, SphereCastStopsWhereTheSphereTouches) {
    Box("Floor", {0, 0, 0}, {10, 1, 10});  // top at y = 0.5
    RaycastHit hit;
    ASSERT_TRUE(physics.SphereCast(Ray({0.3f, 5, 0}, {0, -1, 0}), 0.25f, hit));
    // The distance is how far the sphere's centre travels, 4.25 here, while hit.point lies on the
    // floor's surface.
    EXPECT_NEAR(hit.distance, 5 - 0.5f - 0.25f, 2e-3f);
    ExpectNear(hit.normal, {0, 1, 0}, 1e-3f);
    ExpectNear(hit.point, {0.3f, 0.5f, 0}, 2e-3f);
    // A thin pole beside the ray: the ray misses it, the sphere does not.
    BoxCollider& pole = Box("Pole", {0.5f, 3, 0}, {0.1f, 0.1f, 0.1f});
    EXPECT_TRUE(physics.Raycast(Ray({0.3f, 5, 0}, {0, -1, 0}), hit));
    EXPECT_NE(hit.collider.get(), &pole);
    ASSERT_TRUE(physics.SphereCast(Ray({0.3f, 5, 0}, {0, -1, 0}), 0.25f, hit));
    EXPECT_EQ(hit.collider.get(), &pole);
    EXPECT_EQ(physics.SphereCastAll(Ray({0.3f, 5, 0}, {0, -1, 0}), 0.25f).size(), 2u);
}

TEST_F(RaycastTest, SphereCastOnAMeshReportsTheTextureCoordinate) {
    QuadAt({0, 0, 0});
    RaycastHit hit;
    // The sphere touches the quad when its centre is 0.1 short of it, so it travels 4.9. The uv
    // belongs to the contact point (0.5, 0.5).
    ASSERT_TRUE(physics.SphereCast(Ray({0.5f, 0.5f, -5}, {0, 0, 1}), 0.1f, hit));
    EXPECT_NEAR(hit.distance, 4.9f, 2e-3f);
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-3f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-3f);
}

TEST_F(RaycastTest, ReplacedOrEditedMeshIsUsedByTheNextQuery) {
    MeshCollider& m = QuadAt({0, 0, 0});
    RaycastHit hit;
    const Ray ray({0.5f, 0, -5}, {0, 0, 1});
    ASSERT_TRUE(physics.Raycast(ray, hit));

    // After a split the collider gets the left half only.
    auto left = std::make_shared<Mesh>();
    left->SetVertices({{-1, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-1, 1, 0}});
    left->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
    m.SetSharedMesh(left);
    // The new mesh ends at x = 0 and the ray runs at x = 0.5, so a hit here would mean the old
    // quad was still in use.
    EXPECT_FALSE(physics.Raycast(ray, hit));

    // Editing the mesh in place moves it too.
    left->SetVertices({{0, -1, 1}, {1, -1, 1}, {1, 1, 1}, {0, 1, 1}});
    ASSERT_TRUE(physics.Raycast(ray, hit));
    EXPECT_NEAR(hit.point.z, 1.0f, 1e-5f);
    EXPECT_EQ(hit.textureCoord, vec2(0.0f));  // no uv0 on this mesh

    // A collider without a mesh is allowed and is simply never hit.
    m.SetSharedMesh(nullptr);
    EXPECT_FALSE(physics.Raycast(ray, hit));
}

TEST_F(RaycastTest, ConvexMeshColliderIsItsHull) {
    MeshCollider& m = Object("Ball", {0, 0, 0}).AddComponent<MeshCollider>();
    m.SetSharedMesh(std::make_shared<Mesh>(MakeBox(vec3(2))));
    m.SetConvex(true);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Down(), hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    // The hit is on the hull and not on a triangle of the mesh, so there is no index to give.
    EXPECT_EQ(hit.triangleIndex, -1);
}

// The collider's own query passes through the box in front and takes no notice of the layer that
// world queries skip by default. The top of the back box is at -1.5, so the distance is 11.5 and a
// limit of 11 misses.
TEST_F(RaycastTest, ColliderRaycastOnlySeesItself) {
    Box("Front", {0, 2, 0});
    BoxCollider& back = Box("Back", {0, -2, 0});
    back.gameObject().SetLayer(kIgnoreRaycastLayer);
    RaycastHit hit;
    ASSERT_TRUE(back.Raycast(Down(), hit));
    EXPECT_EQ(hit.collider.get(), &back);
    EXPECT_NEAR(hit.distance, 11.5f, 1e-4f);
    EXPECT_FALSE(back.Raycast(Down(), hit, 11.0f));
}

TEST_F(RaycastTest, ChildColliderOfABodyIsHitAndNamesTheBody) {
    GameObject& root = Object("Root", {0, 0, 0});
    Rigidbody& body = Body(root, 1, false);
    body.SetKinematic(true);
    GameObject& child = Object("Child", {0, 0, 0}, &root);
    child.transform().SetLocalPosition({2, 0, 0});
    BoxCollider& box = child.AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Ray({2, 10, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider.get(), &box);
    EXPECT_EQ(hit.rigidbody(), &body);
    // The hit's transform is that of the collider's object, even though the body sits on the
    // parent.
    EXPECT_EQ(hit.transform(), &child.transform());
    // The root has a body but no shape, so a ray through its position finds nothing.
    EXPECT_FALSE(physics.Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
}

TEST_F(RaycastTest, BoundsFollowTheTransform) {
    BoxCollider& box = Box("B", {1, 2, 3}, {2, 2, 2});
    box.SetCenter({0, 1, 0});
    // The centre offset is added to the position: (1, 2, 3) + (0, 1, 0) = (1, 3, 3), and half the
    // size reaches 1 to each side.
    const Bounds b = box.bounds();
    ExpectNear(b.min, {0, 2, 2}, 1e-4f);
    ExpectNear(b.max, {2, 4, 4}, 1e-4f);
}

}  // namespace
}  // namespace wb::test
