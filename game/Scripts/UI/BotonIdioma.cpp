/*
 * Keeps two language buttons working as a pair: the one that takes the check clears the other
 * through botonContrario. On enabling, the manager's language decides; on a press, the button
 * itself does. The two marks of a button are switched together, so one is on while the other is
 * off.
 */
#include "Scripts/UI/BotonIdioma.h"

#include "Scripts/EstadoMenu.h"
#include "Scripts/ManagerIdioma.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"

void BotonIdioma::awake() {
    estadoMenu = engine::findObjectOfType<EstadoMenu>();
}

void BotonIdioma::onEnable() {
    if (!ManagerIdioma::managerIdioma) return;
    // Compared as numbers, so the values of Idioma must agree with the manager's. A button that
    // does not match returns without touching the marks and leaves them to its opposite.
    if (int(ManagerIdioma::managerIdioma->ObtenerIdioma()) != int(idioma)) return;
    ActivarBoton();
    if (botonContrario) botonContrario->DesactivarBoton();
}

void BotonIdioma::onPointerDown(engine::PointerEventData&) {
    if (ManagerIdioma::managerIdioma) ManagerIdioma::managerIdioma->EstablecerIdioma(int(idioma));
    ActivarBoton();
    if (botonContrario) botonContrario->DesactivarBoton();
    if (estadoMenu) estadoMenu->selector_de_dificultad_desplegado();
}

void BotonIdioma::ActivarBoton() {
    if (checkOn) checkOn->setActive(true);
    if (checkOff) checkOff->setActive(false);
}

void BotonIdioma::DesactivarBoton() {
    if (checkOff) checkOff->setActive(true);
    if (checkOn) checkOn->setActive(false);
}

void BotonIdioma::reflect(engine::Reflector<BotonIdioma>& r) {
    using B = BotonIdioma;
    r.field("idioma", &B::idioma)
        .field("checkOn", &B::checkOn)
        .field("checkOff", &B::checkOff)
        .field("botonContrario", &B::botonContrario)
        .method("ActivarBoton", &B::ActivarBoton)
        .method("DesactivarBoton", &B::DesactivarBoton);
}
