#pragma once

namespace engine {

// Registers the animation components under their data names.
void registerAnimTypes();

} // namespace engine
