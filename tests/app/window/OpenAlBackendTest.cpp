// Sound through OpenAL Soft's wave writer, which mixes what the game plays into a WAV file
// in real time: the file's loudness shows what was heard.
#include "tests/app/WindowTesting.h"

#include "Scripts/Elementos/Puerta.h"
#include "app/window/OpenAlBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "tests/support/SceneWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <unistd.h>

namespace {

using namespace engine;

const std::filesystem::path kData = SEXTAHORA_SOURCE_DIR "/tests/app/data";

// The root mean square of a 16-bit WAV's samples, 0 to 1; -1 when it cannot be read.
double loudness(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = 0;
        std::memcpy(&size, &bytes[at + 4], 4);
        if (std::memcmp(&bytes[at], "data", 4) == 0) {
            std::size_t count = std::min<std::size_t>(size, bytes.size() - at - 8) / 2;
            double sum = 0.0;
            for (std::size_t i = 0; i < count; ++i) {
                std::int16_t sample = 0;
                std::memcpy(&sample, &bytes[at + 8 + i * 2], 2);
                sum += double(sample) * double(sample);
            }
            return count ? std::sqrt(sum / double(count)) / 32768.0 : 0.0;
        }
        at += 8 + size;
    }
    return -1.0;
}

class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        registerAudioTypes();
        folder = windowtest::freshFolder("sound");
        std::ofstream(folder / "alsoft.conf")
            << "[general]\ndrivers = wave\nsample-type = int16\nchannels = stereo\n"
            << "[wave]\nfile = " << (folder / "out.wav").string() << "\n";
        // Read once, when OpenAL first starts.
        setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        runtime = std::make_unique<Runtime>(RuntimeOptions{kData, folder});
    }
    void TearDown() override {
        runtime.reset();
        std::filesystem::remove_all(folder);
    }

    // Plays for a third of a second of real time (or the frames given) and gives how loud it
    // came out.
    double play() { return play(*runtime); }
    double play(Runtime& on, int frames = 20) {
        AudioSystem& audio = on.system<AudioSystem>();
        audio.setBackend(app::OpenAlBackend::open());
        for (int i = 0; i < frames; ++i) {
            on.frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        audio.setBackend(nullptr); // closes the file
        return loudness(folder / "out.wav");
    }

    std::filesystem::path folder;
    std::unique_ptr<Runtime> runtime;
};

TEST_F(Sound, SourcesAreHeardAsTheirStateSays) {
    struct Case {
        const char* what;
        void (*setUp)(AudioSource&);
        double least, most;
    };
    const Case cases[] = {
        {"playing", [](AudioSource&) {}, 0.1, 1.0},
        {"muted", [](AudioSource& s) { s.mute = true; }, 0.0, 0.001},
        {"paused", [](AudioSource& s) { s.pause(); }, 0.0, 0.001},
        {"through a low-pass filter well below the tone",
         [](AudioSource& s) { s.gameObject().addComponent<AudioLowPassFilter>().cutoffFrequency = 300.0f; },
         0.0005, 0.04},
        {"placed far beyond its minimum distance",
         [](AudioSource& s) {
             s.spatialBlend = 1.0f;
             s.transform().setPosition({0.0f, 0.0f, 40.0f});
         },
         0.002, 0.03},
        {"stopped", [](AudioSource& s) { s.stop(); }, 0.0, 0.001},
    };
    runtime->createObject("Oyente").addComponent<AudioListener>();
    for (const Case& c : cases) {
        GameObject& object = runtime->createObject("Fuente");
        AudioSource& source = object.addComponent<AudioSource>();
        source.clip = Resources::load<AudioClip>("Sonidos/Tono");
        ASSERT_GT(source.clip->length(), 0.0f);
        source.loop = true;
        source.play();
        c.setUp(source);
        double level = play();
        EXPECT_GE(level, c.least) << c.what;
        EXPECT_LE(level, c.most) << c.what;
        runtime->destroy(object);
        runtime->frame(1.0f / 60.0f);
    }
}

