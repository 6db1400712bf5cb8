#pragma once

namespace engine {

// Registers the navigation components and the scenes' "navigation" section.
void registerNavTypes();

} // namespace engine
