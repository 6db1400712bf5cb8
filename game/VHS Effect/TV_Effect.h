#pragma once
// The picture as a television shows it: its scan and its resolution.
#include "engine/core/Reflection.h"
#include "engine/render/ImageEffect.h"

#include <memory>

namespace engine {
class Material;
}

class TV_Effect : public engine::ImageEffect {
public:
    // Editor data.
    std::shared_ptr<engine::Material> _TV_Material;
    float _hardScan = 0.0f;
    float _resolution = 0.0f;

    void onRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

    static void reflect(engine::Reflector<TV_Effect>& r);
};
