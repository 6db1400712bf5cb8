#pragma once
#include <string>

namespace engine {
class Runtime;
struct RuntimeOptions;
} // namespace engine

namespace game {

// Registers the engine's and the game's component and asset types by their data names.
void registerTypes();
// Adds the game's start-up hook and its outline hook to a runtime.
void install(engine::Runtime& runtime);
// Plays the game scene's variant by that name (data/scenes/EscenaJuego<variant>.json, as
// "Halloween") wherever the game scene loads; false, with an error, when the data has none.
bool useGameSceneVariant(engine::RuntimeOptions& options, const std::string& variant);

} // namespace game
