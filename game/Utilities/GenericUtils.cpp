#include "Utilities/GenericUtils.h"

engine::Vector3 GenericUtils::RandomVector3(float max) {
    return RandomVector3(0.0f, max);
}

engine::Vector3 GenericUtils::RandomVector3(float min, float max) {
    // Separate statements: the order of the draws is x, y, z.
    float x = engine::Random::range(min, max);
    float y = engine::Random::range(min, max);
    float z = engine::Random::range(min, max);
    return {x, y, z};
}

engine::Color GenericUtils::SetAlpha(engine::Color c, float a) {
    c.a = a;
    return c;
}
