/*
 * Turns the cameras recorded by the render system into OpenGL calls, one window frame per draw().
 * The scene, particles and UI are prepared first; each camera still visible then renders to the
 * screen or to an off-screen target, followed by its blits. Targets are kept by texture id, made
 * on first use at the window's size and remade when that size changes. Every call, the
 * constructor's included, needs a current OpenGL context. Steps leave their bindings behind, so
 * each one binds its own framebuffer and viewport again.
 */
#include "app/window/WindowRenderer.h"

#include "sdk/ads/AdsService.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

#include <algorithm>

namespace app {
namespace {

constexpr long kSweepInterval = 300; // frames between freeing the GPU copies of dead assets

} // namespace

// The header declares the shader library and caches ahead of the renderers that receive them, so
// they are built first and destroyed last; keep that order.
WindowRenderer::WindowRenderer(const std::filesystem::path& shaderFolder)
    : m_shaders(shaderFolder), m_scene(m_shaders, m_meshes, m_textures), m_particles(m_shaders),
      m_ui(m_shaders, m_textures), m_emptyArray(GlObject::vertexArray()) {}

// The reference stays good while other ids are added, since a std::map never moves its entries:
// drawCamera holds one while its blits create more targets. A change of size drops the old
// contents.
WindowRenderer::Target& WindowRenderer::target(int id, int width, int height) {
    Target& t = m_targets[id];
    if (t.framebuffer && t.width == width && t.height == height) return t;
    t.width = width;
    t.height = height;
    t.framebuffer = GlObject::framebuffer();
    t.color = GlObject::texture();
    t.depth = GlObject::texture();
    glBindTexture(GL_TEXTURE_2D, t.color.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and with this single level the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Depth as a texture, for the effects that read the camera's depth.
    glBindTexture(GL_TEXTURE_2D, t.depth.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, width, height, 0, GL_DEPTH_STENCIL,
                 GL_UNSIGNED_INT_24_8, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color.id(), 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, t.depth.id(), 0);
    return t;
}

void WindowRenderer::draw(engine::Runtime& runtime, int width, int height) {
    // Counted before the test, so the first sweep comes with the 300th draw, not the first.
    if (++m_frames % kSweepInterval == 0) {
        m_meshes.sweep();
        m_textures.sweep();
        m_shaders.sweep();
    }
    // The scene goes first, as the particles are updated from the contents it gathers.
    m_scene.prepare(runtime);
    m_particles.update(m_scene.contents().particles, runtime.clock());
    m_ui.prepare(runtime);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // glClear obeys the write masks, so one left off by the previous frame would keep old pixels,
    // depth or stencil.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const auto& frames = runtime.system<engine::RenderSystem>().frames();
    if (!m_ui.overlaysHideScreen(width, height)) {
        for (auto frame = frames.begin(); frame != frames.end(); ++frame) {
            // With cameras clearing SolidColor, Depth, Skybox in that order, only the third is
            // drawn.
            if (!coveredLater(frame, frames.end())) drawCamera(runtime, *frame, width, height);
        }
    }

    // The last camera or blit may have left an off-screen framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    m_ui.drawOverlays(width, height);
    auto* ads = runtime.findSystem<sdk::ads::AdsService>();
    if (sdk::ads::SimulatedAds* simulation = ads ? ads->simulation() : nullptr)
        m_ui.drawAds(simulation->screen(), width, height);
}

bool WindowRenderer::coveredLater(Frames::const_iterator frame, Frames::const_iterator end) {
    // Every camera fills the whole screen, and what it draws reaches only the screen.
    return std::any_of(std::next(frame), end, [](const engine::RenderSystem::CameraFrame& later) {
        // A camera that no longer exists clears nothing, and one with a picture of its own clears
        // that instead of the screen, so neither counts. For the last frame the range is empty and
        // the answer is false.
        const engine::Camera* camera = later.camera.get();
        return camera && later.picture.id == 0 &&
               (camera->clearFlags == engine::CameraClearFlags::Skybox ||
                camera->clearFlags == engine::CameraClearFlags::SolidColor);
    });
}

void WindowRenderer::drawCamera(engine::Runtime& runtime, const engine::RenderSystem::CameraFrame& frame,
                                int width, int height) {
    const engine::Camera* camera = frame.camera.get();
    if (!camera) return;
    const Target* picture = nullptr;
    if (frame.picture.id != 0) {
        picture = &target(frame.picture.id, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, picture->framebuffer.id());
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    const engine::Color& background = camera->backgroundColor;
    glClearColor(background.r, background.g, background.b, 1.0f);
    switch (camera->clearFlags) {
    case engine::CameraClearFlags::Skybox:
    case engine::CameraClearFlags::SolidColor:
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        break;
    // Keeps the colours already there but lets this camera draw over them whatever their depth;
    // Nothing keeps the old depth too.
    case engine::CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        break;
    case engine::CameraClearFlags::Nothing:
        break;
    }

    m_scene.beginCamera(*camera, width, height, float(runtime.clock().time));
    m_scene.drawCamera(*camera);
    m_particles.draw(camera->cullingMask);
    m_ui.drawCameraCanvases(*camera, m_scene.frame());

    // In recorded order, since a blit may read what an earlier one wrote. A camera drawn straight
    // to the screen has no depth texture to offer, hence 0.
    for (const engine::Blit& b : frame.blits)
        blit(b, picture ? picture->depth.id() : 0, width, height);
}

void WindowRenderer::blit(const engine::Blit& b, GLuint depth, int width, int height) {
    auto source = m_targets.find(b.source.id);
    if (b.source.id == 0 || source == m_targets.end()) return; // the screen cannot be read back
    if (b.destination.id == 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        // This may add an entry to the map, which leaves the source iterator valid.
        glBindFramebuffer(GL_FRAMEBUFFER, target(b.destination.id, width, height).framebuffer.id());
    }
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(m_emptyArray.id());

    std::shared_ptr<const engine::Shader> shader = b.material ? b.material->shader() : nullptr;
    int passes = shader ? int(shader->passes().size()) : 1;
    int first = b.pass >= 0 ? b.pass : 0;
    // A negative pass means all of them: -1 with three passes runs 0, 1 and 2, while 2 runs only
    // 2. Without a material the loop still runs once, with a null shader.
    int last = b.pass >= 0 ? b.pass + 1 : std::max(passes, 1);
    for (int pass = first; pass < last; ++pass) {
        const GlProgram& program = m_shaders.program(shader, pass, ProgramUse::Blit);
        if (!program) continue;
        glUseProgram(program.program.id());
        m_shaders.apply(program, b.material.get(), m_textures);
        // Bound after the material's own properties, so the source picture replaces any texture
        // the material set for _MainTex.
        if (const GlProgram::Property* main = program.find("_MainTex")) {
            glActiveTexture(GLenum(GL_TEXTURE0 + main->unit));
            glBindTexture(GL_TEXTURE_2D, source->second.color.id());
        }
        if (program.depthUnit >= 0) {
            glActiveTexture(GLenum(GL_TEXTURE0 + program.depthUnit));
            glBindTexture(GL_TEXTURE_2D, depth);
        }
        glActiveTexture(GL_TEXTURE0);
        const Target& s = source->second;
        // The source's size, not the destination's: 1280 x 720 gives (1/1280, 1/720, 1280, 720).
        if (program.texelSize >= 0)
            glUniform4f(program.texelSize, 1.0f / float(s.width), 1.0f / float(s.height), float(s.width),
                        float(s.height));
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindVertexArray(0);
    // Stencil test, blending and culling stay off; a later step that needs them must enable them.
    glEnable(GL_DEPTH_TEST);
}

} // namespace app
