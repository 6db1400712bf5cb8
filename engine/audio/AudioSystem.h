#pragma once
// The runtime's sound service: advances every source at the start of the frame by the
// real frame time, and hands the frame's final state to the backend after LateUpdate.
#include "engine/audio/AudioBackend.h"
#include "engine/core/System.h"

#include <memory>
#include <vector>

namespace engine {

class Runtime;

class AudioSystem : public System {
public:
    explicit AudioSystem(Runtime& runtime);

    // Installs a backend (null: the null backend) and tells it of the sources that exist.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *m_backend; }
    // The listener that hears: the first enabled one, or null.
    AudioListener* listener() const { return m_listeners.empty() ? nullptr : m_listeners.front(); }

    // Advances every source by the frame's real, uncapped delta.
    void input() override;
    // Hands every source, then the listener, to the backend.
    void render() override;

private:
    friend class AudioSource;
    friend class AudioListener;
    void add(AudioSource& source);
    void remove(AudioSource& source);
    void listenerEnabled(AudioListener& listener);
    void listenerDisabled(AudioListener& listener);

    Runtime& m_runtime;
    std::unique_ptr<AudioBackend> m_backend;
    std::vector<AudioSource*> m_sources;
    std::vector<AudioListener*> m_listeners;
};

} // namespace engine
