/*
 * Adds two components and the navigation settings to the type registry, and routes a scene's
 * "navigation" section to NavigationSystem::readSection.
 */
#include "engine/nav/NavTypes.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/ObjectLoader.h"

namespace engine {

void registerNavTypes() {
    TypeRegistry::add<NavMeshAgent>("NavMeshAgent");
    TypeRegistry::add<NavMeshObstacle>("NavMeshObstacle");
    TypeRegistry::add<NavMeshSettings>("navigation");
    ObjectLoader::addSceneSection("navigation", &NavigationSystem::readSection);
}

} // namespace engine
