/*
 * Samples the navigation mesh around target on each update, moves closest to the result and
 * colours it by the outcome.
 */
#include "Scripts/TEST/FindClosestPoint.h"

#include "engine/nav/NavMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"

namespace TEST {

void FindClosestPoint::update() {
    if (!target || !closest) return;
    engine::NavMeshHit hit;
    // The search reaches 2 units from the target. hit.position is used only on success; otherwise
    // the marker sits on the target itself.
    bool found = engine::NavMesh::samplePosition(target->position(), hit, 2.0f, engine::NavMesh::AllAreas);
    closest->setPosition(found ? hit.position : target->position());
    if (auto* renderer = closest->getComponent<engine::Renderer>()) {
        if (auto material = renderer->material()) {
            material->setColor("_Color", found ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1});
        }
    }
}

void FindClosestPoint::reflect(engine::Reflector<FindClosestPoint>& r) {
    r.field("target", &FindClosestPoint::target).field("closest", &FindClosestPoint::closest);
}

} // namespace TEST
