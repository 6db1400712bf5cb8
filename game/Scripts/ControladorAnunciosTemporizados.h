#pragma once
// The timed interstitials of the ghost difficulty: once an interval has passed, the game
// interstitial is ready and the final door is still shut, a countdown from 6 to 1 shows, then
// the ad; the next interval counts from the ad's end. The door found open at the end of a
// countdown stops the timed ads for the rest of the scene.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/time/Routine.h"
#include "engine/ui/TextElement.h"

class ControladorAnunciosTemporizados : public engine::Behaviour {
public:
    static inline engine::Ref<ControladorAnunciosTemporizados> Instance;

    // Scaled game time at which the next timed ad is due; the largest float once stopped.
    float siguiente_anuncio_timestamp = 0.0f;
    // Set in the scene data.
    float intervalo_entre_anuncios = 120.0f; // seconds from an ad's end (or Enable) to the next
    engine::Ref<engine::TextElement> indicador_se_mostrara_anuncio; // its object hidden outside the countdown

    void awake() override;
    // The game-scene set-up calls it once, on Fantasma.
    void Enable();

    static void reflect(engine::Reflector<ControladorAnunciosTemporizados>& r);

private:
    engine::Routine AnunciosProgramados();
    bool Listo() const;
    void MostrarIndicador(bool mostrar);
};
