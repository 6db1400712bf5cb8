#pragma once

namespace engine {

// Registers the sound components under their data names.
void registerAudioTypes();

} // namespace engine
