#pragma once
namespace engine {
class Runtime;
}

namespace game {

// Registers the engine's and the game's component and asset types by their data names.
void registerTypes();
// Adds the game's start-up hook and its outline hook to a runtime.
void install(engine::Runtime& runtime);

} // namespace game
