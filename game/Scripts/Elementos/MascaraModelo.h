#pragma once
// Dresses a mask model, in the menu or in the game, with the mesh and material of the
// platform's variant. Desktop and headless builds take the iOS variant: only Android and
// the Windows editor count as Android-like.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

class MascaraModelo : public engine::Behaviour {
public:
    std::shared_ptr<engine::Mesh> modeloAndroid;
    std::shared_ptr<engine::Mesh> modeloIos;
    bool enMenu = false;
    bool forzarIos = false;
    std::shared_ptr<engine::Material> materialMenuAndroid;
    std::shared_ptr<engine::Material> materialMenuIos;
    std::shared_ptr<engine::Material> materialAndroid;
    std::shared_ptr<engine::Material> materialIos;

    void start() override;
    // Sets the mesh and material of the variant for that platform.
    void vestir(engine::RuntimePlatform plataforma);

    static void reflect(engine::Reflector<MascaraModelo>& r);
};
