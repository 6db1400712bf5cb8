#pragma once
// Reading field values from data. Every type a reflected field may have has a Codec;
// a value of the wrong shape is a load error that names the file, object and field.
#include "engine/core/Math.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

using Json = nlohmann::json;

class GameObject;
template <class T> class Reflector;

struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where a load is, for its error messages, and the references it resolves once every
// object of the file exists.
class LoadContext {
public:
    explicit LoadContext(std::string file) : m_file(std::move(file)) {}

    const std::string& fileName() const { return m_file; }
    std::string object;
    std::string field;

    [[noreturn]] void fail(const std::string& what) const;
    // "file, object 'X', field 'Y'": where the load is, for messages.
    std::string where() const;

    // A reference to resolve once every object of the file exists.
    struct Deferred {
        std::string path; // "id" or "id/Child/Grandchild"
        std::function<void(GameObject&)> assign;
        std::string object, field;
    };
    void defer(std::string path, std::function<void(GameObject&)> assign);
    std::vector<Deferred> takeDeferred() { return std::exchange(m_deferred, {}); }

private:
    std::string m_file;
    std::vector<Deferred> m_deferred;
};

template <class V, class Enable = void> struct Codec; // no codec for this field type

template <class T>
concept Reflected = requires(Reflector<T>& r) {
    T::reflect(r);
};

// Reads the fields of a reflected object from a JSON object, failing on unknown names.
void readFields(void* object, const struct TypeInfo& type, const Json& value, LoadContext& context);

template <> struct Codec<bool> {
    static void read(const Json& v, bool& out, LoadContext& c) {
        if (v.is_boolean())
            out = v.get<bool>();
        else if (v.is_number_integer())
            out = v.get<double>() != 0.0;
        else
            c.fail("expected a boolean");
    }
};

// Every float read from data lies within this magnitude (a position, size, range or speed):
// larger values are mistakes, and huge ones break the physics and drawing arithmetic.
constexpr double kMaxDataMagnitude = 1e6;

// A number that fits N: whole and in N's range for integers, finite and within
// kMaxDataMagnitude for floats.
template <class N> N readNumber(const Json& v, LoadContext& c) {
    if (!v.is_number()) c.fail("expected a number");
    if constexpr (std::is_integral_v<N>) {
        if (!v.is_number_integer()) c.fail("expected a whole number");
        bool fits = v.is_number_unsigned()
                        ? v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<N>::max())
                        : std::in_range<N>(v.get<std::int64_t>());
        if (!fits) c.fail(fmt::format("{} does not fit a {}-bit whole number", v.dump(), sizeof(N) * 8));
        return v.get<N>();
    } else {
        double value = v.get<double>();
        if (!(std::abs(value) <= kMaxDataMagnitude))
            c.fail(fmt::format("{} lies outside [-{}, {}]", v.dump(), kMaxDataMagnitude, kMaxDataMagnitude));
        return N(value);
    }
}

template <class N> struct Codec<N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>>> {
    static void read(const Json& v, N& out, LoadContext& c) { out = readNumber<N>(v, c); }
};

namespace detail {
// Whether V names an enumerator: the compiler spells a named value "E::Name" and another
// "(E)5" in the function's signature.
template <auto V> constexpr bool isNamed() {
    std::string_view signature = __PRETTY_FUNCTION__;
    std::size_t at = signature.find("V = ");
    return at != std::string_view::npos && signature[at + 4] != '(';
}
template <class E, int... I>
constexpr std::array<bool, sizeof...(I)> namedValues(std::integer_sequence<int, I...>) {
    return {isNamed<E(I - 1)>()...};
}
} // namespace detail

// An enum's named values among -1..255; values above lie outside every enum in the data.
// An enum whose named values leave gaps (0, 1, 2, 4) is a set of flags: any union of them.
template <class E> bool isEnumValue(std::int64_t value) {
    static constexpr auto named = detail::namedValues<E>(std::make_integer_sequence<int, 257>());
    auto isNamedValue = [](std::int64_t v) { return v >= -1 && v <= 255 && named[std::size_t(v + 1)]; };
    if (isNamedValue(value)) return true;
    int first = -1, last = -1, count = 0;
    std::int64_t all = 0;
    for (int i = 0; i < 257; ++i) {
        if (!named[std::size_t(i)]) continue;
        if (first < 0) first = i;
        last = i;
        ++count;
        if (i > 0) all |= i - 1;
    }
    bool flags = count < last - first + 1;
    return flags && value > 0 && (value & ~all) == 0;
}

template <class E> struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(const Json& v, E& out, LoadContext& c) {
        if (!v.is_number_integer()) c.fail("expected an enum value as a whole number");
        bool valid = v.is_number_unsigned() ? v.get<std::uint64_t>() <= 255 && isEnumValue<E>(v.get<int>())
                                            : isEnumValue<E>(v.get<std::int64_t>());
        if (!valid) c.fail(fmt::format("{} is not one of the values of this field", v.dump()));
        out = E(v.get<int>());
    }
};

template <> struct Codec<std::string> {
    static void read(const Json& v, std::string& out, LoadContext& c) {
        if (!v.is_string()) c.fail("expected a string");
        out = v.get<std::string>();
    }
};

void readFloats(const Json& v, float* out, std::size_t count, LoadContext& c);

template <> struct Codec<Vector2> {
    static void read(const Json& v, Vector2& out, LoadContext& c) { readFloats(v, &out.x, 2, c); }
};
template <> struct Codec<Vector3> {
    static void read(const Json& v, Vector3& out, LoadContext& c) { readFloats(v, &out.x, 3, c); }
};
template <> struct Codec<Vector4> {
    static void read(const Json& v, Vector4& out, LoadContext& c) { readFloats(v, &out.x, 4, c); }
};
// A rotation is written as Euler degrees [x, y, z].
template <> struct Codec<Quaternion> {
    static void read(const Json& v, Quaternion& out, LoadContext& c) {
        Vector3 e;
        readFloats(v, &e.x, 3, c);
        out = math::euler(e);
    }
};
// A colour is [r, g, b] or [r, g, b, a] in 0..1.
template <> struct Codec<Color> { static void read(const Json& v, Color& out, LoadContext& c); };

template <class V> struct Codec<std::vector<V>> {
    static void read(const Json& v, std::vector<V>& out, LoadContext& c) {
        if (!v.is_array()) c.fail("expected a list");
        out.clear();
        out.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            Codec<V>::read(v[i], out[i], c);
    }
};

} // namespace engine
