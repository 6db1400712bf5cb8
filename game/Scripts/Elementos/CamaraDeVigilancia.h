#pragma once
// The surveillance camera over the upstairs hall: while whole, its watched zone betrays the
// player to the killer. The hammer or a shot breaks it, which switches the zone off.
#include "Scripts/Elementos/ElementoConHerramienta.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

class CamaraDeVigilancia : public ElementoConHerramienta {
public:
    static constexpr float DURACION_PARTICULAS = 0.8f;

    // Its children 2, 0 and 1, found at creation.
    engine::Ref<engine::GameObject> zona_peligrosa;
    engine::Ref<engine::GameObject> camara_sana;
    engine::Ref<engine::GameObject> camara_rota;
    bool rota = false; // the watched zone reads it
    engine::Ref<engine::ParticleSystem> particulas;

    void awake() override;
    void start() override;
    void accion_general() override { romper(); }

    // Also the shotgun's hit; a broken camera breaks again.
    void romper();
    void desactivar_particulas();

    static void reflect(engine::Reflector<CamaraDeVigilancia>& r);

protected:
    bool herramienta_en_mano() const override;
    bool hecha() const override;
    Accion accion_ofrecida() const override { return Accion::Romper; }
};
