/*
 * Links a dropdown to the language manager both ways: the manager's language picks the item at
 * start, and a changed item goes back to it as an index.
 */
#include "Scripts/UI/IdiomaSeleccion.h"

#include "Scripts/ManagerIdioma.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Fields.h"

void IdiomaSeleccion::start() {
    dropdown = getComponent<engine::Dropdown>();
    if (!dropdown || !ManagerIdioma::managerIdioma) return;
    // Without notice: showing the language must not store it again.
    dropdown->setValueWithoutNotify(ManagerIdioma::managerIdioma->ObtenerIdioma() ? 1 : 0);
}

void IdiomaSeleccion::CambiarIdioma() {
    // A change is dropped while there is no manager or list.
    if (dropdown && ManagerIdioma::managerIdioma)
        ManagerIdioma::managerIdioma->EstablecerIdioma(dropdown->value());
}

void IdiomaSeleccion::reflect(engine::Reflector<IdiomaSeleccion>& r) {
    r.method("CambiarIdioma", &IdiomaSeleccion::CambiarIdioma);
}
