/*
 * Exposes the fog and ambient values to the field reader and gives access to the live set. current
 * returns a reference into the RenderSystem of the current runtime, so writes take effect there
 * directly.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Fields.h"

namespace engine {

void RenderSettings::reflect(Reflector<RenderSettings>& r) {
    r.field("fog", &RenderSettings::fog)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogMode", &RenderSettings::fogMode)
        .field("fogDensity", &RenderSettings::fogDensity)
        .field("fogStartDistance", &RenderSettings::fogStartDistance)
        .field("fogEndDistance", &RenderSettings::fogEndDistance)
        .field("ambientLight", &RenderSettings::ambientLight);
}

RenderSettings& RenderSettings::current() {
    return Runtime::current().system<RenderSystem>().settings;
}

} // namespace engine
