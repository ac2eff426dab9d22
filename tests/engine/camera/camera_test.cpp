/*
 * Checks the camera's conversions between world points, screen points, rays and matrices, in
 * perspective and orthographic mode. The fixture gives the world a Pointer, from which the camera
 * takes its screen size, and a camera that is moved and turned. Most tests convert there and back
 * or compare two routes to the same point, and a few use values worked out by hand. The last two
 * tests build their own worlds, for the choice of main camera and for a world with no Pointer.
 */
#include "engine/camera/camera.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/pointer.h"

namespace wb {
namespace {

void ExpectNear(const vec3& a, const vec3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public ::testing::Test {
protected:
    // The members declared below are already built when this body runs. The camera is off the
    // origin and turned about all three axes, so a swapped axis or wrong sign cannot cancel out.
    CameraTest() {
        pointer.SetScreenSize({1080, 1920});
        GameObject& o = world.CreateObject("Camera");
        o.transform().SetPosition({1, 2, -10});
        o.transform().SetEulerAngles({10, 20, 5});
        camera = &o.AddComponent<Camera>();
    }
    World world;
    Pointer& pointer = world.AddService<Pointer>();
    // Owned by its object in world; the constructor fills it in.
    Camera* camera = nullptr;
};

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
    EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 1920.0f);
    // The aspect is read from the pointer on demand, so a resize shows at once. After SetAspect()
    // the given value wins.
    pointer.SetScreenSize({2000, 1000});
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    camera->SetAspect(1.5f);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.5f);
    camera->SetTargetSize({300, 100});
    EXPECT_EQ(camera->pixelSize(), vec2(300, 100));
}

TEST_F(CameraTest, WorldScreenWorldRoundTrip) {
    const vec3 points[] = {{1, 2, 0}, {3, -1, 5}, {-4, 6, 20}, {1.5f, 2.5f, -9.0f}};
    for (bool ortho : {false, true}) {
        camera->SetOrthographic(ortho);
        for (const vec3& p : points) {
            // The z of a screen point is its depth along the camera's forward axis; without it the
            // way back would be a line and not a point.
            const vec3 s = camera->WorldToScreenPoint(p);
            ExpectNear(camera->ScreenToWorldPoint(s), p, 1e-4f);
        }
    }
}

TEST_F(CameraTest, ScreenWorldScreenRoundTrip) {
    // The last point is off the screen: conversions must carry on past the edges and not clamp.
    // The tolerance below is in pixels, so it is wider than the one for world units.
    const vec3 screens[] = {{0, 0, 1}, {1080, 1920, 3}, {540, 960, 7}, {-100, 2000, 0.5f}};
    for (bool ortho : {false, true}) {
        camera->SetOrthographic(ortho);
        for (const vec3& s : screens)
            ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(s)), s, 1e-2f);
    }
}

TEST_F(CameraTest, ScreenCentreLooksForward) {
    const Ray ray = camera->ScreenPointToRay(vec2(540, 960));
    ExpectNear(ray.direction, camera->transform().forward(), 1e-5f);
    // Rays start on the near plane, 0.3 in front of the camera by default, and not at the camera
    // itself.
    ExpectNear(ray.origin, camera->transform().position() + camera->transform().forward() * 0.3f, 1e-5f);
}

TEST_F(CameraTest, RayPassesThroughTheWorldPointUnderThePixel) {
    const vec2 pixel(100, 1700);
    for (bool ortho : {false, true}) {
        camera->SetOrthographic(ortho);
        const vec3 target = camera->ScreenToWorldPoint(vec3(pixel, 25));
        const Ray ray = camera->ScreenPointToRay(pixel);
        // Depth 25 is not the distance along the ray, since a ray away from the centre runs at an
        // angle. The dot product gives the right distance; if the target is off the ray,
        // GetPoint() misses it.
        const float along = glm::dot(target - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), target, 1e-4f);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-6f);
    }
}

