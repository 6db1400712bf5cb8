// Writes the navigation cache target's seeds into the folder it is given, every one by the
// game's own bake and cache writer: the house's cache; two rooms over four tiles, so that most
// inputs are small and still cross tile edges; and one tile's, whole and with each damage the
// cache's tile checks refuse (NavTileDamage.h).
//   build-fuzz/tests/fuzz/navcache_seeds tests/fuzz/corpus/navcache
#include "FuzzWorld.h"
#include "tests/engine/nav/NavTestWorld.h"
#include "tests/engine/nav/NavTileDamage.h"

#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavWorld.h"

#include <cstdio>

namespace {

namespace fs = std::filesystem;

// A 6 x 6 m floor split by a wall with a doorway, a pillar in one room: with the default
// cells of 0.15 m in tiles of 32 cells it spans two by two tiles.
engine::NavGeometry twoRooms() {
    return navtest::geometryOf({
        {{0.0f, -0.1f, 0.0f}, {6.0f, 0.2f, 6.0f}}, // floor
        {{0.5f, 1.4f, -2.0f}, {0.2f, 2.8f, 2.0f}}, // wall, z -3..-1
        {{0.5f, 1.4f, 2.0f}, {0.2f, 2.8f, 2.0f}},  // wall, z 1..3
        {{-1.5f, 1.0f, 1.5f}, {0.6f, 2.0f, 0.6f}}, // pillar
    });
}

engine::NavGeometry oneTile() {
    return navtest::geometryOf({{{0.0f, -0.1f, 0.0f}, {2.0f, 0.2f, 2.0f}}});
}

// The data the navigation system writes to its cache after a bake.
engine::NavMeshData baked(const engine::NavGeometry& geometry) {
    std::string error;
    std::optional<engine::NavMeshData> data = engine::bakeNavMesh(geometry, {}, error);
    std::unique_ptr<engine::NavWorld> world = data ? engine::NavWorld::create(*data, error) : nullptr;
    if (!world) {
        std::fprintf(stderr, "the bake failed: %s\n", error.c_str());
        std::exit(1);
    }
    return world->save();
}

void write(const fs::path& seed, std::uint64_t key, const engine::NavMeshData& data) {
    if (!engine::writeNavMeshCache(seed, key, data)) std::exit(1);
    std::printf("%s: %ju bytes\n", seed.c_str(), fs::file_size(seed));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path seeds = argv[1];

    write(seeds / "two-rooms.navmesh", engine::navMeshKey(twoRooms(), {}), baked(twoRooms()));
    const engine::NavMeshData tile = baked(oneTile());
    for (const navtest::TileDamage& damage : navtest::tileDamages()) {
        engine::NavMeshData data = tile;
        if (damage.layer) damage.layer(data.layers.front());
        if (damage.tile) damage.tile(data.tiles.front());
        write(seeds / damage.seedName(), engine::navMeshKey(oneTile(), {}), data);
    }

    // The house's, as the game writes it when the house loads.
    fuzz::World& house = fuzz::World::shared(fuzz::Services::LeftOut).next();
    if (!house.runtime.loadSceneNow("EscenaJuego")) return 1;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(house.runtime.persistentDataPath() / "navcache", error)) {
        fs::copy_file(entry.path(), seeds / "house.navmesh", fs::copy_options::overwrite_existing, error);
        if (error) break;
        std::printf("%s: %ju bytes\n", (seeds / "house.navmesh").c_str(), fs::file_size(entry.path()));
        return 0;
    }
    std::fprintf(stderr, "the house wrote no navigation cache\n");
    return 1;
}
