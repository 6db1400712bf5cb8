#pragma once
// The end of a soak: are the preference and save files intact? Once the runtime's writer has
// put down what the game handed it, the preferences file must parse and read back without a
// warning, each of its entries as the running game holds it (and the shared keys present in
// both or neither), the language's save file must read back as the language the game has, and
// no damaged copy or left-over temporary may lie in the data folder.
#include <string>
#include <vector>

namespace engine {
class Runtime;
} // namespace engine

namespace soak {

// What is wrong with the files, each named; empty when they are intact.
std::vector<std::string> checkFiles(engine::Runtime& runtime);

} // namespace soak