TEST_F(CameraTest, PerspectiveEdgesMatchTheFieldOfView) {
    camera->transform().SetPosition({0, 0, 0});
    camera->transform().SetRotation(kIdentityQuat);
    // The angle is the vertical one: the top edge is measured here, and the narrower width plays
    // no part.
    camera->SetFieldOfView(90);
    // tan(45 deg) = 1: the top edge at depth 2 is 2 units up.
    ExpectNear(camera->ScreenToWorldPoint({540, 1920, 2}), {0, 2, 2}, 1e-5f);
    ExpectNear(camera->WorldToScreenPoint({0, -2, 2}), {540, 0, 2}, 1e-3f);
    // Screen right is +x.
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 5}).x, 540);
}

TEST_F(CameraTest, MatricesAgreeWithConversions) {
    const vec3 points[] = {{1, 2, 0}, {3, -1, 5}, {-4, 6, 20}};
    for (bool ortho : {false, true}) {
        camera->SetOrthographic(ortho);
        for (const vec3& p : points) {
            const vec4 view = camera->viewMatrix() * vec4(p, 1);
            const vec3 s = camera->WorldToScreenPoint(p);
            EXPECT_NEAR(-view.z, s.z, 1e-4f);  // OpenGL eye space looks down -z
            const vec4 clip = camera->projectionMatrix() * view;
            // The perspective divide; an orthographic projection leaves w at 1, so the same line
            // serves both modes.
            const vec2 ndc = vec2(clip) / clip.w;
            // Moves -1..1 to pixels: 0 becomes 0.5 * 1080 = 540, the middle of the screen.
            EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 1080, s.x, 1e-2f);
            EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 1920, s.y, 1e-2f);
        }
    }
    // The near plane maps to -1, the far plane to +1.
    camera->SetOrthographic(false);
    // Taken after switching back to perspective, because the loop leaves the camera orthographic.
    const mat4 vp = camera->viewProjectionMatrix();
    const vec4 n = vp * vec4(camera->ScreenToWorldPoint({540, 960, camera->nearClipPlane()}), 1);
    const vec4 f = vp * vec4(camera->ScreenToWorldPoint({540, 960, camera->farClipPlane()}), 1);
    EXPECT_NEAR(n.z / n.w, -1.0f, 1e-4f);
    EXPECT_NEAR(f.z / f.w, 1.0f, 1e-3f);
}

TEST_F(CameraTest, PointsBehindHaveNegativeDepth) {
    const vec3 behind = camera->transform().position() - camera->transform().forward() * 3.0f;
    // The sign of z is how a caller tells a point behind the camera from one in front.
    EXPECT_NEAR(camera->WorldToScreenPoint(behind).z, -3.0f, 1e-5f);
}

TEST(CameraMain, PrefersTheTaggedActiveEnabledCamera) {
    World world;
    EXPECT_EQ(Camera::main(world), nullptr);
    GameObject& a = world.CreateObject("A");
    Camera& ca = a.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(world), &ca);  // untagged fallback

    GameObject& b = world.CreateObject("B");
    b.SetTag("MainCamera");
    Camera& cb = b.AddComponent<Camera>();
    // The tag outranks creation order: A came first and is still passed over.
    EXPECT_EQ(Camera::main(world), &cb);

    cb.SetEnabled(false);
    // A disabled component and an inactive object each rule a camera out, and the tag does not
    // help it. The choice is made anew on each call, so the fallback takes over at once.
    EXPECT_EQ(Camera::main(world), &ca);
    cb.SetEnabled(true);
    b.SetActive(false);
    EXPECT_EQ(Camera::main(world), &ca);
    a.SetActive(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}

TEST(CameraWithoutPointer, UsesTheFallbackScreen) {
    World world;
    Camera& c = world.CreateObject("C").AddComponent<Camera>();
    // With no Pointer service in the world the size comes from a constant, so a camera can be used
    // without input being set up.
    EXPECT_EQ(c.pixelSize(), Camera::kFallbackScreenSize);
}

}  // namespace
}  // namespace wb
