/*
 * Checks how the main camera is chosen, in what order cameras are listed, and that projecting a
 * point and casting a ray through a pixel undo each other. The selection tests build several
 * cameras in one runtime and then change tags, enabled states and depths, reading the static
 * Camera functions after the changes. The projection test fixes the screen size first, since pixel
 * results depend on it.
 */
#include "RenderWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

Camera& addCamera(Runtime& runtime, const char* name, const char* tag = "Untagged") {
    GameObject& object = runtime.createObject(name);
    // The tag is set before the Camera is added, so the component starts out on an object that
    // already has it.
    object.setTag(tag);
    return object.addComponent<Camera>();
}

} // namespace

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    rendertest::World world;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = addCamera(world.runtime, "untagged");
    Camera& disabled = addCamera(world.runtime, "disabled", "MainCamera");
    Camera& hidden = addCamera(world.runtime, "hidden", "MainCamera");
    Camera& first = addCamera(world.runtime, "first", "MainCamera");
    Camera& second = addCamera(world.runtime, "second", "MainCamera");
    disabled.setEnabled(false);
    hidden.gameObject().setActive(false);

    struct Step {
        const char* what;
        std::function<void()> act;
        Camera* main;
    };
    // Each step works on what the earlier ones left. Among enabled cameras with the tag, the one
    // enabled longest wins: "untagged" takes over as soon as it is tagged, while "hidden", though
    // created before "second", comes after it because it was shown later.
    const Step steps[] = {
        {"as built", [] {}, &first},
        {"first untagged", [&] { first.gameObject().setTag("Untagged"); }, &second},
        {"untagged camera tagged", [&] { untagged.gameObject().setTag("MainCamera"); }, &untagged},
        {"that one disabled", [&] { untagged.setEnabled(false); }, &second},
        {"hidden object shown", [&] { hidden.gameObject().setActive(true); },
         &second}, // enabled after second
        {"second destroyed",
         [&] {
             world.runtime.destroy(second.gameObject());
             // A frame runs before main is read, so the step says nothing about the time between
             // the destroy call and that frame.
             world.frames(1);
         },
         &hidden},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(Camera::main(), s.main) << s.what;
    }
}

TEST(Camera, AllCamerasDrawInDepthOrder) {
    rendertest::World world;
    Camera& a = addCamera(world.runtime, "a");
    Camera& b = addCamera(world.runtime, "b");
    Camera& c = addCamera(world.runtime, "c");
    a.depth = 1;
    b.depth = -1;
    c.depth = 1;
    // Lower depth comes first. The cameras a and c share depth 1 and keep the order they were
    // added in.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&b, &a, &c}));
    a.setEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&b, &c}));
}

TEST(Camera, ScreenPointsAndRaysAgree) {
    rendertest::World world;
    Screen::setResolution(800, 600, 96);
    Camera& camera = addCamera(world.runtime, "camera");
    camera.transform().setPosition({1, 2, 3});
    camera.transform().setEulerAngles({0, 90, 0}); // looking along +X

    // The point is straight ahead, so it lands in the middle of 800 by 600. Its z is the depth
    // along the view axis: 11 - 1 = 10.
    Vector3 centre = camera.worldToScreenPoint({11, 2, 3});
    EXPECT_NEAR(centre.x, 400.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 300.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // Up is up on the screen and +Z (the camera's left) is left.
    EXPECT_GT(camera.worldToScreenPoint({11, 3, 3}).y, 300.0f);
    EXPECT_LT(camera.worldToScreenPoint({11, 2, 4}).x, 400.0f);
    EXPECT_LT(camera.worldToScreenPoint({-9, 2, 3}).z, 0.0f) << "behind the camera";
    // The top edge of the screen is half the field of view above the view axis.
    EXPECT_NEAR(camera.worldToScreenPoint({11, 2 + 10 * std::tan(glm::radians(30.0f)), 3}).y, 600.0f, 1e-2f);

    // The centre and two pixels near opposite corners, so rays well off the view axis are covered
    // too.
    for (Vector3 pixel : {Vector3(400, 300, 0), Vector3(10, 590, 0), Vector3(799, 1, 0)}) {
        Ray ray = camera.screenPointToRay(pixel);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Compares depth, not distance from the camera: an oblique ray travels further than
        // nearClipPlane to reach the near plane.
        EXPECT_NEAR(camera.worldToScreenPoint(ray.origin).z, camera.nearClipPlane, 1e-4f)
            << "starts on the near plane";
        // A point 25 along the ray must project back onto the pixel the ray was made from.
        Vector3 back = camera.worldToScreenPoint(ray.getPoint(25.0f));
        EXPECT_NEAR(back.x, pixel.x, 1e-2f);
        EXPECT_NEAR(back.y, pixel.y, 1e-2f);
    }
}
