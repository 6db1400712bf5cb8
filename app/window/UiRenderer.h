#pragma once
// Draws the canvases in the order the event system hit-tests them: root canvases bottom
// first, and in each its graphics in hierarchy order. Images are quads of their sprite (or
// plain), cut when filled; texts are glyph quads; both fade with their canvas groups.
#include "app/window/Font.h"
#include "app/window/GpuResources.h"
#include "app/window/SceneRenderer.h"
#include "app/window/ShaderLibrary.h"
#include "sdk/ads/SimulatedAds.h"

#include <vector>

namespace engine {
class Camera;
class Canvas;
class Image;
class Runtime;
class TextElement;
} // namespace engine

namespace app {

class UiRenderer {
public:
    UiRenderer(ShaderLibrary& shaders, GpuTextures& textures);

    // Once a frame: takes the canvases as the event system laid them out.
    void prepare(engine::Runtime& runtime);
    // The canvases shown through this camera, drawn into its picture.
    void drawCameraCanvases(const engine::Camera& camera, const FrameBlock& frame);
    // Every other canvas, over the screen.
    void drawOverlays(int width, int height);
    // Whether the overlays' opaque plain rectangles hide every pixel of a screen that size, as
    // shut eyelids or a fade to black do: what the cameras would draw there is never seen.
    bool overlaysHideScreen(int width, int height) const;
    // What the simulated advertising SDK has on the screen, over everything: its banners, and a
    // shown full-screen ad as a panel with its close button (see AdScreen.h).
    void drawAds(const sdk::ads::SimulatedAds::Screen& screen, int width, int height);

private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };
    struct Batch {
        GLuint texture;
        GLsizei first, count;
    };

    void drawCanvas(engine::Canvas& canvas, const engine::Matrix4& viewProjection, bool depthTest);
    // Draws the vertices gathered since the last clear.
    void flush(const engine::Matrix4& viewProjection, bool depthTest);
    void addImage(const engine::Image& image, float alpha);
    void addText(const engine::TextElement& text, float alpha, float pixelsPerUnit);
    // One triangle in the element's local space.
    void triangle(const engine::Matrix4& world, GLuint texture, const engine::Color& color,
                  const engine::Vector2 (&position)[3], const engine::Vector2 (&uv)[3]);
    void quad(const engine::Matrix4& world, GLuint texture, const engine::Color& color,
              const engine::Rect& area, const engine::Rect& uvs);

    ShaderLibrary& m_shaders;
    GpuTextures& m_textures;
    Font m_font;
    std::vector<engine::Canvas*> m_canvases;
    std::vector<Vertex> m_vertices;
    std::vector<Batch> m_batches;
    GlObject m_array, m_buffer;
};

} // namespace app
