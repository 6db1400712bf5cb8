#pragma once
// The loading panel over the main menu, each time the menu opens: a bar that fills in timed
// stages and a pulsing text while consent is gathered, then a wait for the game interstitial
// (or ads off) of at most 15 s; then the bar completes, the panel fades, the interstitial
// shows if it can and the panel hides. The panel catches the pointers while it is up.
//
// Timeline (game seconds): 0 bar 0 -> 0.3 in 4 s, -> 0.5 in 4 s, -> 1 in 20 s; consent closed
// at c; ready at r <= c + 15; the bar to full by r + 0.5; faded by r + 1; hidden.
// Consent that never answers is given up after kEsperaConsentimiento: no ad can load without
// it, so the panel completes at once.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class CargandoMenu : public engine::Behaviour {
public:
    // Set in the scene data.
    engine::Ref<engine::Image> loadingSlider; // filled: the bar
    engine::Ref<engine::RectTransform> loadingText;
    engine::Ref<engine::CanvasGroup> panelCg;
    float punchFactor = 0.02f;  // the text's scale at the pulse's low point, times its own
    float punchDuration = 0.6f; // seconds of each half of the pulse

    engine::Event<> FinalizoLaCarga;
    static inline engine::Ref<CargandoMenu> Instance;

    // Game seconds the panel waits for consent that does not come.
    static constexpr float kEsperaConsentimiento = 10.0f;

    void awake() override;
    void start() override;

    static void reflect(engine::Reflector<CargandoMenu>& r);

private:
    engine::Routine Cargar();
    void Pulsar();
    void LlenarPorEtapas();
    engine::Routine Completar();

    engine::Sequence llenado;
};
