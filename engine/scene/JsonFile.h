#pragma once
#include "engine/core/Codec.h"

#include <filesystem>

namespace engine {

// Reads a JSON file; a missing or malformed file throws a LoadError naming the file,
// and for a syntax error the line and column.
Json readJsonFile(const std::filesystem::path& file);

} // namespace engine
