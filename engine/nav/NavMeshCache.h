#pragma once
// Baked meshes on disk, one file per key: the hash of the geometry and the settings that
// made it. A file that does not read back whole is reported as damaged, never trusted.
#include "engine/nav/NavMeshBuilder.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

std::uint64_t navMeshKey(const NavGeometry& geometry, const NavMeshSettings& settings);
std::filesystem::path navMeshCacheFile(const std::filesystem::path& folder, std::uint64_t key);

enum class NavCacheRead { Missing, Damaged, Loaded };
// Damaged too when the file's measures are not the ones these settings bake, its tile count
// is beyond Detour's reach or the file is over 256 MiB.
NavCacheRead readNavMeshCache(const std::filesystem::path& file, std::uint64_t key,
                              const NavMeshSettings& settings, NavMeshData& out);
// Written to a temporary file, then renamed over; false when the folder is not writable,
// and then no temporary file is left behind.
bool writeNavMeshCache(const std::filesystem::path& file, std::uint64_t key, const NavMeshData& data);

} // namespace engine
