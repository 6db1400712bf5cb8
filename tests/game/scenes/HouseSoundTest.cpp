// The house's sound: its bank fills the slots the game plays, every clip of the data loads
// short and the whole stays small, the music plays from the start and fades when the final door
// opens, and the clock is muffled while the floors stand between it and the player.
#include "tests/support/SceneWorld.h"

#include "GameTrace.h"
#include "Scripts/AudioHD.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/Musica.h"
#include "Scripts/Sonidos.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

using namespace engine;

namespace {

const std::filesystem::path kData = SEXTAHORA_SOURCE_DIR "/data";

// Starts a test with the house loaded and one frame already run. The load is checked with EXPECT
// because gtest's ASSERT macros can't be used in a constructor, so a failed load is reported and
// the test carries on.
struct House {
    scenestest::Game game{"sound"};
    House() {
        EXPECT_TRUE(game.runtime.loadSceneNow("EscenaJuego"));
        game.runtime.frame(1.0f / 60.0f);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            game.runtime.frame(1.0f / 60.0f);
    }
};

} // namespace

TEST(HouseSound, TheBankFillsEverySlotTheGamePlays) {
    for (const char* escena : {"EscenaJuego", "EscenaMenu"}) {
        SCOPED_TRACE(escena);
        nlohmann::json scene =
            nlohmann::json::parse(std::ifstream(kData / "scenes" / (std::string(escena) + ".json")));
        // Points into the parsed scene, so it is valid only within this pass of the loop.
        const nlohmann::json* banco = nullptr;
        for (const nlohmann::json& o : scene["objects"])
            if (o.contains("components"))
                for (const nlohmann::json& c : o["components"])
                    if (c.value("type", "") == "Sonidos") banco = &c;
        ASSERT_TRUE(banco);
        // The menu's bank has to hold only its two click sounds; the continue keeps it out of the
        // full slot check below.
        if (std::string(escena) == "EscenaMenu") {
            EXPECT_TRUE(banco->contains("seleccionar") && banco->contains("seleccionar_2"))
                << "the menu's clicks";
            continue;
        }
        // The slots come from the type's reflected fields, so a newly registered one is checked
        // without touching this test. A slot that is missing, null or an empty array fails.
        for (const FieldInfo& slot : TypeRegistry::of<Sonidos>().fields) {
            auto value = banco->find(slot.name);
            EXPECT_TRUE(value != banco->end() && !value->is_null() && !(value->is_array() && value->empty()))
                << slot.name;
        }
    }
}

TEST(HouseSound, EveryClipLoadsShortAndTheWholeIsSmall) {
    scenestest::Game game("clips");
    std::uintmax_t bytes = 0;
    int clips = 0;
    for (const auto& file : std::filesystem::directory_iterator(kData / "Resources" / "Sounds")) {
        // The resource path is built without the file's extension.
        std::string name = file.path().stem().string();
        SCOPED_TRACE(name);
        auto clip = Resources::load<AudioClip>("Sounds/" + name);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.05f);
        EXPECT_LE(clip->length(), 8.0f);
        // Adds up the size of the files on disk, not of the decoded samples; the limit below is 10
        // MiB, or 10,485,760 bytes.
        bytes += file.file_size();
        ++clips;
    }
    EXPECT_GT(clips, 50);
    EXPECT_LT(bytes, 10u * 1024 * 1024);
}

TEST(HouseSound, TheMusicPlaysAndFadesWhenTheFinalDoorOpens) {
    House house;
    ASSERT_TRUE(Musica::musica && Musica::musica->fuente);
    AudioSource& fuente = *Musica::musica->fuente;
    house.frames(30);
    EXPECT_TRUE(fuente.isPlaying());
    EXPECT_TRUE(fuente.loop);
    // Taken before the door opens, since the length of the fade is worked out from it.
    float volumen = fuente.volume;
    EXPECT_GT(volumen, 0.0f);
    EXPECT_FLOAT_EQ(game::traceState(house.game.runtime)["musica"].get<float>(), volumen);
    ASSERT_TRUE(PuertaFinal::puertaFinal);
    PuertaFinal::puertaFinal->abrir();
    // Volume divided by fade speed gives seconds, and 60 frames make one second. A volume of 0.5
    // at a speed of 0.25 per second would take 2 s, so 120 frames. The 2 extra frames make up for
    // the fraction that int() drops and leave a small margin.
    house.frames(int(volumen / Musica::kVelocidadDesvanecer * 60.0f) + 2);
    EXPECT_FLOAT_EQ(fuente.volume, 0.0f);
}

TEST(HouseSound, TheClockIsMuffledFromUpstairsAndClearBesideIt) {
    House house;
    GameObject* reloj = house.game.at("Reloj");
    GameObject* jugador = house.game.runtime.findGameObjectsWithTag("Jugador").front();
    ASSERT_TRUE(reloj && reloj->getComponent<AudioHD>());
    AudioSource& campana = *reloj->getComponent<AudioSource>();
    // The volume the component noted for its first source is the reference for both checks, as the
    // source's current volume changes with the player's place.
    float inicial = reloj->getComponent<AudioHD>()->volumenesIniciales.at(0);
    // Two simulated seconds let the volume settle with the player still where the scene puts him.
    house.frames(120);
    EXPECT_NEAR(campana.volume, inicial * AudioHD::APAGADOR, 0.01f) << "from the locked room upstairs";
    // The offset puts the player 1.3 units from the clock, as 1.2² + 0.5² = 1.3², and at its
    // height, so no floor lies between them.
    jugador->transform().setPosition(reloj->transform().position() + Vector3(-1.2f, 0.0f, -0.5f));
    house.frames(120);
    EXPECT_NEAR(campana.volume, inicial, 0.01f) << "beside it";
}
