/*
 * Keeps one box registered with NavigationSystem while the component is enabled and carving.
 * m_carved records whether the box is registered, so adds and removes alternate however enabling,
 * disabling and the setters are mixed. A new centre or size removes the box and adds it again.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/Fields.h"

namespace engine {

// Bound to the members, not the setters, so filling the fields carves nothing by itself; onEnable
// does.
void NavMeshObstacle::reflect(Reflector<NavMeshObstacle>& r) {
    r.field("center", &NavMeshObstacle::m_center)
        .field("size", &NavMeshObstacle::m_size)
        .field("carving", &NavMeshObstacle::m_carving);
}

void NavMeshObstacle::setCenter(const Vector3& center) {
    m_center = center;
    recarve();
}

void NavMeshObstacle::setSize(const Vector3& size) {
    m_size = size;
    recarve();
}

void NavMeshObstacle::recarve() {
    if (!m_carved) return;
    stopCarving();
    startCarving();
}

void NavMeshObstacle::setCarving(bool carving) {
    m_carving = carving;
    if (carving && isActiveAndEnabled()) startCarving();
    if (!carving) stopCarving();
}

void NavMeshObstacle::onEnable() {
    if (m_carving) startCarving();
}

void NavMeshObstacle::onDisable() {
    stopCarving();
}

void NavMeshObstacle::startCarving() {
    if (m_carved) return;
    m_carved = true;
    gameObject().runtime().system<NavigationSystem>().addObstacle(*this);
}

void NavMeshObstacle::stopCarving() {
    if (!m_carved) return;
    m_carved = false;
    // Looked up with findSystem because the system may be absent, and then there is nothing to
    // remove from.
    if (auto* system = gameObject().runtime().findSystem<NavigationSystem>()) system->removeObstacle(*this);
}

} // namespace engine
