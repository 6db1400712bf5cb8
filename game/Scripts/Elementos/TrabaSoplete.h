#pragma once
// The welded pipe, cut with the blowtorch: 2.0 s of cutting with the pipe in view, the
// torch roaring on the camera's sound source. Looking away stops the cut and loses it;
// the roar fades out over 1 s whenever the cut ends.
#include "Scripts/Elementos/ElementoConHerramienta.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

class TrabaSoplete : public ElementoConHerramienta {
public:
    static constexpr float kTiempoDeCorte = 2.0f; // seconds in view

    // Editor data.
    engine::Ref<engine::GameObject> caño_sano;
    engine::Ref<engine::GameObject> caño_cortado_1;
    engine::Ref<engine::GameObject> caño_cortado_2;

    bool en_proceso = false; // a cut is running
    bool cortado = false;
    engine::Ref<engine::AudioSource> audioSource; // the camera's, found at the first frame
    engine::RoutineHandle bajarGradualmente;

    void start() override;
    void accion_general() override;

    engine::Routine cortar_caño();
    engine::Routine BajarGradualmente();

    static void reflect(engine::Reflector<TrabaSoplete>& r);

protected:
    bool herramienta_en_mano() const override;
    bool hecha() const override { return cortado; }
    Accion accion_ofrecida() const override { return Accion::Cortar; }

private:
    static bool caño_en_vista();
    void sonar_soplete();
    void desvanecer_sonido();
    void terminar_corte();
};
