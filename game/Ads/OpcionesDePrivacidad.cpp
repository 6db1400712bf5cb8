#include "Ads/OpcionesDePrivacidad.h"

#include "Ads/AdsManager.h"

#include "engine/scene/Fields.h"

void OpcionesDePrivacidad::awake() {
    if (privacyOptionsButton) privacyOptionsButton->setActive(false);
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // Kept by the manager until it initialises, maybe after this scene is gone.
    ads->RegisterOnInitialized([boton = privacyOptionsButton] {
        AdsManager* manager = AdsManager::Instance();
        if (boton && manager) boton->setActive(manager->PrivacyOptionsRequired());
    });
}

void OpcionesDePrivacidad::OpenPrivacyOptions() {
    // Its completion comes on the SDK's thread and changes nothing.
    if (AdsManager* ads = AdsManager::Instance()) ads->OpenPrivacyOptions([](const sdk::ads::Error&) {});
}

void OpcionesDePrivacidad::reflect(engine::Reflector<OpcionesDePrivacidad>& r) {
    r.field("privacyOptionsButton", &OpcionesDePrivacidad::privacyOptionsButton)
        .method("OpenPrivacyOptions", &OpcionesDePrivacidad::OpenPrivacyOptions);
}
