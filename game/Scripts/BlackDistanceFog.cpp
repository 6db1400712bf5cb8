/*
 * Draws the camera's image through a material made from shader, giving it the two fog distances.
 * onEnable asks the camera for depth and makes the material, onRenderImage applies it and
 * onDisable lets it go.
 */
#include "Scripts/BlackDistanceFog.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Fields.h"

#include <algorithm>

void BlackDistanceFog::onEnable() {
    cam = gameObject().getComponent<engine::Camera>();
    // Added to what the camera already produces; never taken back.
    if (cam) cam->depthTextureMode |= engine::DepthTextureMode::Depth;
    hacer_material();
}

void BlackDistanceFog::onDisable() {
    // A blit already recorded keeps its own hold on the material until the frame is drawn.
    material.reset();
}

void BlackDistanceFog::onRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
    // Tried again in case the shader was assigned after onEnable.
    if (!material) hacer_material();
    if (!material) {
        // Without a shader the image is copied unchanged, so the destination is still filled.
        engine::Graphics::blit(source, destination);
        return;
    }
    material->setFloat("_StartDistance", startDistance);
    // Keeps the end beyond the start: 10 and 8 reach the shader as 10 and 10.001, not as a
    // reversed range.
    material->setFloat("_EndDistance", std::max(endDistance, startDistance + 0.001f));
    engine::Graphics::blit(source, destination, *material);
}

void BlackDistanceFog::hacer_material() {
    if (shader && !material) material = std::make_shared<engine::Material>(shader);
}

void BlackDistanceFog::reflect(engine::Reflector<BlackDistanceFog>& r) {
    r.field("shader", &BlackDistanceFog::shader)
        .field("startDistance", &BlackDistanceFog::startDistance)
        .field("endDistance", &BlackDistanceFog::endDistance);
}
