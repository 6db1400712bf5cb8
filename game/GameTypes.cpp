#include "GameTypes.h"

#include "engine/core/Runtime.h"

namespace game {

void registerTypes() {}

void install(engine::Runtime&) {}

} // namespace game
