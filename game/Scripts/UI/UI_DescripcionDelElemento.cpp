/*
 * Mirrors on screen, frame by frame, what Vista last found, and slides item cards in and out on
 * request. start switches the component off when a label or the circle is missing, which is what
 * lets update use all three unchecked. update prefers the element in view to the sleeping one. The
 * card methods stand apart from that loop: they share the stored home positions in m_inicios and
 * move the Controlador's sprite down or up along with the cards.
 */
#include "Scripts/UI/UI_DescripcionDelElemento.h"

#include "ControladorFPS/Scripts/Player/Requisitos.h"
#include "Scripts/Controlador.h"
#include "Scripts/Elementos/Puerta.h"
#include "Scripts/Vista.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"

void UI_DescripcionDelElemento::awake() {
    instance = this;
    // instance is already set here, so the component can be reached even without a canvas group.
    if (!cg) return;
    cg->alpha = 0.0f;
    cg->blocksRaycasts = false;
    cg->interactable = false;
}

void UI_DescripcionDelElemento::start() {
    bool completo = campos_presentes(*this, {{"elemento_en_vista", bool(elemento_en_vista)},
                                             {"elemento_en_vista_desc", bool(elemento_en_vista_desc)},
                                             {"circulo_alrededor_mira", bool(circulo_alrededor_mira)}});
    if (!completo) setEnabled(false);
}

void UI_DescripcionDelElemento::update() {
    const Vista* vista = Vista::vista.get();
    const Elemento* elemento = nullptr;
    if (vista)
        elemento = vista->elemento_en_vista ? vista->elemento_en_vista.get()
                                            : vista->elemento_dormido_en_vista.get();
    // Cleared before anything else, so an element without a description, or no element at all,
    // leaves no hint from the frame before.
    elemento_en_vista_desc->text = "";
    if (!elemento) {
        elemento_en_vista->text = "";
        circulo_alrededor_mira->setActive(false);
        return;
    }
    std::string nombre = elemento->NombreInternacional();
    std::optional<std::string> descripcion = elemento->DescripcionInternacional();
    // Tests the name itself, not the label, which stays blank for a Puerta. An element with an
    // empty name gets no circle, yet its description is still written below.
    circulo_alrededor_mira->setActive(!nombre.empty());
    // Doors show the circle without a name; the final door is no Puerta and is named.
    elemento_en_vista->text = dynamic_cast<const Puerta*>(elemento) ? "" : nombre;
    if (descripcion) elemento_en_vista_desc->text = *descripcion;
}

void UI_DescripcionDelElemento::ActivarDescripcion(engine::GameObject* tarjeta) {
    if (!tarjeta) return;
    tarjeta->setActive(true);
    engine::RectTransform& rect = engine::RectTransform::ensure(*tarjeta);
    // Home must be read before the offset is applied. With home at x = 100 the card is placed at
    // 130 and slides back to 100; y is kept.
    float x = inicio_x(rect);
    // Ends an earlier slide on this rect first, so that two tweens never pull the same x towards
    // different places.
    engine::Tween::kill(&rect, true);
    rect.setAnchoredPosition({x + DESPLAZAMIENTO_TARJETA, rect.anchoredPosition().y});
    engine::tween::anchorPosX(rect, x, DURACION_DESLIZAR).setEase(engine::Ease::OutCirc);
    if (auto* grupo = tarjeta->getComponent<engine::CanvasGroup>()) {
        // Starts from zero so a card shown again fades in afresh. A card without a canvas group
        // just slides.
        grupo->alpha = 0.0f;
        engine::tween::fade(*grupo, 1.0f, DURACION_APARECER).setEase(engine::Ease::OutCirc);
    }
    if (auto* controlador = gameObject().runtime().findObjectOfType<Controlador>())
        controlador->mover_sprite_abajo();
}

void UI_DescripcionDelElemento::DesactivarDescripcion() {
    for (const engine::Ref<engine::GameObject>* tarjeta :
         {&objetoGenerico, &martillo, &cerbatana, &soplete, &codigoCajaFuerte, &tenaza, &pinza, &llaveRoja,
          &llaveAzul, &llaveOxidada, &joyero, &escopeta}) {
        if (*tarjeta && (*tarjeta)->activeSelf()) (*tarjeta)->setActive(false);
    }
    // Runs even when no card was showing, so callers may hide the cards without first checking for
    // one.
    if (auto* controlador = gameObject().runtime().findObjectOfType<Controlador>())
        controlador->mover_sprite_arriba();
}

// Read once, before any slide has moved the card: a slide cut short by a new one never
// becomes the card's new home.
float UI_DescripcionDelElemento::inicio_x(engine::RectTransform& rect) {
    for (const Inicio& inicio : m_inicios) {
        // Entries match by the rect's address. If 100 was stored on the first showing and the card
        // now stands at 112 in mid-slide, the answer is still 100.
        if (inicio.rect.get() == &rect) return inicio.x;
    }
    m_inicios.push_back({&rect, rect.anchoredPosition().x});
    return m_inicios.back().x;
}

// Registers the fields under these strings. instance and m_inicios are left out because they are
// filled at run time.
void UI_DescripcionDelElemento::reflect(engine::Reflector<UI_DescripcionDelElemento>& r) {
    r.field("cg", &UI_DescripcionDelElemento::cg)
        .field("objetoGenerico", &UI_DescripcionDelElemento::objetoGenerico)
        .field("martillo", &UI_DescripcionDelElemento::martillo)
        .field("cerbatana", &UI_DescripcionDelElemento::cerbatana)
        .field("soplete", &UI_DescripcionDelElemento::soplete)
        .field("codigoCajaFuerte", &UI_DescripcionDelElemento::codigoCajaFuerte)
        .field("tenaza", &UI_DescripcionDelElemento::tenaza)
        .field("pinza", &UI_DescripcionDelElemento::pinza)
        .field("llaveRoja", &UI_DescripcionDelElemento::llaveRoja)
        .field("llaveAzul", &UI_DescripcionDelElemento::llaveAzul)
        .field("llaveOxidada", &UI_DescripcionDelElemento::llaveOxidada)
        .field("joyero", &UI_DescripcionDelElemento::joyero)
        .field("escopeta", &UI_DescripcionDelElemento::escopeta)
        .field("elemento_en_vista", &UI_DescripcionDelElemento::elemento_en_vista)
        .field("elemento_en_vista_desc", &UI_DescripcionDelElemento::elemento_en_vista_desc)
        .field("circulo_alrededor_mira", &UI_DescripcionDelElemento::circulo_alrededor_mira);
}
