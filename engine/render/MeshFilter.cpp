/*
 * Lets scene data set the filter's mesh by field name.
 */
#include "engine/render/MeshFilter.h"

#include "engine/scene/Fields.h"

namespace engine {

void MeshFilter::reflect(Reflector<MeshFilter>& r) {
    r.field("mesh", &MeshFilter::mesh);
}

} // namespace engine
