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
// is beyond Detour's reach, a tile fails its checks (NavTileCheck.h) or the file is over 256 MiB.
NavCacheRead readNavMeshCache(const std::filesystem::path& file, std::uint64_t key,
                              const NavMeshSettings& settings, NavMeshData& out);
// Written atomically (writeFileAtomically); false, with the error logged, when it could not be.
bool writeNavMeshCache(const std::filesystem::path& file, std::uint64_t key, const NavMeshData& data);

} // namespace engine
