#pragma once
// Sound through OpenAL Soft. Each engine source has an OpenAL source for its clip and one
// per one-shot; sources with a spatial blend of one half or more are placed in the world,
// the rest play unpositioned. A low-pass filter on the source's object goes through EFX
// when the device has it. The engine's space is left-handed and OpenAL's right-handed, so
// z is mirrored on the way in. A device that disconnects is logged once; the game goes on silent.
#include "app/window/AssetCache.h"
#include "engine/audio/AudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace app {

class OpenAlBackend final : public engine::AudioBackend {
public:
    // On the named device, or the default one; without it, the null backend after one log line.
    static std::unique_ptr<engine::AudioBackend> open(const std::string& device = {});
    ~OpenAlBackend() override;

    void sourceCreated(const engine::AudioSource& source) override;
    void sourceDestroyed(const engine::AudioSource& source) override;
    void sourceUpdated(const engine::AudioSource& source) override;
    void oneShotStarted(const engine::AudioSource& source, const engine::AudioSource::Voice& voice) override;
    void listenerUpdated(const engine::AudioListener* listener) override;

private:
    struct Buffer {
        ALuint id = 0;
        Buffer() = default;
        explicit Buffer(ALuint buffer) : id(buffer) {}
        Buffer(Buffer&& other) noexcept : id(std::exchange(other.id, 0)) {}
        ~Buffer() {
            if (id) alDeleteBuffers(1, &id);
        }
    };
    struct Voice {
        unsigned id;
        ALuint source;
        float volumeScale;
    };
    struct Source {
        ALuint clip = 0;
        unsigned cue = ~0u;
        bool clipOn = false; // what the clip was last told to do
        std::vector<Voice> voices;
    };

    OpenAlBackend(ALCdevice* device, ALCcontext* context);
    ALuint buffer(const std::shared_ptr<engine::AudioClip>& clip);
    ALuint newSource();
    void place(ALuint al, const engine::AudioSource& source, float gain);
    void release(Source& source);
    bool clipShouldPlay(const engine::AudioSource& source, const Source& state) const;
    // False once the device is gone; the first time, logs it and lets go of every source.
    bool alive();

    ALCdevice* m_device;
    ALCcontext* m_context;
    bool m_lost = false;
    bool m_efx = false;
    ALuint m_filter = 0;
    LPALGENFILTERS m_genFilters = nullptr;
    LPALDELETEFILTERS m_deleteFilters = nullptr;
    LPALFILTERI m_filteri = nullptr;
    LPALFILTERF m_filterf = nullptr;
    std::map<const engine::AudioSource*, Source> m_sources;
    AssetCache<engine::AudioClip, Buffer> m_buffers;
};

} // namespace app
