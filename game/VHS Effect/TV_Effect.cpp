/*
 * Draws the picture through the TV shader, copying both fields into the material for each image,
 * so a changed field shows in the next one.
 */
#include "VHS Effect/TV_Effect.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Fields.h"

void TV_Effect::onRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
    // The destination still has to be filled, so without a material the picture is copied
    // unchanged.
    if (!_TV_Material) {
        engine::Graphics::blit(source, destination);
        return;
    }
    _TV_Material->setShader(engine::Shader::find("Hidden/TV"));
    _TV_Material->setFloat("hardScan", _hardScan);
    _TV_Material->setFloat("resScale", _resolution);
    engine::Graphics::blit(source, destination, *_TV_Material);
}

void TV_Effect::reflect(engine::Reflector<TV_Effect>& r) {
    r.field("_TV_Material", &TV_Effect::_TV_Material)
        .field("_hardScan", &TV_Effect::_hardScan)
        .field("_resolution", &TV_Effect::_resolution);
}
