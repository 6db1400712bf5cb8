// The enemy in the real house. enemyChase: a frame with the killer hunting the player across
// the house (agent, sight ray, states; the player jumps to the next waypoint whenever he gets
// close); houseWithoutEnemy: the same frame, the player jumping on as often, with the killer's
// object off: the share to take away. idleMatch: ten minutes of play with the killer patrolling and the
// player idle; its counter "median_ms" is the median frame.
#include "GameTypes.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "Scripts/Elementos/Objeto.h"
#include "Scripts/Elementos/Puerta.h"
#include "Scripts/EstadoPatrulla.h"
#include "Scripts/Psicopata.h"
#include "Scripts/Sonidos.h"
#include "Scripts/VistaPsicopata.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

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

// The killer's ragdoll and door routine, each iteration one second of frames at one physics step
// a frame. quietSecond: nothing awake, the share to take away. limpSecond: the first second of a
// knock-out, his three bodies falling to the floor. fourBodiesSecond: four of the house's items
// dropped from 1 m beside him instead, and fourBodiesAtRestSecond the same items once they lie
// still. chaseSecond and chaseSecondAtALockedDoor: the hunt, and the same with a door routine
// kept running at a locked door. Under callgrind, count `unSegundo` alone:
// --toggle-collect='*unSegundo*'.
constexpr float kStep = 0.02f;
constexpr int kFramesPerSecond = 50;

// The measured second; its name is what callgrind collects.
__attribute__((noinline)) void unSegundo(House& house, bool cazando) {
    for (int i = 0; i < kFramesPerSecond; ++i) {
        if (cazando) house.hunt();
        house.runtime.frame(kStep);
    }
}

// The house's bodies settle first, so that every second measured starts at rest.
void asentar(House& house) {
    for (int i = 0; i < 3 * kFramesPerSecond; ++i)
        house.runtime.frame(kStep);
}

void quietSecond(benchmark::State& state) {
    House house(false);
    asentar(house);
    for (auto _ : state)
        unSegundo(house, false);
}
BENCHMARK(quietSecond)->Unit(benchmark::kMillisecond);

void limpSecond(benchmark::State& state) {
    House house(false);
    asentar(house);
    Psicopata& psicopata = *house.psicopata;
    psicopata.tiempoDormir = 1e6f; // he never wakes during the run
    for (auto _ : state) {
        state.PauseTiming();
        psicopata.ragdoll(false);
        house.runtime.frame(kStep); // the animator stands his bones up again
        psicopata.ragdoll(true);
        state.ResumeTiming();
        unSegundo(house, false);
    }
    if (!psicopata.desmayado) state.SkipWithError("he woke up");
}
BENCHMARK(limpSecond)->Unit(benchmark::kMillisecond);

void fourBodies(benchmark::State& state, bool cayendo) {
    House house(false);
    asentar(house);
    std::vector<Rigidbody*> cuerpos;
    for (Objeto* objeto : house.runtime.findObjectsOfType<Objeto>()) {
        Rigidbody* cuerpo = objeto->getComponent<Rigidbody>();
        if (cuerpo && !cuerpo->isKinematic() && cuerpos.size() < 4) cuerpos.push_back(cuerpo);
    }
    if (cuerpos.size() < 4) return state.SkipWithError("fewer than four loose items");
    // Beside the resting killer, where his body falls when knocked out.
    const Vector3 junto = house.psicopata->transform().position() + Vector3(0, 1.0f, 0);
    float caida = 0.0f;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < cuerpos.size(); ++i) {
            cuerpos[i]->transform().setPosition(junto + Vector3(0.3f * float(i) - 0.45f, 0, 0.7f));
            cuerpos[i]->setVelocity(Vector3(0.0f));
            cuerpos[i]->wakeUp();
        }
        for (int i = 0; !cayendo && i < 3 * kFramesPerSecond; ++i)
            house.runtime.frame(kStep);
        state.ResumeTiming();
        unSegundo(house, false);
        caida = junto.y - cuerpos[0]->transform().position().y;
    }
    if (caida < 0.5f) state.SkipWithError("the items did not fall");
}
void fourBodiesSecond(benchmark::State& state) {
    fourBodies(state, true);
}
// The same four items lying where they fell: the share to take away from fourBodiesSecond.
void fourBodiesAtRestSecond(benchmark::State& state) {
    fourBodies(state, false);
}
BENCHMARK(fourBodiesSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(fourBodiesAtRestSecond)->Unit(benchmark::kMillisecond);

void chase(benchmark::State& state, bool enLaPuerta) {
    House house(true);
    asentar(house);
    Psicopata& psicopata = *house.psicopata;
    Puerta& puerta = *house.runtime.find("PuertaTrastero")->getComponent<Puerta>();
    puerta.bloquear();
    // A first try at the handle that lasts the whole run.
    Sonidos::sonidos->psico_abrir_primer_intento = AudioClip::create(22050 * 3600, 1, 22050);
    if (enLaPuerta) psicopata.abrir_puerta(*puerta.getComponent<Collider>());
    for (auto _ : state)
        unSegundo(house, true);
    if (enLaPuerta && !psicopata.AbriendoPuertaBloqueda()) state.SkipWithError("the door routine ended");
    if (psicopata.atacando) state.SkipWithError("he caught the player");
}
void chaseSecond(benchmark::State& state) {
    chase(state, false);
}
void chaseSecondAtALockedDoor(benchmark::State& state) {
    chase(state, true);
}
BENCHMARK(chaseSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(chaseSecondAtALockedDoor)->Unit(benchmark::kMillisecond);

} // namespace
