#pragma once
// The runtime's drawing state: its cameras, its render settings and, for each frame, what
// every camera's image effects drew. Headless this is all there is; the window draws each
// camera's picture and then carries out its blits.
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSettings.h"

#include <vector>

namespace engine {

class Camera;
class Runtime;

class RenderSystem : public System {
public:
    explicit RenderSystem(Runtime&) {}

    RenderSettings settings;

    // Enabled cameras, in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return m_cameras; }
    void addCamera(Camera& camera) { m_cameras.push_back(&camera); }
    void removeCamera(Camera& camera);

    // One camera's share of the last render step.
    struct CameraFrame {
        Ref<Camera> camera;
        RenderTexture picture; // what the camera drew; id 0 when it has no effects
        std::vector<Blit> blits;
    };
    const std::vector<CameraFrame>& frames() const { return m_frames; }

    // Runs the image-effect chain of every enabled camera, in drawing order.
    void render() override;
    // Called by Graphics::blit.
    void record(Blit blit);

private:
    void renderCamera(Camera& camera);

    std::vector<Camera*> m_cameras;
    std::vector<CameraFrame> m_frames;
    CameraFrame* m_recording = nullptr;
    int m_nextTexture = 1;
};

} // namespace engine
