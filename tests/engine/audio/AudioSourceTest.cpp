/*
 * Checks sound clips and sources by writing WAV files byte by byte, loading them through a
 * runtime, and stepping that runtime by a counted number of short frames. World gives each test
 * its own folder and runtime, while wavFile and silentClip supply the sounds, at 1000 samples a
 * second so that sample counts read as milliseconds. Playback is judged from the source's own time
 * and state after those frames, and in the last test from the calls that a recording backend
 * writes to a journal.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;

namespace {

// A runtime on a data folder of its own, where a test writes the sound files it needs.
struct World {
    explicit World(const std::string& name)
        : folder(std::filesystem::temp_directory_path() /
                 ("sextahora-audio-" + name + "-" + std::to_string(::getpid()))),
          runtime(RuntimeOptions{folder / "data", folder / "persistent", false}) {
        registerAudioTypes();
    }
    ~World() { std::filesystem::remove_all(folder); }
    // With the default dt, count frames add up to count / 60 seconds, so 30 frames are half a
    // second.
    void frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i)
            runtime.frame(dt);
    }
    // The resource string is the same one a test passes to load: "Sounds/pcm" becomes
    // data/Resources/Sounds/pcm.wav. A file already there is replaced, which lets a test change a
    // sound after loading it.
    void write(const std::string& resource, const std::string& bytes) {
        std::filesystem::path file = folder / "data" / "Resources" / (resource + ".wav");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Must stay declared before runtime: members are initialised in declaration order, and the
    // runtime's paths are built from this one.
    std::filesystem::path folder;
    Runtime runtime;
};

// The defaults describe one second of mono 16-bit PCM: 1000 frames at 1000 Hz, or 2000 bytes of
// samples.
struct Wav {
    std::uint16_t format = 1; // 1 PCM, 3 float
    std::uint16_t channels = 1;
    std::uint32_t rate = 1000;
    std::uint16_t bits = 16;
    // A frame holds one sample for each channel, so 500 stereo frames are 1000 values.
    std::uint32_t frames = 1000;
    bool extensible = false;
};

// Appends the low bytes of value, lowest first, as RIFF stores numbers: put(out, 1000, 2) appends
// 0xE8, then 0x03. At most 4 bytes, the width of value.
void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

// PCM samples count up from 0; float samples are all 0.5.
std::string wavFile(const Wav& w) {
    std::string fmt;
    // The extensible form has 0xFFFE here and keeps the real format code in the sub-format field
    // below, where a reader must look to tell PCM from float.
    put(fmt, w.extensible ? 0xFFFE : w.format, 2);
    put(fmt, w.channels, 2);
    put(fmt, w.rate, 4);
    put(fmt, w.rate * w.channels * w.bits / 8, 4);
    put(fmt, w.channels * w.bits / 8, 2);
    put(fmt, w.bits, 2);
    // These 24 bytes grow the chunk from 16 to 40: the extension's size of 22, the valid bits, a
    // channel mask of 0, and a 16-byte sub-format that begins with the format code.
    if (w.extensible) {
        put(fmt, 22, 2);
        put(fmt, w.bits, 2);
        put(fmt, 0, 4);
        put(fmt, w.format, 2);
        fmt.append(14, '\0');
    }
    std::string data;
    for (std::uint32_t i = 0; i < w.frames * w.channels; ++i) {
        if (w.format == 3) {
            float half = 0.5f;
            std::uint32_t bits32;
            // Copies the float's bit pattern, since put takes integers; a plain conversion would
            // turn 0.5 into 0.
            std::memcpy(&bits32, &half, 4);
            put(data, bits32, 4);
        } else {
            put(data, i, w.bits / 8);
        }
    }
    std::string out = "RIFF";
    put(out, std::uint32_t(4 + 8 + fmt.size() + 8 + data.size()), 4);
    out += "WAVE";
    out += "LIST";  // a chunk readers must skip
    put(out, 3, 4); // odd size: padded
    out += "abc";
    out.push_back('\0');
    out += "fmt ";
    put(out, std::uint32_t(fmt.size()), 4);
    out += fmt;
    out += "data";
    put(out, std::uint32_t(data.size()), 4);
    return out + data;
}

std::shared_ptr<AudioClip> silentClip(float seconds) {
    return AudioClip::create(int(seconds * 1000), 1, 1000);
}

} // namespace

TEST(AudioClip, LoadsPcmAndFloatWavAndFailsSoftly) {
    struct Case {
        const char* name;
        std::optional<std::string> file; // none: no file at all
        float length;
        // Samples are counted per channel: the stereo float file holds 1000 values but expects 500
        // samples.
        int samples, channels;
        // Clip data is 16-bit whatever the file holds, so a float 0.5 is expected as 0.5 * 32768 =
        // 16384. Cases with no samples don't compare these.
        std::int16_t firstValues[2];
        const char* error;             // a fragment of the one error, or null
        const char* notFile = nullptr; // "directory" or "pipe" in place of the file
    };
    std::string truncated = wavFile({});
    // The full file is 2056 bytes: 56 before the samples, then 2000 of samples. Losing 1000 leaves
    // 500 samples, which should load as half a second without an error.
    truncated.resize(truncated.size() - 1000); // the data chunk claims more than there is
    std::string noData = wavFile({.frames = 0});
    // With no frames the file ends in the data chunk's 8-byte header, so this cut leaves "fmt " as
    // the last chunk.
    noData.resize(noData.size() - 8); // without the data chunk's header
    const Case cases[] = {
        {"pcm", wavFile({}), 1.0f, 1000, 1, {0, 1}, nullptr},
        {"float",
         wavFile({.format = 3, .channels = 2, .bits = 32, .frames = 500}),
         0.5f,
         500,
         2,
         {16384, 16384},
         nullptr},
        {"extensible",
         wavFile({.format = 3, .bits = 32, .frames = 250, .extensible = true}),
         0.25f,
         250,
         1,
         {16384, 16384},
         nullptr},
        {"truncated", truncated, 0.5f, 500, 1, {0, 1}, nullptr},
        {"eightbit", wavFile({.bits = 8}), 0.0f, 0, 1, {}, "unsupported sample format"},
        {"text", std::string("not a sound"), 0.0f, 0, 1, {}, "not a RIFF WAVE file"},
        {"nodata", noData, 0.0f, 0, 1, {}, "no \"data\" chunk"},
        {"missing", std::nullopt, 0.0f, 0, 1, {}, "could not be found"},
        {"folder", std::nullopt, 0.0f, 0, 1, {}, "could not be found", "directory"},
        {"fifo", std::nullopt, 0.0f, 0, 1, {}, "could not be found", "pipe"},
    };
    World world("clips");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = std::string("Sounds/") + c.name;
        if (c.file) world.write(path, *c.file);
        std::filesystem::path file = world.folder / "data" / "Resources" / (path + ".wav");
        // write() makes the parent folder for cases that have a file; the directory and pipe cases
        // need it made here.
        if (c.notFile) std::filesystem::create_directories(file.parent_path());
        const std::string notFile = c.notFile ? c.notFile : "";
        if (notFile == "directory") std::filesystem::create_directory(file);
        // A blocking open of a pipe for reading waits for a writer, and none comes here, so a load
        // that tried one would hang the test instead of reporting an error.
        if (notFile == "pipe") {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        }
        // Created anew for each case, after its file is in place, so the counts below cover this
        // case's loads alone.
        LogCapture log;
        std::shared_ptr<AudioClip> clip = world.runtime.resources().load<AudioClip>(path);
        ASSERT_NE(clip, nullptr) << "a bad clip is silent, never null";
        EXPECT_FLOAT_EQ(clip->length(), c.length);
        EXPECT_EQ(clip->samples(), c.samples);
        EXPECT_EQ(clip->channels(), c.channels);
        if (c.samples > 0) {
            EXPECT_EQ(clip->frequency(), 1000);
            EXPECT_EQ(clip->data()[0], c.firstValues[0]);
            EXPECT_EQ(clip->data()[1], c.firstValues[1]);
        }
        EXPECT_EQ(log.errors(), c.error ? 1 : 0);
        if (c.error) {
            EXPECT_EQ(log.errors(c.error), 1);
            EXPECT_EQ(log.errors(c.name), 1) << "the error names the file";
        }
        // The second load must hand back the very same clip, even after a failure.
        EXPECT_EQ(world.runtime.resources().load<AudioClip>(path), clip);
        EXPECT_EQ(log.errors(), c.error ? 1 : 0) << "one error per clip, however often it is loaded";
    }
}

// A load reads the chunks' headers alone; the samples are read when first asked for, so a
// file cut short in between is one error then, and silence.
TEST(AudioClip, SamplesAreReadWhenFirstAskedForAndAFileCutShortSinceIsOneError) {
    World world("lazyclips");
    world.write("Sounds/entero", wavFile({}));
    world.write("Sounds/cortado", wavFile({}));
    LogCapture log;
    auto whole = world.runtime.resources().load<AudioClip>("Sounds/entero");
    auto cut = world.runtime.resources().load<AudioClip>("Sounds/cortado");
    // The first 100 bytes keep the 56 before the samples and 44 of the 2000 that the header
    // promises.
    world.write("Sounds/cortado", wavFile({}).substr(0, 100));
    EXPECT_EQ(whole->data().size(), 1000u);
    EXPECT_EQ(whole->data()[999], std::int16_t(999));
    EXPECT_EQ(cut->samples(), 1000) << "as its header said at the load";
    EXPECT_TRUE(cut->data().empty());
    // Asked again on purpose: the failure has to be remembered, giving empty data without a second
    // error.
    EXPECT_TRUE(cut->data().empty());
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(log.errors("cortado.wav: the file changed since it was loaded"), 1);
}

TEST(AudioSource, PlaybackAdvancesOnRealTimeWhateverTheTimeScale) {
    struct Case {
        const char* name;
        float timeScale, pitch;
        bool loop;
        int frames; // of 1/60 s
        float time;
        bool playing;
    };
    // Expected time is frames / 60 * pitch, fitted to the 2 s clip. Looping for 150 frames is 2.5
    // s, so 0.5 s into the second pass; 121 frames without looping are just past 2 s, so the
    // source has stopped and its time is back at 0.
    const Case cases[] = {
        {"half way", 1.0f, 1.0f, false, 30, 0.5f, true},
        {"paused game", 0.0f, 1.0f, false, 30, 0.5f, true},
        {"double pitch", 1.0f, 2.0f, false, 30, 1.0f, true},
        {"ended and rewound", 0.0f, 1.0f, false, 121, 0.0f, false},
        {"looped", 1.0f, 1.0f, true, 150, 0.5f, true},
        {"held by pitch 0", 1.0f, 0.0f, false, 200, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world("playback");
        world.runtime.clock().timeScale = c.timeScale;
        AudioSource& source = world.runtime.createObject("s").addComponent<AudioSource>();
        source.clip = silentClip(2.0f);
        source.loop = c.loop;
        source.pitch = c.pitch;
        source.play();
        // A frame of zero length gets the play under way without adding time, so the frames after
        // it account for the whole expected value.
        world.frames(1, 0.0f);
        EXPECT_FLOAT_EQ(source.time(), 0.0f) << "a source played this frame starts advancing next frame";
        world.frames(c.frames);
        EXPECT_NEAR(source.time(), c.time, 1e-4f);
        EXPECT_EQ(source.isPlaying(), c.playing);
    }
}

TEST(AudioSource, OneShotLastsItsClipInRealTimeAtTimeScaleZero) {
    World world("oneshot");
    world.runtime.clock().timeScale = 0.0f;
    AudioSource& source = world.runtime.createObject("s").addComponent<AudioSource>();
    // No clip is set and play() is not called, so isPlaying() below answers for the one-shots
    // alone.
    source.playOneShot(silentClip(1.0f), 0.5f);
    source.playOneShot(silentClip(0.5f));
    ASSERT_EQ(source.oneShots().size(), 2u);
    EXPECT_FLOAT_EQ(source.oneShots()[0].volumeScale, 0.5f);
    world.frames(30);
    EXPECT_EQ(source.oneShots().size(), 1u) << "the half-second one-shot ended";
    // 59 frames in all, about 0.983 s, so the one-second one-shot has a single frame left.
    world.frames(29);
    EXPECT_TRUE(source.isPlaying());
    world.frames(1);
    EXPECT_FALSE(source.isPlaying()) << "one second of real time, with the game paused";
    EXPECT_TRUE(source.oneShots().empty());
}

TEST(AudioSource, ClipAtPointLivesOnATemporaryObjectForTheClipsLength) {
    struct Case {
        float timeScale;
        bool goneWithItsSound; // else it lingers, silent, until time runs again
    };
    // At scale 0.5 the 60 frames below are half a second of game time, yet the object must already
    // be gone, so its removal can't simply wait for one second of game time. At scale 0 it
    // outlasts its sound and goes in the first frame after time runs again.
    for (Case c : {Case{1.0f, true}, Case{0.5f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.timeScale);
        World world("atpoint");
        world.runtime.clock().timeScale = c.timeScale;
        AudioSource::playClipAtPoint(silentClip(1.0f), {1, 2, 3}, 0.7f);
        GameObject* object = world.runtime.find("One shot audio");
        ASSERT_NE(object, nullptr);
        AudioSource* source = object->getComponent<AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(object->transform().position(), Vector3(1, 2, 3));
        EXPECT_FLOAT_EQ(source->volume, 0.7f);
        EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
        EXPECT_TRUE(source->isPlaying());
        world.frames(59);
        ASSERT_NE(world.runtime.find("One shot audio"), nullptr);
        EXPECT_TRUE(source->isPlaying());
        world.frames(1);
        GameObject* after = world.runtime.find("One shot audio");
        EXPECT_EQ(after == nullptr, c.goneWithItsSound);
        // The source belongs to the object, so its pointer may be read here only while the object
        // is still found.
        if (after) {
            EXPECT_FALSE(source->isPlaying());
            world.runtime.clock().timeScale = 1.0f;
            world.frames(1);
            EXPECT_EQ(world.runtime.find("One shot audio"), nullptr);
        }
    }
    World world("atpoint-none");
    AudioSource::playClipAtPoint(nullptr, {}, 1.0f);
    EXPECT_EQ(world.runtime.find("One shot audio"), nullptr) << "no clip, no object";
}

namespace {
// Keeps a journal of what the engine tells a backend.
struct RecordingBackend : AudioBackend {
    // Points at the test's own vector, which stays readable after the backend itself has been
    // handed over to the audio system.
    std::vector<std::string>* journal;
    explicit RecordingBackend(std::vector<std::string>& j) : journal(&j) {}
    void sourceCreated(const AudioSource& s) override { journal->push_back("created " + s.name()); }
    void sourceDestroyed(const AudioSource& s) override { journal->push_back("destroyed " + s.name()); }
    void sourceUpdated(const AudioSource& s) override {
        journal->push_back(
            fmt::format("updated {} {} cue {}", s.name(), s.isPlaying() ? "playing" : "silent", s.cue()));
    }
    void oneShotStarted(const AudioSource& s, const AudioSource::Voice& v) override {
        journal->push_back(fmt::format("one-shot {} {}", s.name(), v.id));
    }
    // The listener is null when none is enabled, and the journal then reads "listener none".
    void listenerUpdated(const AudioListener* l) override {
        journal->push_back("listener " + (l ? l->name() : "none"));
    }
};
} // namespace

TEST(AudioSource, FollowsItsObjectAndTellsTheBackend) {
    World world("lifecycle");
    std::vector<std::string> journal;
    world.runtime.system<AudioSystem>().setBackend(std::make_unique<RecordingBackend>(journal));
    GameObject& camera = world.runtime.createObject("camara");
    camera.addComponent<AudioListener>();
    GameObject& object = world.runtime.createObject("radio");
    // Inactive while the source is added, so that its clip is in place before play on awake takes
    // effect.
    object.setActive(false);
    AudioSource& source = object.addComponent<AudioSource>();
    source.clip = silentClip(1.0f);
    object.setActive(true);
    EXPECT_TRUE(source.isPlaying()) << "play on awake plays when the source becomes enabled";
    world.frames(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"created radio", "updated radio playing cue 1", "listener camara"}));
    journal.clear();

    object.setActive(false);
    EXPECT_FALSE(source.isPlaying()) << "a deactivated object's sources stop";
    source.play();
    EXPECT_FALSE(source.isPlaying()) << "a disabled source cannot play";
    object.setActive(true);
    // The source had already played for one frame, so resuming instead of restarting would give
    // about 0.517 s.
    world.frames(30);
    EXPECT_NEAR(source.time(), 0.5f, 1e-4f) << "enabled again, it plays from the start";

    source.playOneShot(silentClip(0.1f));
    // The same length but another clip object, which is enough to stop the old one; the one-shot
    // carries on.
    source.clip = silentClip(1.0f);
    EXPECT_EQ(source.oneShots().size(), 1u);
    world.frames(1);
    EXPECT_FLOAT_EQ(source.time(), 0.0f) << "a new clip stops the old one";
    journal.clear();
    world.runtime.destroy(object);
    camera.getComponent<AudioListener>()->setEnabled(false);
    // The clip has stopped, but the 0.1 s one-shot is only two frames old, about 0.033 s, so the
    // source still reports playing. The object goes at the end of the frame, after the audio
    // update, which puts "destroyed radio" last.
    world.frames(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"updated radio playing cue 4", "listener none", "destroyed radio"}));
}
