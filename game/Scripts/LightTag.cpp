/*
 * Exposes the tag to scene data under the name "tag".
 */
#include "Scripts/LightTag.h"

#include "engine/scene/Fields.h"

void LightTag::reflect(engine::Reflector<LightTag>& r) {
    r.field("tag", &LightTag::tag);
}
