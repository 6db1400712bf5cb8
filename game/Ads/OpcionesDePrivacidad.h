#pragma once
// The button that reopens the consent API's privacy-options form, shown only to the users for
// whom the consent API asks for one, once the SDK has initialised.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

class OpcionesDePrivacidad : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> privacyOptionsButton; // set in the scene data

    void awake() override;
    // The button's click.
    void OpenPrivacyOptions();

    static void reflect(engine::Reflector<OpcionesDePrivacidad>& r);
};
