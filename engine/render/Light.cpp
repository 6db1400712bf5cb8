#include "engine/render/Light.h"

#include "engine/scene/Fields.h"

namespace engine {

void Light::reflect(Reflector<Light>& r) {
    r.field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle)
        .field("shadows", &Light::shadows);
}

} // namespace engine
