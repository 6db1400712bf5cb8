#pragma once
// Registers the interface toolkit's components under their data names.
namespace engine {

void registerUiTypes();

} // namespace engine
