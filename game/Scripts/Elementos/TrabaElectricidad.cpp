/*
 * Keeps two cuts that may come in either order, each with its own flag and lamp, and reports to
 * PuertaFinal from whichever lands second. The player's action goes through Cortar2, while Cortar1
 * is the entry for the other cut. Both refuse to run on an inert lock, because they use the
 * references that start checks.
 */
#include "Scripts/Elementos/TrabaElectricidad.h"

#include "Scripts/Elementos/Pinza.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/Sonidos.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"

void TrabaElectricidad::awake() {
    ElementoConHerramienta::awake();
    rd = getComponent<engine::MeshRenderer>();
}

void TrabaElectricidad::start() {
    ElementoConHerramienta::start();
    requiere_referencias({{"cable_1", bool(cable_1)},
                          {"cable_2", bool(cable_2)},
                          {"cable_cortado_1", bool(cable_cortado_1)},
                          {"cable_cortado_2", bool(cable_cortado_2)},
                          {"rd", bool(rd)}});
    // Must stay ahead of the lines below, which use the references just checked without testing
    // them again.
    if (!puede_usarse()) return;
    cable_1->setActive(true);
    cable_2->setActive(true);
    cable_cortado_1->setActive(false);
    cable_cortado_2->setActive(false);
    rd->setSharedMaterials({caja_de_fusibles, rojo, rojo});
}

void TrabaElectricidad::accion_general() {
    if (!puede_usarse()) return;
    Cortar2();
    cortado = true;
}

void TrabaElectricidad::Cortar1() {
    // The flag stops a repeated call from reporting the lock a second time.
    if (cortado_1 || es_inerte()) return;
    lampara_verde(1);
    cortado_1 = true;
    // If this cut comes first, cortado_2 is still false and nothing is reported; Cortar2 then
    // finds cortado_1 true and reports. In the other order the report comes from here.
    if (cortado_2) PuertaFinal::traba_desbloqueada();
}

void TrabaElectricidad::Cortar2() {
    if (cortado_2 || es_inerte()) return;
    cable_1->setActive(false);
    cable_cortado_1->setActive(true);
    cable_cortado_2->setActive(true);
    lampara_verde(2);
    cortado_2 = true;
    Sonidos::reproducir(&Sonidos::cortar, transform().position(), 0.3f);
    if (cortado_1) PuertaFinal::traba_desbloqueada();
    destruir(outlines);
}

bool TrabaElectricidad::herramienta_en_mano() const {
    return en_mano<Pinza>();
}

void TrabaElectricidad::lampara_verde(std::size_t slot) {
    std::vector<std::shared_ptr<engine::Material>> materiales = rd->sharedMaterials();
    // The list is a local copy, sized so that slots 1 and 2 exist whatever the renderer held. The
    // other slots keep their material, so one lamp stays green when the other changes.
    materiales.resize(3);
    materiales[slot] = verde;
    rd->setSharedMaterials(std::move(materiales));
}

void TrabaElectricidad::reflect(engine::Reflector<TrabaElectricidad>& r) {
    r.base<Elemento>()
        .field("cable_1", &TrabaElectricidad::cable_1)
        .field("cable_2", &TrabaElectricidad::cable_2)
        .field("cable_cortado_1", &TrabaElectricidad::cable_cortado_1)
        .field("cable_cortado_2", &TrabaElectricidad::cable_cortado_2)
        .field("caja_de_fusibles", &TrabaElectricidad::caja_de_fusibles)
        .field("rojo", &TrabaElectricidad::rojo)
        .field("verde", &TrabaElectricidad::verde)
        .field("outlines", &TrabaElectricidad::outlines);
}
