/*
 * Turns WAV files into clips in two stages. loadAsset walks the chunk headers, checks the format
 * and records the shape of the clip and where its samples lie; data() later opens the file again
 * and converts those samples to 16-bit. Parsing errors travel as WavError exceptions up to
 * loadAsset, which logs them and returns an empty clip. Clips from create hold their zeroed
 * samples from the start and have no file to read.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// The most of a "fmt " chunk read: the extensible header's sub-format ends at byte 26.
constexpr std::size_t kFormatBytes = 26;

using Bytes = std::vector<unsigned char>;

// Up to count bytes of the file from offset: fewer where it ends.
Bytes readAt(std::ifstream& in, std::size_t offset, std::size_t count) {
    Bytes bytes(count);
    // An earlier short read leaves the stream's end and fail bits set, and seeking or reading
    // would then fail, so they are cleared first.
    in.clear();
    in.seekg(std::streamoff(offset));
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(count));
    // After a short read only the bytes that arrived are kept; callers detect truncation by the
    // size.
    bytes.resize(in ? count : std::size_t(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

struct WavError {
    std::string what;
};

// Bounds-checked little-endian reads over a buffer it only refers to, so the buffer must outlive
// the reader.
class Reader {
public:
    explicit Reader(const Bytes& bytes) : m_bytes(bytes) {}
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
    // Unchecked, unlike the reads above: call need() for the whole range first.
    const unsigned char* at(std::size_t offset) const { return m_bytes.data() + offset; }
    std::size_t size() const { return m_bytes.size(); }

private:
    const Bytes& m_bytes;
};

struct Format {
    std::uint16_t code = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

// size is the length the chunk declares, while the reader may hold fewer bytes; a header cut off
// by the end of the file fails in need().
Format readFormat(const Reader& r, std::size_t at, std::uint32_t size) {
    if (size < 16) throw WavError{"the \"fmt \" chunk is too short"};
    Format f;
    f.code = r.u16(at);
    f.channels = r.u16(at + 2);
    f.frequency = int(r.u32(at + 4));
    f.bits = r.u16(at + 14);
    // The extensible header keeps the real format in the first two bytes of its sub-format.
    if (f.code == kFormatExtensible && size >= 26) f.code = r.u16(at + 24);
    // The code and the bit depth must agree: 24-bit PCM or 64-bit float is refused, as convert
    // handles two widths only.
    bool pcm16 = f.code == kFormatPcm && f.bits == 16;
    bool float32 = f.code == kFormatFloat && f.bits == 32;
    if (!pcm16 && !float32) {
        throw WavError{fmt::format(
            "unsupported sample format {} with {} bits: use 16-bit PCM or 32-bit float", f.code, f.bits)};
    }
    if (f.channels < 1) throw WavError{"no channels"};
    // The rate was read as unsigned, so one above the int range turns negative and is refused here
    // too.
    if (f.frequency < 1) throw WavError{"a sample rate of 0"};
    return f;
}

std::vector<std::int16_t> convert(const Reader& r, std::size_t at, std::size_t bytes, const Format& f) {
    std::size_t width = std::size_t(f.bits / 8);
    // Rounds down to whole frames: 10 bytes of 16-bit stereo hold 5 samples, of which 4 are kept.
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
        // NaN would pass through the clamp and has no defined rounding, so non-finite samples
        // become silence.
        if (!std::isfinite(value)) value = 0.0f;
        // Out-of-range samples are clipped, not wrapped: 1.5 gives 32767, -1 gives -32767 and 0.5
        // gives 16384.
        out[i] = std::int16_t(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::create(int lengthSamples, int channels, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    // Negative arguments become 0, and the channel count is at least 1. With a frequency of 0,
    // length() is 0 whatever the sample count.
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
        // Only the chunks' headers are read here: the samples wait for the first data().
        std::uintmax_t fileBytes = std::filesystem::file_size(file, error);
        // If the size cannot be read, end is 0, the loop never runs and the load ends in the
        // missing-chunk error.
        std::size_t end = error ? 0 : std::size_t(fileBytes);
        Bytes head = readAt(in, 0, 12);
        Reader r(head);
        if (r.size() < 12 || !r.tag(0, "RIFF") || !r.tag(8, "WAVE")) throw WavError{"not a RIFF WAVE file"};
        Format format;
        // Continues only while a full 8-byte chunk header fits; chunks with other tags are
        // skipped.
        for (std::size_t at = 12; at + 8 <= end;) {
            Bytes chunk = readAt(in, at, 8);
            Reader header(chunk);
            std::uint32_t size = header.u32(4);
            std::size_t body = at + 8;
            if (header.tag(0, "fmt ")) {
                Bytes fields = readAt(in, body, std::min<std::size_t>(size, kFormatBytes));
                format = readFormat(Reader(fields), 0, size);
            } else if (header.tag(0, "data")) {
                // A format that passed readFormat has a nonzero code, width and channel count, so
                // this check also keeps the division by frame below from dividing by zero.
                if (format.code == 0) throw WavError{"the \"data\" chunk comes before \"fmt \""};
                // A writer that never patched the size leaves it too large; take what is there.
                std::size_t available = std::min<std::size_t>(size, end - body);
                std::size_t frame = std::size_t(format.bits / 8) * std::size_t(format.channels);
                clip->m_channels = format.channels;
                clip->m_frequency = format.frequency;
                // A trailing partial frame is dropped: 1003 bytes of 16-bit stereo, at 4 bytes a
                // frame, give 250 frames.
                clip->m_samples = int(available / frame);
                clip->m_source = Source{file, body, format.code == kFormatFloat, path};
                return clip;
            }
            // A 5-byte body starting at 20 puts the next header at 26.
            at = body + size + (size & 1); // chunks are padded to an even size
        }
        throw WavError{format.code == 0 ? "no \"fmt \" chunk" : "no \"data\" chunk"};
    } catch (const WavError& e) {
        Log::error(fmt::format("{}: {}; the clip '{}' is silent", file.string(), e.what, path));
        return std::make_shared<AudioClip>();
    }
}

const std::vector<std::int16_t>& AudioClip::data() const {
    if (!m_source) return m_data;
    Source source = std::move(*m_source);
    // Cleared before reading, so a failure is logged once and later calls return the empty m_data
    // without trying the file again.
    m_source.reset();
    std::size_t width = source.isFloat ? 4 : 2;
    std::size_t count = std::size_t(m_samples) * std::size_t(m_channels);
    std::ifstream in(source.file, std::ios::binary);
    Bytes bytes = readAt(in, source.offset, count * width);
    if (bytes.size() < count * width) {
        Log::error(fmt::format("{}: the file changed since it was loaded; the clip '{}' is silent",
                               source.file.string(), source.path));
        return m_data;
    }
    m_data =
        convert(Reader(bytes), 0, bytes.size(),
                Format{source.isFloat ? kFormatFloat : kFormatPcm, m_channels, m_frequency, int(width * 8)});
    return m_data;
}

} // namespace engine
