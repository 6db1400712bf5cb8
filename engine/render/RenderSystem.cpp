/*
 * Rebuilds the list of camera frames at each render step and runs a camera's active image effects
 * as a chain, each given the picture the one before was to write. While a chain runs, m_recording
 * points at that camera's frame and record appends blits to it.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"

#include <algorithm>

namespace engine {

void RenderSystem::removeCamera(Camera& camera) {
    std::erase(m_cameras, &camera);
}

void RenderSystem::render() {
    m_frames.clear();
    m_nextTexture = 1;
    for (Camera* camera : Camera::allCameras())
        renderCamera(*camera);
}

void RenderSystem::renderCamera(Camera& camera) {
    std::vector<ImageEffect*> effects = camera.gameObject().getComponents<ImageEffect>();
    std::erase_if(effects, [](ImageEffect* e) { return !e->isActiveAndEnabled(); });
    const RenderTexture screen{Screen::width(), Screen::height(), 0};

    m_frames.push_back({&camera, screen, {}});
    if (effects.empty()) return;
    m_frames.back().picture.id = m_nextTexture++;
    RenderTexture source = m_frames.back().picture;
    // Points into m_frames, so it is set after this camera's push_back and cleared before the next
    // one can move the elements.
    m_recording = &m_frames.back();
    for (std::size_t i = 0; i < effects.size(); ++i) {
        RenderTexture destination = screen;
        // With two effects the first reads id 1 and writes id 2, and the second reads 2 and writes
        // the screen, 0.
        if (i + 1 < effects.size()) destination.id = m_nextTexture++;
        guarded(effects[i], "onRenderImage", [&] { effects[i]->onRenderImage(source, destination); });
        source = destination;
    }
    m_recording = nullptr;
}

void RenderSystem::record(Blit blit) {
    if (!m_recording) {
        Log::warning("Graphics::blit outside an image effect's onRenderImage draws nothing");
        return;
    }
    m_recording->blits.push_back(std::move(blit));
}

} // namespace engine
