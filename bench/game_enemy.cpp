// The enemy in the real house. enemyChase: a frame with the killer hunting the player across
// the house (agent, sight ray, states; the player jumps to the next waypoint whenever he gets
// close); houseWithoutEnemy: the same frame, the player jumping on as often, with the killer's
// object off: the share to take away. idleMatch: ten minutes of play with the killer patrolling and the
// player idle; its counter "median_ms" is the median frame.
#include "GameTypes.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "Scripts/EstadoPatrulla.h"
#include "Scripts/Psicopata.h"
#include "Scripts/VistaPsicopata.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

struct House {
    explicit House(bool cazando)
        : folder(std::filesystem::temp_directory_path() /
                 ("sextahora-bench-enemy-" + std::to_string(getpid()))),
          runtime(prepare(folder)) {
        game::install(runtime);
        runtime.loadSceneNow("EscenaJuego");
        EstadoJuego::estadoJuego->escenaCargadaDesdeElMenu = cazando;
        EstadoJuego::estadoJuego->modoFantasma = !cazando;
        psicopata = runtime.findObjectOfType<Psicopata>();
        player = runtime.findGameObjectsWithTag("Jugador").at(0);
        for (int i = 0; i < 5; ++i)
            runtime.frame(kFrame);
    }
    ~House() { std::filesystem::remove_all(folder); }

    static RuntimeOptions prepare(const std::filesystem::path& folder) {
        std::filesystem::remove_all(folder);
        Log::setEcho(false);
        Random::seed(3);
        game::registerTypes();
        return RuntimeOptions{SEXTAHORA_SOURCE_DIR "/data", folder};
    }

    // Keeps the hunt on: the player waits at a waypoint until the killer comes close, then
    // moves on to the next one.
    void hunt() {
        const auto& puntos = psicopata->EstadoPatrulla->puntos_de_camino;
        if (glm::distance(psicopata->transform().position(), player->transform().position()) < 2.5f)
            next = (next + 1) % puntos.size();
        player->transform().setPosition(puntos[next]->position() + Vector3(0, 0.99f, 0));
        if (!psicopata->vista_psicopata->en_zona) psicopata->vista_psicopata->perseguir();
    }

    std::filesystem::path folder;
    Runtime runtime;
    Psicopata* psicopata = nullptr;
    GameObject* player = nullptr;
    std::size_t next = 0;
};

void enemyChase(benchmark::State& state) {
    House house(true);
    for (auto _ : state) {
        house.hunt();
        house.runtime.frame(kFrame);
    }
    if (house.psicopata->atacando) state.SkipWithError("he caught the player");
}
BENCHMARK(enemyChase);

void houseWithoutEnemy(benchmark::State& state) {
    House house(true);
    house.psicopata->gameObject().setActive(false);
    const auto& puntos = house.psicopata->EstadoPatrulla->puntos_de_camino;
    int frame = 0;
    for (auto _ : state) {
        // The player moves on as often as in the chase.
        const auto& punto = puntos[std::size_t(frame++ / 90) % puntos.size()];
        house.player->transform().setPosition(punto->position() + Vector3(0, 0.99f, 0));
        house.runtime.frame(kFrame);
    }
}
BENCHMARK(houseWithoutEnemy);

void idleMatch(benchmark::State& state) {
    for (auto _ : state) {
        House house(false);
        std::vector<double> frames;
        frames.reserve(36000);
        for (int i = 0; i < 36000; ++i) {
            const auto start = std::chrono::steady_clock::now();
            house.runtime.frame(kFrame);
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
        state.counters["median_ms"] = frames[frames.size() / 2];
        if (house.psicopata->en_reposo) state.SkipWithError("he never woke");
    }
}
BENCHMARK(idleMatch)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
