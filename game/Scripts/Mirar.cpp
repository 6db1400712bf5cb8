/*
 * Turns by a fixed share of the remaining angle each frame, so the motion slows as it nears the
 * target: at 0.1, 90 degrees left become 81, then 72.9.
 */
#include "Scripts/Mirar.h"

#include "engine/scene/Fields.h"

namespace math = engine::math;

void Mirar::update() {
    if (!objetivo) return;
    auto hacia = math::lookRotation(objetivo->position() - transform().position(), math::kUp);
    transform().setRotation(math::slerp(transform().rotation(), hacia, suavidad));
}

void Mirar::reflect(engine::Reflector<Mirar>& r) {
    r.field("objetivo", &Mirar::objetivo).field("suavidad", &Mirar::suavidad);
}
