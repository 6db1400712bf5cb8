#pragma once
namespace engine {
class Runtime;
}

namespace game {

// Registers the game's component and asset types by their data names, and its start-up hook.
void registerTypes();
void install(engine::Runtime& runtime);

} // namespace game
