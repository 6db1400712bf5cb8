#pragma once
// The killer's looks: the classic one, or the second one with or without his mask. A skin is a
// body material and which of five parts show; Asignar applies one from a table.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>

class PsicopataSkin : public engine::Behaviour {
public:
    enum class Tipo : std::int32_t {
        Ninguno = 0,
        GrellClassic = 1,
        GrellPrimeConMascara = 2,
        GrellPrimeSinMascara = 3
    };

    // Editor data: the body, its material for each look, and the parts the looks show or hide.
    engine::Ref<engine::Renderer> meshRenderer;
    std::shared_ptr<engine::Material> matPorDefecto;
    std::shared_ptr<engine::Material> matGrellPrimeConAO;
    std::shared_ptr<engine::Material> matGrellPrimeSinAO;
    engine::Ref<engine::GameObject> mascaraPelosOjos;
    engine::Ref<engine::GameObject> ojosSaltones;
    engine::Ref<engine::GameObject> ojosNormales;
    engine::Ref<engine::GameObject> delantal;
    engine::Ref<engine::GameObject> mascara; // the worn mask: once hidden, nothing shows it again
    bool autoLoad = false;                   // apply the stored choice when enabled
    // The skin applied last.
    Tipo tipo = Tipo::Ninguno;

    // The stored choice: a chosen skin other than 0 is the classic look; else the mask flag
    // (default 1) picks the masked look, or the mask-less one once it was shot off.
    void onEnable() override;

    // Applies the look of tipo; Ninguno or an unknown value changes nothing but the stored tipo.
    void Asignar(Tipo nuevo);
    // Sets the body's material; nothing in the game calls it.
    void AsignarMaterial(std::shared_ptr<engine::Material> mat);
    // Does nothing; animation events may name it.
    void CorregirOjosSaltones() {}

    static void reflect(engine::Reflector<PsicopataSkin>& r);
};
