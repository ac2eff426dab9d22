/*
 * Draws small scenes without a window and reads the pixels back for comparison. A test first
 * obtains a device through WB_REQUIRE_DEVICE, hands it to GlWorld::Attach, adds a camera and
 * objects, and then calls Frame for an image. PixelAt links that image to world positions through
 * the camera, and the colour helpers compare what was found there with what was expected.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/render/lights.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/render_device.h"
#include "engine/render/renderable_mesh.h"
#include "engine/render/renderer.h"

namespace wb::test {

// A power of two is exact in binary, so adding up steps causes no drift: 64 ticks make exactly one
// second.
constexpr float kStep = 1.0f / 64;

inline const char* ApiName(GlApi api) {
    return api == GlApi::Desktop ? "Desktop" : "Es";
}

// An offscreen GL context for one test. A machine with no EGL library at
// all cannot draw headless, and the test says so as a skip; with EGL
// present a context must come up, or the test fails.
inline std::unique_ptr<RenderDevice> MakeOffscreenDevice(GlApi api, int width, int height,
                                                         std::string& error) {
    RenderDeviceOptions o;
    o.offscreen = true;
    o.width = width;
    o.height = height;
    o.api = api;
    // Without fallback, a context that cannot be had for the requested API gives a null device and
    // an error text, not a different kind of device.
    o.allowFallback = false;
    return RenderDevice::Create(o, error);
}

// Expands to several statements and declares the device in the caller's scope, so use it once per
// scope, directly in a test body. The skip and the assertion both return from the enclosing
// function, which must therefore return void.
#define WB_REQUIRE_DEVICE(device, api, w, h)                                                 \
    if (!::wb::EglLibraryPresent()) GTEST_SKIP() << "no EGL library: nothing can draw here"; \
    std::string deviceError_;                                                                \
    auto device = ::wb::test::MakeOffscreenDevice(api, w, h, deviceError_);                  \
    ASSERT_TRUE(device) << "EGL is present but no context: " << deviceError_

// A world with a pointer and a renderer drawing into an offscreen surface.
struct GlWorld {
    World world;
    // Both pointers stay null until Attach has run, and Frame reads through the renderer.
    Pointer* pointer = nullptr;
    Renderer* renderer = nullptr;

    void Attach(std::unique_ptr<RenderDevice> device, Renderer::Options options = {}) {
        pointer = &world.AddService<Pointer>();
        // The size is read before the device is moved into the renderer; afterwards the local
        // pointer is empty.
        const glm::ivec2 size = device->drawableSize();
        pointer->SetScreenSize(vec2(size));
        renderer = &world.AddService<Renderer>(std::move(device), options);
    }

    Camera& AddCamera(const vec3& position, const vec3& euler = vec3(0.0f),
                      const Color& background = Color::Black()) {
        GameObject& o = world.CreateObject("Main Camera");
        o.SetTag(Camera::kMainCameraTag);
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles(euler);
        Camera& c = o.AddComponent<Camera>();
        c.SetBackgroundColor(background);
        return c;
    }

    // The material is assigned as a shared one, so boxes given the same pointer use the same
    // material.
    GameObject& AddBox(const std::string& name, const vec3& position, std::shared_ptr<Material> material,
                       const vec3& scale = vec3(1.0f), const vec3& euler = vec3(0.0f)) {
        GameObject& o = world.CreateObject(name);
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles(euler);
        o.transform().SetLocalScale(scale);
        o.AddComponent<MeshFilter>().SetSharedMesh(Box());
        o.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
        return o;
    }

    // Built on the first call and then shared by the boxes of all tests in the process, so a test
    // must not edit it in place.
    static std::shared_ptr<Mesh> Box() {
        static const std::shared_ptr<Mesh> box = std::make_shared<Mesh>(MakeBox());
        return box;
    }

    // Advances the world by one step before reading, so two calls show two different moments of a
    // moving scene.
    RgbaImage Frame() {
        world.Tick(kStep);
        return renderer->ReadPixels();
    }
};

inline std::shared_ptr<Material> Solid(Color c, bool transparent = false) {
    auto m = std::make_shared<Material>(c);
    // Alpha below 1 does not set this flag; a see-through material has to ask for it.
    m->transparent = transparent;
    return m;
}

// Pixel under a world point, through the main camera.
inline Color PixelAt(const RgbaImage& image, const Camera& camera, const vec3& world) {
    const vec3 s = camera.WorldToScreenPoint(world);
    // Floor and not a bare cast: -0.3 must become -1, outside the image, where a cast would give 0
    // and pick an edge pixel.
    return image.At(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y)));
}

// Hue in degrees [0, 360) of a colour with some saturation.
inline float Hue(const Color& c) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    // Greys have no hue; returning here also avoids dividing by zero.
    if (d <= 0.0f) return 0.0f;
    float h = mx == c.r   ? std::fmod((c.g - c.b) / d, 6.0f)
              : mx == c.g ? (c.b - c.r) / d + 2.0f
                          : (c.r - c.g) / d + 4.0f;
    h *= 60.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5, then -30, then 330 degrees.
    return h < 0.0f ? h + 360.0f : h;
}

// Goes the short way round the circle: 350 and 10 differ by 340, which gives 20. Both inputs must
// lie in [0, 360).
inline float HueDistance(float a, float b) {
    const float d = std::abs(a - b);
    return std::min(d, 360.0f - d);
}

inline float Luma(const Color& c) {
    // The Rec. 709 weights add up to 1, so white gives 1.
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// The largest channel difference decides, and alpha is not compared. The default tolerance is
// three steps of an 8-bit channel.
inline ::testing::AssertionResult NearColor(const Color& actual, const Color& expected,
                                            float tolerance = 3.0f / 255) {
    const float d = std::max(
        {std::abs(actual.r - expected.r), std::abs(actual.g - expected.g), std::abs(actual.b - expected.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected (" << expected.r
           << ", " << expected.g << ", " << expected.b << ")";
}

}  // namespace wb::test
