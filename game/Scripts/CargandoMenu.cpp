/*
 * Drives the loading panel with one routine, Cargar, which starts the pulse and the staged fill
 * and then waits for consent and the ad. The fill runs by itself as the sequence llenado, so the
 * waits do not hold it up, and Completar kills it before taking the bar to full. FinalizoLaCarga
 * is raised last, once the panel's object is inactive.
 */
#include "Scripts/CargandoMenu.h"

#include "Ads/AdsKeys.h"
#include "Ads/AdsManager.h"

#include "engine/platform/Application.h"
#include "engine/scene/Fields.h"
#include "engine/time/Time.h"
#include "engine/ui/UiTweens.h"

namespace {

// Without an ads manager there is no consent to wait for and no ad to show.
bool consentimientoCerrado() {
    AdsManager* ads = AdsManager::Instance();
    return !ads || ads->ConsentFormClosed();
}

bool listoParaAbrir() {
    AdsManager* ads = AdsManager::Instance();
    return engine::Application::isEditor() || !ads || ads->CanShowInterstitial(AdsKeys::kInterstitialGame) ||
           ads->AdsDisabled();
}

} // namespace

void CargandoMenu::awake() {
    Instance = this;
}

void CargandoMenu::start() {
    startRoutine(Cargar());
}

engine::Routine CargandoMenu::Cargar() {
    // 1-3: the panel up, the pulse and the staged fill.
    if (panelCg) panelCg->alpha = 1.0f;
    Pulsar();
    LlenarPorEtapas();

    // 4: consent, or the wait given up.
    float inicio = engine::Time::time();
    // The start time is captured by value: begun at 2 s, the wait gives up once the clock passes
    // 12.
    co_await engine::waitUntil([inicio] {
        return consentimientoCerrado() || engine::Time::time() > inicio + kEsperaConsentimiento;
    });

    // 5: the interstitial ready, ads off, or 15 s.
    if (consentimientoCerrado()) {
        // A fresh start time, so the 15 s count from the end of the consent wait: closed at 8 s,
        // the limit is 23.
        float t = engine::Time::time();
        co_await engine::waitUntil([t] { return listoParaAbrir() || engine::Time::time() > t + 15.0f; });
    }

    // 6-7: the bar to full, then the fade.
    co_await Completar();

    // 8: the interstitial if it can show, and the panel gone.
    AdsManager* ads = AdsManager::Instance();
    // Asked again because the wait may have ended by its time limit or by ads being off.
    if (ads && ads->CanShowInterstitial(AdsKeys::kInterstitialGame))
        ads->ShowInterstitial(AdsKeys::kInterstitialGame);
    gameObject().setActive(false);
    if (FinalizoLaCarga.hasListeners()) FinalizoLaCarga.raise();
}

void CargandoMenu::Pulsar() {
    if (!loadingText) return;
    engine::Transform& texto = loadingText->transform();
    engine::Vector3 s = texto.localScale();
    // The second half returns to the scale read above, so each restart begins without a jump. With
    // the default values a cycle lasts 1.2 s.
    engine::Tween::sequence()
        .append(engine::tween::scale(texto, s * punchFactor, punchDuration).setEase(engine::Ease::InSine))
        .append(engine::tween::scale(texto, s, punchDuration).setEase(engine::Ease::OutSine))
        .setLoops(-1, engine::LoopType::Restart);
}

void CargandoMenu::LlenarPorEtapas() {
    if (!loadingSlider) return;
    loadingSlider->setFillAmount(0.0f);
    auto etapa = [this](float hasta, float segundos) {
        return engine::tween::fillAmount(*loadingSlider, hasta, segundos).setEase(engine::Ease::Linear);
    };
    // The stages are targets, not increments, and reach full after 4 + 4 + 20 = 28 s.
    llenado = engine::Tween::sequence()
                  .append(etapa(0.3f, 4.0f))
                  .append(etapa(0.5f, 4.0f))
                  .append(etapa(1.0f, 20.0f));
}

engine::Routine CargandoMenu::Completar() {
    // The staged fill has to stop first, or two tweens would write the same fill amount.
    llenado.kill();
    if (loadingSlider)
        co_await engine::tween::fillAmount(*loadingSlider, 1.0f, 0.5f).setEase(engine::Ease::Linear);
    if (panelCg) co_await engine::tween::fade(*panelCg, 0.0f, 0.5f).setEase(engine::Ease::Linear);
}

void CargandoMenu::reflect(engine::Reflector<CargandoMenu>& r) {
    r.field("loadingSlider", &CargandoMenu::loadingSlider)
        .field("loadingText", &CargandoMenu::loadingText)
        .field("panelCg", &CargandoMenu::panelCg)
        .field("punchFactor", &CargandoMenu::punchFactor)
        .field("punchDuration", &CargandoMenu::punchDuration);
}
