#pragma once

namespace engine {

// Registers the effect components under their class names.
void registerFxTypes();

} // namespace engine
