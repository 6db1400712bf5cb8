#pragma once
#include "engine/core/Codec.h"

#include <cstdint>
#include <filesystem>

namespace engine {

// Data files (scenes, templates, replays, assets) are small; anything larger is refused
// before it is read, so a damaged or hostile file cannot take the memory.
constexpr std::uintmax_t kMaxDataFileBytes = 16u << 20;
// Deeper nesting is refused while parsing, so no reader recurses without bound.
constexpr int kMaxJsonDepth = 128;

// Reads a JSON file; a missing, oversized, too deep or malformed file throws a LoadError
// naming the file, and for a syntax error the line and column, for a number out of range
// the key it belongs to.
Json readJsonFile(const std::filesystem::path& file);

// True when the file exists; a name the file system cannot take reads as missing.
bool fileExists(const std::filesystem::path& file);

} // namespace engine
