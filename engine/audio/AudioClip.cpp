#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

struct WavError {
    std::string what;
};

class Reader {
public:
    explicit Reader(std::span<const unsigned char> bytes) : m_bytes(bytes) {}
    std::uint16_t u16(std::size_t at) const {
        need(at, 2);
        return std::uint16_t(m_bytes[at] | m_bytes[at + 1] << 8);
    }
    std::uint32_t u32(std::size_t at) const {
        need(at, 4);
        return std::uint32_t(m_bytes[at]) | std::uint32_t(m_bytes[at + 1]) << 8 |
               std::uint32_t(m_bytes[at + 2]) << 16 | std::uint32_t(m_bytes[at + 3]) << 24;
    }
    bool tag(std::size_t at, const char* fourcc) const {
        need(at, 4);
        return std::memcmp(&m_bytes[at], fourcc, 4) == 0;
    }
    void need(std::size_t at, std::size_t count) const {
        if (at + count > m_bytes.size()) throw WavError{"the file ends inside a chunk"};
    }
    const unsigned char* at(std::size_t offset) const { return m_bytes.data() + offset; }
    std::size_t size() const { return m_bytes.size(); }

private:
    std::span<const unsigned char> m_bytes;
};

struct Format {
    std::uint16_t code = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

Format readFormat(const Reader& r, std::size_t at, std::uint32_t size) {
    if (size < 16) throw WavError{"the \"fmt \" chunk is too short"};
    Format f;
    f.code = r.u16(at);
    f.channels = r.u16(at + 2);
    f.frequency = int(r.u32(at + 4));
    f.bits = r.u16(at + 14);
    // The extensible header keeps the real format in the first two bytes of its sub-format.
    if (f.code == kFormatExtensible && size >= 26) f.code = r.u16(at + 24);
    bool pcm16 = f.code == kFormatPcm && f.bits == 16;
    bool float32 = f.code == kFormatFloat && f.bits == 32;
    if (!pcm16 && !float32) {
        throw WavError{fmt::format(
            "unsupported sample format {} with {} bits: use 16-bit PCM or 32-bit float", f.code, f.bits)};
    }
    if (f.channels < 1) throw WavError{"no channels"};
    if (f.frequency < 1) throw WavError{"a sample rate of 0"};
    return f;
}

std::vector<std::int16_t> convert(const Reader& r, std::size_t at, std::size_t bytes, const Format& f) {
    std::size_t width = std::size_t(f.bits / 8);
    std::size_t count = bytes / width / std::size_t(f.channels) * std::size_t(f.channels);
    std::vector<std::int16_t> out(count);
    if (f.code == kFormatPcm) {
        r.need(at, count * 2);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(out.data(), r.at(at), count * 2); // the file's order is the host's
        } else {
            for (std::size_t i = 0; i < count; ++i)
                out[i] = std::int16_t(r.u16(at + i * 2));
        }
        return out;
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t bitsOf = r.u32(at + i * 4);
        float value;
        std::memcpy(&value, &bitsOf, 4);
        if (!std::isfinite(value)) value = 0.0f;
        out[i] = std::int16_t(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::create(int lengthSamples, int channels, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->m_samples = std::max(0, lengthSamples);
    clip->m_channels = std::max(1, channels);
    clip->m_frequency = std::max(0, frequency);
    clip->m_data.assign(std::size_t(clip->m_samples) * std::size_t(clip->m_channels), 0);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::loadAsset(ResourceCache& cache, const std::string& path) {
    auto clip = std::make_shared<AudioClip>();
    std::filesystem::path file = cache.file(path, ".wav");
    // A directory or a pipe is no clip: opening a pipe would wait for a writer.
    std::error_code error;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, error)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        Log::error(fmt::format("The audio clip '{}' could not be found ({})", path, file.string()));
        return clip;
    }
    try {
        // Read by its size in one call: byte by byte, the house's sounds took milliseconds.
        std::uintmax_t fileBytes = std::filesystem::file_size(file, error);
        std::size_t capacity = error ? 0 : std::size_t(fileBytes);
        auto storage = std::make_unique_for_overwrite<unsigned char[]>(capacity);
        in.read(reinterpret_cast<char*>(storage.get()), std::streamsize(capacity));
        // A file cut short since is read as far as it goes.
        Reader r({storage.get(), std::size_t(in.gcount())});
        if (r.size() < 12 || !r.tag(0, "RIFF") || !r.tag(8, "WAVE")) throw WavError{"not a RIFF WAVE file"};
        Format format;
        for (std::size_t at = 12; at + 8 <= r.size();) {
            std::uint32_t size = r.u32(at + 4);
            std::size_t body = at + 8;
            if (r.tag(at, "fmt ")) {
                format = readFormat(r, body, size);
            } else if (r.tag(at, "data")) {
                if (format.code == 0) throw WavError{"the \"data\" chunk comes before \"fmt \""};
                // A writer that never patched the size leaves it too large; take what is there.
                std::size_t available = std::min<std::size_t>(size, r.size() - body);
                clip->m_data = convert(r, body, available, format);
                clip->m_channels = format.channels;
                clip->m_frequency = format.frequency;
                clip->m_samples = int(clip->m_data.size() / std::size_t(format.channels));
                return clip;
            }
            at = body + size + (size & 1); // chunks are padded to an even size
        }
        throw WavError{format.code == 0 ? "no \"fmt \" chunk" : "no \"data\" chunk"};
    } catch (const WavError& e) {
        Log::error(fmt::format("{}: {}; the clip '{}' is silent", file.string(), e.what, path));
        return std::make_shared<AudioClip>();
    }
}

} // namespace engine
