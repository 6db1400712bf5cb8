#pragma once

namespace engine {

// Registers the physics components under their data names.
void registerPhysicsTypes();

} // namespace engine
