#pragma once
// The HUD's word on what is in view: the element's name, its hint and a circle round the
// crosshair while a named element is there; and the picture cards of the items, one of
// which slides in from the right and fades in when that item is taken. Doors get the circle
// but no name.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <vector>

class UI_DescripcionDelElemento : public engine::Behaviour {
public:
    static constexpr float DESPLAZAMIENTO_TARJETA = 30.0f; // the card starts this far right of home
    static constexpr float DURACION_DESLIZAR = 1.2f;
    static constexpr float DURACION_APARECER = 0.75f;

    static inline engine::Ref<UI_DescripcionDelElemento> instance;

    // Editor data. Made see-through and inert at creation; nothing changes it afterwards.
    engine::Ref<engine::CanvasGroup> cg;
    // The item cards, each with its own rect transform and canvas group; hidden in this order.
    engine::Ref<engine::GameObject> objetoGenerico; // any bottle
    engine::Ref<engine::GameObject> martillo;
    engine::Ref<engine::GameObject> cerbatana;
    engine::Ref<engine::GameObject> soplete;
    engine::Ref<engine::GameObject> codigoCajaFuerte;
    engine::Ref<engine::GameObject> tenaza;
    engine::Ref<engine::GameObject> pinza;
    engine::Ref<engine::GameObject> llaveRoja;
    engine::Ref<engine::GameObject> llaveAzul;
    engine::Ref<engine::GameObject> llaveOxidada;
    engine::Ref<engine::GameObject> joyero;
    engine::Ref<engine::GameObject> escopeta;
    engine::Ref<engine::RichText> elemento_en_vista;      // the name
    engine::Ref<engine::RichText> elemento_en_vista_desc; // the hint
    engine::Ref<engine::GameObject> circulo_alrededor_mira;

    void awake() override;
    void start() override;
    // The name, hint and circle of the element in view, or of the sleeping one.
    void update() override;

    // Shows the card, sliding into its home position. Home is where the card stood the first
    // time it was shown, so a card shown again mid-slide still ends there. Null does nothing.
    void ActivarDescripcion(engine::GameObject* tarjeta);
    // Hides every card.
    void DesactivarDescripcion();

    static void reflect(engine::Reflector<UI_DescripcionDelElemento>& r);

private:
    struct Inicio {
        engine::Ref<engine::RectTransform> rect;
        float x;
    };
    float inicio_x(engine::RectTransform& rect);

    std::vector<Inicio> m_inicios;
};
