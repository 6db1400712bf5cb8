#pragma once
// A navigation cache file's bytes as its tests and fuzz target craft them: where its parts
// lie, and the checksum a changed payload needs to be read past it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace navtest {

constexpr std::size_t kCacheKey = 8;                    // after the magic and the version
constexpr std::size_t kCacheChecksum = 16;              // after the key
constexpr std::size_t kCacheHeader = 24;                // the payload follows: the measures first
constexpr std::size_t kCacheCounts = kCacheHeader + 40; // the layer and tile counts, then their sizes

#if defined(__clang__)
#define NAVTEST_UNTRACED __attribute__((noinline, no_sanitize("coverage", "address")))
#else
#define NAVTEST_UNTRACED
#endif

// 64-bit FNV-1a over the little-endian eight-byte words of the payload, the last one padded
// with zeros. In the fuzz build (clang's) not traced for the fuzzer nor checked by the address
// sanitizer (kept apart, not inlined into code that is): it is not the code under test, and
// on a house-sized input it would cost more than the reader's own sum.
NAVTEST_UNTRACED inline std::uint64_t cacheChecksumOf(const std::uint8_t* payload, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ull;
    std::size_t i = 0;
    for (std::uint64_t word; i + 8 <= size; i += 8) {
        std::memcpy(&word, payload + i, 8);
        hash = (hash ^ word) * 1099511628211ull;
    }
    if (i == size) return hash;
    std::uint64_t last = 0;
    std::memcpy(&last, payload + i, size - i);
    return (hash ^ last) * 1099511628211ull;
}

// The file's own checksum made the one its payload needs.
inline void sealCache(std::string& bytes) {
    if (bytes.size() < kCacheHeader) return;
    std::uint64_t checksum = cacheChecksumOf(
        reinterpret_cast<const std::uint8_t*>(bytes.data()) + kCacheHeader, bytes.size() - kCacheHeader);
    std::memcpy(bytes.data() + kCacheChecksum, &checksum, sizeof checksum);
}

// The value of type T at the offset, zero where the bytes end before it.
template <class T> T cacheField(const std::uint8_t* bytes, std::size_t size, std::size_t offset) {
    T value{};
    if (size >= offset + sizeof(T)) std::memcpy(&value, bytes + offset, sizeof(T));
    return value;
}

} // namespace navtest
