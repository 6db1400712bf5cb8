/*
 * Polls the menu's difficulty and swaps pictures only when the wanted one is not already active.
 */
#include "Scripts/UI/UI_Cuadro.h"

#include "Scripts/EstadoMenu.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"

void UI_Cuadro::awake() {
    estadoMenu = engine::findObjectOfType<EstadoMenu>();
}

void UI_Cuadro::update() {
    if (!estadoMenu) return;
    int dificultad = estadoMenu->Dificultad();
    if (dificultad < 0 || dificultad >= int(cuadrosDificultad.size())) return;
    const engine::Ref<engine::GameObject>& cuadro = cuadrosDificultad[dificultad];
    // A missing picture also returns here, before the others are hidden, so the previous one stays
    // on screen.
    if (!cuadro || cuadro->activeSelf()) return;
    // Hiding comes first because it covers every picture, the chosen one included.
    DesactivarCuadros();
    cuadro->setActive(true);
}

void UI_Cuadro::DesactivarCuadros() {
    for (const engine::Ref<engine::GameObject>& cuadro : cuadrosDificultad) {
        if (cuadro && cuadro->activeSelf()) cuadro->setActive(false);
    }
}

void UI_Cuadro::reflect(engine::Reflector<UI_Cuadro>& r) {
    r.field("cuadrosDificultad", &UI_Cuadro::cuadrosDificultad)
        .method("DesactivarCuadros", &UI_Cuadro::DesactivarCuadros);
}
