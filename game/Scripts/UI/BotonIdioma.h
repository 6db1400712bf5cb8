#pragma once
// A language button of the menu, one per language, each with a check mark and the other
// language's button as its opposite. Pressed (a pointer going down), it sets its language
// and moves the check to itself; shown, it marks itself only when its language is the game's.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/PointerEventData.h"

#include <cstdint>

class EstadoMenu;

class BotonIdioma : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    enum class Idioma : std::int32_t { Ingles = 0, Español = 1 };

    engine::Ref<EstadoMenu> estadoMenu; // found at creation
    Idioma idioma = Idioma::Ingles;
    engine::Ref<engine::GameObject> checkOn;
    engine::Ref<engine::GameObject> checkOff;
    engine::Ref<BotonIdioma> botonContrario;

    void awake() override;
    void onEnable() override;
    void onPointerDown(engine::PointerEventData& eventData) override;

    void ActivarBoton();
    void DesactivarBoton();

    static void reflect(engine::Reflector<BotonIdioma>& r);
};
