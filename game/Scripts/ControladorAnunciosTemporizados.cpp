/*
 * Runs the timed ads as one endless routine that wakes once a frame. Enable sets the first due
 * time and starts the routine, and Listo gates every round of it. The due time in
 * siguiente_anuncio_timestamp is the shared state: Enable, the routine and the ad's callback write
 * it, and Listo compares it with the game clock.
 */
#include "Scripts/ControladorAnunciosTemporizados.h"

#include "Ads/AdsKeys.h"
#include "Ads/AdsManager.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/ManagerIdioma.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Fields.h"
#include "engine/time/Time.h"

#include <fmt/format.h>
#include <limits>

namespace {

// A scene without a final door counts as a shut door, so the ads go on.
bool puertaAbierta() {
    return PuertaFinal::puertaFinal && PuertaFinal::puertaFinal->abierta;
}

// Spanish is the fallback, used when there is no language manager or its language is anything but
// "en".
std::string textoCuentaAtras(int segundos) {
    ManagerIdioma* idioma = ManagerIdioma::managerIdioma.get();
    bool ingles = idioma && idioma->idioma == "en";
    return fmt::format(
        fmt::runtime(ingles ? "An ad will be shown in {0}..." : "Se mostrara un anuncio en {0}..."),
        segundos);
}

} // namespace

void ControladorAnunciosTemporizados::awake() {
    Instance = this;
}

// Each call starts another routine, so a second call would leave two countdowns sharing one
// indicator.
void ControladorAnunciosTemporizados::Enable() {
    siguiente_anuncio_timestamp = engine::Time::time() + intervalo_entre_anuncios;
    startRoutine(AnunciosProgramados());
}

bool ControladorAnunciosTemporizados::Listo() const {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->CanShowInterstitial(AdsKeys::kInterstitialGame) && !puertaAbierta() &&
           engine::Time::time() >= siguiente_anuncio_timestamp;
}

engine::Routine ControladorAnunciosTemporizados::AnunciosProgramados() {
    while (true) {
        // 1: wait for the ad, the shut door and the due time.
        if (!Listo()) {
            co_await engine::nextFrame();
            continue;
        }
        // 2-4: the countdown, 6 for one frame, then 5 to 1 for about a second each.
        MostrarIndicador(true);
        // int() cuts the fraction off: 6.0 shows 6, 5.98 a frame later already shows 5, and the
        // loop ends below 1.0, so 0 never shows.
        for (float t = 6.0f; t >= 1.0f;) {
            if (indicador_se_mostrara_anuncio) indicador_se_mostrara_anuncio->text = textoCuentaAtras(int(t));
            t -= engine::Time::deltaTime();
            co_await engine::nextFrame();
        }
        MostrarIndicador(false);
        // 5-6: no more timed ads once the door is open; else the ad, and the next interval from its end.
        if (puertaAbierta()) {
            // The clock never reaches the largest float, so Listo stays false while the routine
            // keeps polling.
            siguiente_anuncio_timestamp = std::numeric_limits<float>::max();
        } else if (AdsManager* ads = AdsManager::Instance()) {
            // The callback may run after this component is gone, hence the captured Ref and the
            // test before use.
            ads->ShowInterstitial(AdsKeys::kInterstitialGame, [self = engine::Ref(this)] {
                if (self)
                    self->siguiente_anuncio_timestamp = engine::Time::time() + self->intervalo_entre_anuncios;
            });
        }
        co_await engine::nextFrame();
    }
}

void ControladorAnunciosTemporizados::MostrarIndicador(bool mostrar) {
    if (indicador_se_mostrara_anuncio) indicador_se_mostrara_anuncio->gameObject().setActive(mostrar);
}

void ControladorAnunciosTemporizados::reflect(engine::Reflector<ControladorAnunciosTemporizados>& r) {
    r.field("intervalo_entre_anuncios", &ControladorAnunciosTemporizados::intervalo_entre_anuncios)
        .field("indicador_se_mostrara_anuncio",
               &ControladorAnunciosTemporizados::indicador_se_mostrara_anuncio);
}
