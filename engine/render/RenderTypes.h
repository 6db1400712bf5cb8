#pragma once

namespace engine {

// Registers the drawing components under their class names and the scene section "renderSettings".
void registerRenderTypes();

} // namespace engine
