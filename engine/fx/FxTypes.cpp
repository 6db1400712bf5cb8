/*
 * Adds the Outline component to the type registry by name.
 */
#include "engine/fx/FxTypes.h"

#include "engine/fx/Outline.h"
#include "engine/scene/Fields.h"

namespace engine {

void registerFxTypes() {
    TypeRegistry::add<Outline>("Outline");
}

} // namespace engine
