/*
 * Compares the game's language with this object's own and switches the child to match; the child
 * is the one hidden, so this object's update keeps running to show it again.
 */
#include "Scripts/UI/ActivacionPorIdioma.h"

#include "Scripts/ManagerIdioma.h"

#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"

void ActivacionPorIdioma::start() {
    if (transform().childCount() > 0) objetivo = &transform().getChild(0)->gameObject();
}

void ActivacionPorIdioma::update() {
    if (!objetivo || !ManagerIdioma::managerIdioma) return;
    bool debeMostrarse = int(ManagerIdioma::managerIdioma->ObtenerIdioma()) == int(idioma);
    // Acts only on a difference, not each frame.
    if (objetivo->activeSelf() != debeMostrarse) objetivo->setActive(debeMostrarse);
}

void ActivacionPorIdioma::reflect(engine::Reflector<ActivacionPorIdioma>& r) {
    r.field("idioma", &ActivacionPorIdioma::idioma);
}
