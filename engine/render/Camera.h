#pragma once
// A view into the scene. Screen coordinates are pixels from the lower-left corner of
// engine::Screen; view depth is in world units along the camera's forward.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ProjectSettings.h"
#include "engine/render/Ray.h"

#include <cstdint>
#include <vector>

namespace engine {

template <class T> class Reflector;

// Flags: a camera may produce several textures besides its picture.
enum class DepthTextureMode : int { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
inline DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
    return DepthTextureMode(int(a) | int(b));
}
inline DepthTextureMode& operator|=(DepthTextureMode& a, DepthTextureMode b) {
    return a = a | b;
}
inline bool hasFlag(DepthTextureMode modes, DepthTextureMode flag) {
    return (int(modes) & int(flag)) != 0;
}

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    std::uint32_t cullingMask = LayerMask::kEverything;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    float depth = 0.0f; // cameras draw in increasing depth

    static void reflect(Reflector<Camera>& r);
    void onEnable() override;
    void onDisable() override;

    // The first enabled camera tagged "MainCamera", in the order they were enabled; or null.
    static Camera* main();
    // The enabled cameras in drawing order: by depth, then in the order they were enabled.
    static std::vector<Camera*> allCameras();

    // Width over height of the screen.
    float aspect() const;
    // World to view space in OpenGL's convention (the camera looks down -Z); scale is ignored.
    Matrix4 worldToCameraMatrix() const;
    // Perspective projection to OpenGL clip space.
    Matrix4 projectionMatrix() const;
    // x and y in pixels, z the view depth (negative behind the camera).
    Vector3 worldToScreenPoint(const Vector3& position) const;
    // From the near plane through the pixel (z is ignored).
    Ray screenPointToRay(const Vector3& position) const;
};

} // namespace engine
