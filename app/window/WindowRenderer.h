#pragma once
// Draws the runtime's last render step into the window: every camera's picture in drawing
// order (the scene, its particles and its camera canvases), then the blits its image
// effects recorded, through their materials, and last the overlay canvases. A camera whose
// picture a later one wipes by clearing the screen is not drawn, nor are any while opaque
// overlays hide the whole screen.
#include "app/window/GpuResources.h"
#include "app/window/ParticleRenderer.h"
#include "app/window/SceneRenderer.h"
#include "app/window/ShaderLibrary.h"
#include "app/window/UiRenderer.h"
#include "engine/render/RenderSystem.h"

#include <filesystem>
#include <map>
#include <vector>

namespace engine {
class Runtime;
}

namespace app {

class WindowRenderer {
public:
    // shaderFolder: the data root's shaders/.
    explicit WindowRenderer(const std::filesystem::path& shaderFolder);

    // Draws into the back buffer, which is width x height pixels.
    void draw(engine::Runtime& runtime, int width, int height);

private:
    // A picture an image effect reads or writes, by the frame's texture id.
    struct Target {
        GlObject framebuffer, color, depth;
        int width = 0, height = 0;
    };
    Target& target(int id, int width, int height);
    using Frames = std::vector<engine::RenderSystem::CameraFrame>;
    // Whether a later camera clears the screen's colour before drawing on it, which hides
    // all this one would draw.
    static bool coveredLater(Frames::const_iterator frame, Frames::const_iterator end);
    void drawCamera(engine::Runtime& runtime, const engine::RenderSystem::CameraFrame& frame, int width,
                    int height);
    void blit(const engine::Blit& blit, GLuint depth, int width, int height);

    ShaderLibrary m_shaders;
    GpuMeshes m_meshes;
    GpuTextures m_textures;
    SceneRenderer m_scene;
    ParticleRenderer m_particles;
    UiRenderer m_ui;
    std::map<int, Target> m_targets;
    GlObject m_emptyArray; // full-screen triangles read no attributes, but core needs a vertex array
    long m_frames = 0;
};

} // namespace app
