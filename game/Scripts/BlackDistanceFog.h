#pragma once
// Fades whatever lies farther than a few units from the camera into black, from the camera's
// depth. Its material is made when it is enabled and destroyed when it is disabled.
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/render/ImageEffect.h"

#include <memory>

namespace engine {
class Camera;
class Material;
class Shader;
} // namespace engine

class BlackDistanceFog : public engine::ImageEffect {
public:
    // Editor data.
    std::shared_ptr<engine::Shader> shader;
    float startDistance = 1.5f; // scene units from the camera where the fog begins
    float endDistance = 5.0f;   // where the picture is fully black; never on or before the start

    // Runtime state.
    std::shared_ptr<engine::Material> material; // made from shader; none without one
    engine::Ref<engine::Camera> cam;            // on its own object, found when enabled

    void onEnable() override;
    void onDisable() override;
    void onRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

    static void reflect(engine::Reflector<BlackDistanceFog>& r);

private:
    void hacer_material();
};
