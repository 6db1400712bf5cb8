/*
 * Hands itself to keepFirstInstance at creation and registers its one method by name.
 */
#include "Scripts/Publicidad/Publicidad.h"

#include "Core/PersistentUniqueSingleton.h"

#include "engine/scene/Fields.h"

void Publicidad::awake() {
    keepFirstInstance(publicidad, this);
}

void Publicidad::reflect(engine::Reflector<Publicidad>& r) {
    r.method("MostrarIntersticial", &Publicidad::MostrarIntersticial);
}
