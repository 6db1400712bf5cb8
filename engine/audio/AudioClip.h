#pragma once
// A sound loaded from data/Resources/<path>.wav: 16-bit PCM or 32-bit float, any channel
// count and rate. A missing or unreadable file logs one error and gives a silent clip of
// length 0, so callers that read length() or play it never meet a null.
#include "engine/scene/Resources.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AudioClip : public Asset {
public:
    // Seconds: samples() / frequency(); 0 for a silent clip.
    float length() const { return m_frequency > 0 ? float(double(m_samples) / m_frequency) : 0.0f; }
    // Sample frames per channel.
    int samples() const { return m_samples; }
    // 1 for a silent clip read from a bad file.
    int channels() const { return m_channels; }
    // Sample frames per second; 0 for a silent clip read from a bad file.
    int frequency() const { return m_frequency; }
    // Interleaved 16-bit samples, for a backend that plays them; float files are converted.
    // A loaded clip reads them from its file at the first call (a headless run never asks, and
    // a scene's load does not wait for them); main thread only.
    const std::vector<std::int16_t>& data() const;

    // A silent clip of the given shape, for code-made sounds and tests.
    static std::shared_ptr<AudioClip> create(int lengthSamples, int channels, int frequency);

    // The clip at data/Resources/<path>.wav; never null (see above).
    static std::shared_ptr<AudioClip> loadAsset(ResourceCache& cache, const std::string& path);

private:
    // Where a loaded clip's samples are, until they are read.
    struct Source {
        std::filesystem::path file;
        std::size_t offset = 0; // of the "data" chunk's body
        bool isFloat = false;
        std::string path;
    };

    int m_samples = 0;
    int m_channels = 1;
    int m_frequency = 0;
    mutable std::vector<std::int16_t> m_data;
    mutable std::optional<Source> m_source;
};

} // namespace engine