TEST_F(Sound, OneShotsPlayOverTheSource) {
    runtime->createObject("Oyente").addComponent<AudioListener>();
    AudioSource& source = runtime->createObject("Fuente").addComponent<AudioSource>();
    AudioSystem& audio = runtime->system<AudioSystem>();
    audio.setBackend(app::OpenAlBackend::open());
    source.playOneShot(Resources::load<AudioClip>("Sonidos/Tono"));
    for (int i = 0; i < 15; ++i) {
        runtime->frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    audio.setBackend(nullptr);
    EXPECT_GT(loudness(folder / "out.wav"), 0.1);
}

TEST_F(Sound, WithoutTheDeviceTheGameRunsSilentAfterOneLine) {
    LogCapture log;
    std::unique_ptr<AudioBackend> backend = app::OpenAlBackend::open("no such device");
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("the game runs silent"));
}

// The game scene of the real data, with its first second run silent, so what has fallen has
// landed.
struct House {
    scenestest::Game game{"sound-house"};
    bool open() {
        if (!game.runtime.loadSceneNow("EscenaJuego")) return false;
        for (int i = 0; i < 60; ++i)
            game.runtime.frame(1.0f / 60.0f);
        return true;
    }
};

} // namespace

TEST_F(Sound, TheGameSceneIsHeardFromItsFirstSeconds) {
    runtime.reset();
    House house;
    ASSERT_TRUE(house.game.runtime.loadSceneNow("EscenaJuego"));
    EXPECT_GT(play(house.game.runtime, 120), 0.005);
}

// The same door heard by a listener 1.2 m in front of it and by one beyond the wall beside its
// frame, about 2.8 m off, with every other sound muted. A door's sound is a one-shot at a point,
// in no muffled group: the distance alone quietens it behind the wall.
TEST_F(Sound, ADoorOpenedBesideIsLouderThanBehindAWall) {
    runtime.reset();
    auto heard = [this](bool detras) {
        House house;
        if (!house.open()) return -1.0;
        Runtime& r = house.game.runtime;
        Puerta* puerta = nullptr;
        // One that does not wake the killer, whose steps and voice would be heard too.
        for (Puerta* p : r.findObjectsOfType<Puerta>())
            if (!p->esta_bloqueada && !p->esta_abierta && !p->iniciarPsicopata && !puerta) puerta = p;
        if (!puerta) return -1.0;
        const Transform& t = puerta->transform();
        Vector3 sonido = t.position();
        Vector3 oyente = sonido + t.forward() * 1.2f + Vector3(0, 0.4f, 0);
        if (detras) {
            std::uint32_t muros = LayerMask::getMask({"Estatico"});
            for (float lado : {2.5f, -2.5f, 3.0f, -3.0f}) {
                oyente = sonido - t.forward() * 1.2f + t.right() * lado + Vector3(0, 0.4f, 0);
                if (Physics::linecast(sonido + Vector3(0, 0.4f, 0), oyente, muros)) break;
            }
            EXPECT_TRUE(Physics::linecast(sonido + Vector3(0, 0.4f, 0), oyente, muros)) << "a wall between";
        }
        for (AudioListener* l : r.findObjectsOfType<AudioListener>())
            l->setEnabled(false);
        GameObject& nuevo = r.createObject("Oyente");
        nuevo.transform().setPosition(oyente);
        // Straight ahead in both, so that only the distance and the wall differ.
        nuevo.transform().lookAt(sonido);
        nuevo.addComponent<AudioListener>();
        // Only the door is heard: the music and whatever else the house plays are muted.
        for (AudioSource* s : r.findObjectsOfType<AudioSource>())
            s->mute = true;
        puerta->abrir();
        return play(r, 40);
    };
    double beside = heard(false), behind = heard(true);
    EXPECT_GT(beside, 0.01);
    EXPECT_GT(behind, 0.0);
    EXPECT_GT(beside, 1.5 * behind);
}
