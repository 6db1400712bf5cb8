#include "engine/render/Light.h"

#include "engine/scene/Fields.h"

namespace engine {

void Light::reflect(Reflector<Light>& r) {
    // "type" names the component in data, so the field goes by "lightType".
    r.field("lightType", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle)
        .field("shadows", &Light::shadows);
}

} // namespace engine
