/*
 * Keeps one timer going: start arms it, and the scare it fires plays, counts itself and arms the
 * next.
 */
#include "EventosEspeciales/Halloween/HalloweenSustos.h"

#include "ControladorFPS/Scripts/Player/Requisitos.h"

#include "engine/core/Random.h"
#include "engine/scene/Fields.h"

void HalloweenSustos::awake() {
    Instance(this);
}

void HalloweenSustos::start() {
    campos_presentes(*this, {{"camaraSustoArañaAnimator", bool(camaraSustoArañaAnimator)}});
    Invocar_Susto();
}

void HalloweenSustos::Activar_Araña_Camara_Susto() {
    // A missing animator costs only the picture: the scare still counts and the next one is still
    // armed.
    if (camaraSustoArañaAnimator) camaraSustoArañaAnimator->play("Anim");
    ++sustos_reproducidos;
    Invocar_Susto();
}

void HalloweenSustos::Invocar_Susto() {
    // The name must match the one that reflect registers.
    invoke("Activar_Araña_Camara_Susto", engine::Random::range(ESPERA_MINIMA, ESPERA_MAXIMA));
}

void HalloweenSustos::reflect(engine::Reflector<HalloweenSustos>& r) {
    r.field("camaraSustoArañaAnimator", &HalloweenSustos::camaraSustoArañaAnimator)
        .method("Activar_Araña_Camara_Susto", &HalloweenSustos::Activar_Araña_Camara_Susto);
}
