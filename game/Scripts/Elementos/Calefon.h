#pragma once
// The water heater: the game's set-up may switch it on, which fills the steam passage with
// steam and its deadly zone; the hammer breaks it, which ends both for good.
#include "Scripts/Elementos/ElementoConHerramienta.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

class Calefon : public ElementoConHerramienta {
public:
    static constexpr float RETRASO_ZONA_MORTAL = 0.7f;
    static constexpr float DESVANECER_VAPOR = 1.5f;

    engine::Ref<engine::ParticleSystem> vapor;
    engine::Ref<engine::GameObject> zona_mortal;
    engine::Ref<engine::AudioSource> vapor_sonido;
    engine::Ref<engine::AudioSource> clank_sonido; // its own, found at creation
    bool esta_roto = false;
    bool Activado = false; // the item names read it

    void awake() override;
    void accion_general() override { Romper(); }

    void Activar();
    void Romper();
    void DesactivarZonaMortal();

    static void reflect(engine::Reflector<Calefon>& r);

protected:
    bool herramienta_en_mano() const override;
    bool hecha() const override;
    Accion accion_ofrecida() const override { return Accion::Romper; }
};
