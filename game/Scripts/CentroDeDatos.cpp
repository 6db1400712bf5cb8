#include "Scripts/CentroDeDatos.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

struct CentroDeDatos::Datos {
    std::int32_t datosInt = 0;
    float datosFloat = 0.0f;
    std::optional<std::string> datosString;
    ArrayInt datosArrayInt;
    ArrayTexture2D datosTexture2D;
};

namespace {

// The record types, member kinds and primitive types of the format that this record uses.
enum RecordType : std::uint8_t {
    kSerializedStreamHeader = 0x00,
    kClassWithMembersAndTypes = 0x05,
    kBinaryObjectString = 0x06,
    kBinaryArray = 0x07,
    kMemberReference = 0x09,
    kObjectNull = 0x0A,
    kMessageEnd = 0x0B,
    kBinaryLibrary = 0x0C,
    kObjectNullMultiple256 = 0x0D,
    kObjectNullMultiple = 0x0E,
    kArraySinglePrimitive = 0x0F,
};
enum BinaryType : std::uint8_t { kPrimitive = 0, kString = 1, kClass = 4, kPrimitiveArray = 7 };
enum PrimitiveType : std::uint8_t { kInt32 = 8, kSingle = 11 };
constexpr std::uint8_t kSingleDimension = 0;

// What this build writes; the reader accepts any names and ids.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kGameLibraryId = 2;
constexpr std::int32_t kEngineLibraryId = 3;
constexpr std::int32_t kFirstValueId = 4;
constexpr const char* kGameLibrary = "sextahora-game";
constexpr const char* kEngineLibrary = "sextahora-engine";
constexpr const char* kImageClass = "engine.Texture";
constexpr const char* kClassName = "CentroDeDatos+Datos";

// The record's members in declared order, which is also their order in the file.
enum Member { kDatosInt, kDatosFloat, kDatosString, kDatosArrayInt, kDatosTexture2D, kMemberCount };
constexpr const char* kMemberNames[kMemberCount] = {"datosInt", "datosFloat", "datosString", "datosArrayInt",
                                                    "datosTexture2D"};

// The store keeps small values; anything larger is refused both ways, so a hostile file
// cannot make the reader allocate without bound.
constexpr std::size_t kMaxFileSize = 4u << 20;
constexpr std::int32_t kMaxImages = 1024;

enum class Tipo { Int, Float, String, ArrayInt, Texture2D, Ninguno };

Tipo tipoDe(const std::string& tipo) {
    if (tipo == "Int") return Tipo::Int;
    if (tipo == "Float") return Tipo::Float;
    if (tipo == "String") return Tipo::String;
    if (tipo == "ArrayInt") return Tipo::ArrayInt;
    if (tipo == "Texture2D") return Tipo::Texture2D;
    return Tipo::Ninguno;
}

// A plain name never leaves the folder, whatever the platform's path rules; any other key
// is refused with a log line saying what came of it.
bool esClaveValida(const std::string& key, const char* consequence) {
    bool plain = !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
    if (!plain) {
        engine::Log::error(fmt::format(
            "CentroDeDatos: '{}' is not a plain name (letters, digits, '_' and '-'); {}", key, consequence));
    }
    return plain;
}

fs::path archivoDe(const std::string& key) {
    return fs::path(CentroDeDatos::rutaArchivo()) / (key + ".dat");
}

void aplicarArchivoFaltante() {
    CentroDeDatos::datosInt = 0;
    CentroDeDatos::datosFloat = 0.0f;
    CentroDeDatos::datosString = "";
    CentroDeDatos::datosArrayInt.reset();
}

class Writer {
public:
    void byte(std::uint8_t value) { m_bytes.push_back(char(value)); }
    void int32(std::int32_t value) {
        auto bits = std::uint32_t(value);
        for (int i = 0; i < 4; ++i)
            byte(std::uint8_t(bits >> (8 * i)));
    }
    void single(float value) { int32(std::bit_cast<std::int32_t>(value)); }
    // A length-prefixed string: its UTF-8 byte count in 7-bit groups, low group first.
    void text(std::string_view value) {
        auto length = std::uint32_t(value.size());
        do {
            std::uint8_t group = length & 0x7F;
            length >>= 7;
            byte(length ? group | 0x80 : group);
        } while (length);
        m_bytes.append(value);
    }
    void classTypeInfo(std::string_view typeName, std::int32_t libraryId) {
        text(typeName);
        int32(libraryId);
    }
    std::string take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

struct Damaged {
    std::string why;
};

// Reads the stream front to back; every read is bounds-checked and throws Damaged.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_pos == m_bytes.size(); }
    std::size_t remaining() const { return m_bytes.size() - m_pos; }

    std::uint8_t byte() {
        need(1);
        return std::uint8_t(m_bytes[m_pos++]);
    }
    std::int32_t int32() {
        need(4);
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= std::uint32_t(std::uint8_t(m_bytes[m_pos++])) << (8 * i);
        return std::int32_t(bits);
    }
    float single() { return std::bit_cast<float>(int32()); }
    std::string text() {
        std::uint32_t length = 0;
        for (int group = 0;; ++group) {
            if (group == 5) fail("a string length runs past five bytes");
            std::uint8_t b = byte();
            length |= std::uint32_t(b & 0x7F) << (7 * group);
            if (!(b & 0x80)) break;
        }
        if (length > remaining()) fail("a string runs past the end of the file");
        std::string value(m_bytes.substr(m_pos, length));
        m_pos += length;
        return value;
    }
    std::vector<std::int32_t> int32s(std::int32_t count) {
        if (count < 0 || std::size_t(count) > remaining() / 4)
            fail("an integer array runs past the end of the file");
        std::vector<std::int32_t> values(static_cast<std::size_t>(count));
        for (std::int32_t& value : values)
            value = int32();
        return values;
    }

    [[noreturn]] void fail(std::string why) const { throw Damaged{fmt::format("{} at byte {}", why, m_pos)}; }

private:
    void need(std::size_t n) const {
        if (remaining() < n) throw Damaged{"the file ends in the middle of a record"};
    }

    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

// One member of the record as the file declares it.
struct MemberDecl {
    Member member;
    std::uint8_t binaryType;
};

BinaryType expectedType(Member member) {
    switch (member) {
    case kDatosInt:
    case kDatosFloat:
        return kPrimitive;
    case kDatosString:
        return kString;
    case kDatosArrayInt:
        return kPrimitiveArray;
    default:
        return kClass;
    }
}

PrimitiveType expectedPrimitive(Member member) {
    return member == kDatosFloat ? kSingle : kInt32;
}

} // namespace

std::string CentroDeDatos::rutaArchivo() {
    return engine::Application::persistentDataPath();
}

void CentroDeDatos::GuardarInt(const std::string& key, std::int32_t valor) {
    datosInt = valor;
    GuardarDatos("Int", key);
}

std::int32_t CentroDeDatos::CargarInt(const std::string& key) {
    CargarDatos("Int", key);
    return datosInt;
}

void CentroDeDatos::GuardarFloat(const std::string& key, float valor) {
    datosFloat = valor;
    GuardarDatos("Float", key);
}

float CentroDeDatos::CargarFloat(const std::string& key) {
    CargarDatos("Float", key);
    return datosFloat;
}

void CentroDeDatos::GuardarString(const std::string& key, std::optional<std::string> valor) {
    datosString = std::move(valor);
    GuardarDatos("String", key);
}

std::optional<std::string> CentroDeDatos::CargarString(const std::string& key) {
    CargarDatos("String", key);
    return datosString;
}

void CentroDeDatos::GuardarArrayInt(const std::string& key, ArrayInt valor) {
    datosArrayInt = std::move(valor);
    GuardarDatos("ArrayInt", key);
}

CentroDeDatos::ArrayInt CentroDeDatos::CargarArrayInt(const std::string& key) {
    CargarDatos("ArrayInt", key);
    return datosArrayInt;
}

void CentroDeDatos::GuardarTexture2D(const std::string& key, ArrayTexture2D valor) {
    datosTexture2D = std::move(valor);
    GuardarDatos("Texture2D", key);
}

CentroDeDatos::ArrayTexture2D CentroDeDatos::CargarTexture2D(const std::string& key) {
    CargarDatos("Texture2D", key);
    return datosTexture2D;
}

void CentroDeDatos::GuardarDatos(const std::string& tipo, const std::string& key) {
    if (!esClaveValida(key, "nothing was saved")) return;
    fs::path file = archivoDe(key);
    Datos datos;
    switch (tipoDe(tipo)) {
    case Tipo::Int:
        datos.datosInt = datosInt;
        break;
    case Tipo::Float:
        datos.datosFloat = datosFloat;
        break;
    case Tipo::String:
        datos.datosString = datosString;
        break;
    case Tipo::ArrayInt:
        datos.datosArrayInt = datosArrayInt;
        break;
    case Tipo::Texture2D:
        datos.datosTexture2D = datosTexture2D;
        break;
    case Tipo::Ninguno:
        break;
    }
    if (const ArrayTexture2D& images = datos.datosTexture2D) {
        bool empty = std::all_of(images->begin(), images->end(), [](auto& image) { return !image; });
        if (!empty || std::int32_t(images->size()) > kMaxImages) {
            engine::Log::error(
                fmt::format("{}: a save file holds at most {} empty image slots; the file was left "
                            "as it was",
                            file.string(), kMaxImages));
            return;
        }
    }
    std::string bytes = Serializar(datos);
    if (bytes.size() > kMaxFileSize) {
        engine::Log::error(fmt::format(
            "{}: the value is too large for a save file; the file was left as it was", file.string()));
        return;
    }
    // Written beside the old file and renamed over it, so a failed save keeps the old value.
    engine::writeFileAtomically(file, bytes);
}

void CentroDeDatos::CargarDatos(const std::string& tipo, const std::string& key) {
    std::optional<Datos> datos = Leer(key);
    if (!datos) {
        aplicarArchivoFaltante();
        return;
    }
    switch (tipoDe(tipo)) {
    case Tipo::Int:
        datosInt = datos->datosInt;
        break;
    case Tipo::Float:
        datosFloat = datos->datosFloat;
        break;
    case Tipo::String:
        datosString = datos->datosString;
        break;
    case Tipo::ArrayInt:
        datosArrayInt = datos->datosArrayInt;
        break;
    case Tipo::Texture2D:
        datosTexture2D = datos->datosTexture2D;
        break;
    case Tipo::Ninguno:
        break;
    }
}

std::optional<CentroDeDatos::Datos> CentroDeDatos::Leer(const std::string& key) {
    if (!esClaveValida(key, "read as missing")) return std::nullopt;
    fs::path file = archivoDe(key);
    std::error_code error;
    bool present = fs::exists(file, error);
    if (!present && !error) return std::nullopt;
    std::string why;
    std::optional<Datos> datos;
    if (error) {
        why = "it could not be read";
    } else if (!fs::is_regular_file(file, error)) {
        why = "not a file";
    } else if (std::uintmax_t size = fs::file_size(file, error); error || size > kMaxFileSize) {
        why = error ? "it could not be read" : "too large";
    } else {
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            if (in) bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        if (bytes.size() == size)
            datos = Deserializar(bytes, why);
        else
            why = "it could not be read";
    }
    if (!datos)
        engine::Log::error(
            fmt::format("{}: not a readable save record ({}); read as missing", file.string(), why));
    return datos;
}

std::string CentroDeDatos::Serializar(const Datos& datos) {
    Writer w;
    w.byte(kSerializedStreamHeader);
    w.int32(kRootId);
    w.int32(-1); // header id
    w.int32(1);  // major version
    w.int32(0);  // minor version
    // Both libraries come first: the class record names the engine's for its image member.
    w.byte(kBinaryLibrary);
    w.int32(kGameLibraryId);
    w.text(kGameLibrary);
    w.byte(kBinaryLibrary);
    w.int32(kEngineLibraryId);
    w.text(kEngineLibrary);

    w.byte(kClassWithMembersAndTypes);
    w.int32(kRootId);
    w.text(kClassName);
    w.int32(kMemberCount);
    for (const char* name : kMemberNames)
        w.text(name);
    for (std::uint8_t type : {kPrimitive, kPrimitive, kString, kPrimitiveArray, kClass})
        w.byte(type);
    w.byte(kInt32);
    w.byte(kSingle);
    w.byte(kInt32);
    w.classTypeInfo(std::string(kImageClass) + "[]", kEngineLibraryId);
    w.int32(kGameLibraryId);

    // Values inline in member order; arrays are referenced here and written after the record.
    std::int32_t nextId = kFirstValueId;
    w.int32(datos.datosInt);
    w.single(datos.datosFloat);
    if (datos.datosString) {
        w.byte(kBinaryObjectString);
        w.int32(nextId++);
        w.text(*datos.datosString);
    } else {
        w.byte(kObjectNull);
    }
    auto reference = [&](bool present) {
        if (!present) {
            w.byte(kObjectNull);
            return 0;
        }
        w.byte(kMemberReference);
        w.int32(nextId);
        return nextId++;
    };
    std::int32_t arrayIntId = reference(datos.datosArrayInt.has_value());
    std::int32_t imagesId = reference(datos.datosTexture2D.has_value());

    if (datos.datosArrayInt) {
        w.byte(kArraySinglePrimitive);
        w.int32(arrayIntId);
        w.int32(std::int32_t(datos.datosArrayInt->size()));
        w.byte(kInt32);
        for (std::int32_t value : *datos.datosArrayInt)
            w.int32(value);
    }
    if (datos.datosTexture2D) {
        auto count = std::int32_t(datos.datosTexture2D->size());
        w.byte(kBinaryArray);
        w.int32(imagesId);
        w.byte(kSingleDimension);
        w.int32(1); // rank
        w.int32(count);
        w.byte(kClass);
        w.classTypeInfo(kImageClass, kEngineLibraryId);
        // Every slot is empty (the store refuses others); runs of empty slots are one record.
        if (count == 1) {
            w.byte(kObjectNull);
        } else if (count > 1 && count < 256) {
            w.byte(kObjectNullMultiple256);
            w.byte(std::uint8_t(count));
        } else if (count >= 256) {
            w.byte(kObjectNullMultiple);
            w.int32(count);
        }
    }
    w.byte(kMessageEnd);
    return w.take();
}

std::optional<CentroDeDatos::Datos> CentroDeDatos::Deserializar(std::string_view bytes, std::string& why) {
    Reader r(bytes);
    std::vector<std::int32_t> libraries;
    auto readLibrary = [&] {
        std::int32_t id = r.int32();
        r.text(); // any name: earlier builds wrote their own
        if (std::find(libraries.begin(), libraries.end(), id) != libraries.end())
            r.fail("a library id is used twice");
        libraries.push_back(id);
    };
    auto knownLibrary = [&](std::int32_t id) {
        if (std::find(libraries.begin(), libraries.end(), id) == libraries.end())
            r.fail("an unknown library is named");
    };
    try {
        if (r.byte() != kSerializedStreamHeader) r.fail("no stream header");
        std::int32_t rootId = r.int32();
        r.int32(); // header id
        std::int32_t major = r.int32(), minor = r.int32();
        if (major != 1 || minor != 0) r.fail("an unknown format version");

        std::uint8_t record = r.byte();
        for (; record == kBinaryLibrary; record = r.byte())
            readLibrary();
        if (record != kClassWithMembersAndTypes) r.fail("the first object is not a class record");
        if (r.int32() != rootId) r.fail("the class record is not the root");
        if (r.text() != kClassName) r.fail("the record is not a CentroDeDatos+Datos");
        if (r.int32() != kMemberCount) r.fail("the record has another member count");

        // Members are matched by name, each exactly once.
        std::vector<MemberDecl> decls;
        for (int i = 0; i < kMemberCount; ++i) {
            std::string name = r.text();
            auto found = std::find(std::begin(kMemberNames), std::end(kMemberNames), name);
            if (found == std::end(kMemberNames)) r.fail("an unknown member");
            auto member = Member(found - std::begin(kMemberNames));
            for (const MemberDecl& d : decls) {
                if (d.member == member) r.fail("a member is named twice");
            }
            decls.push_back({member, 0});
        }
        for (MemberDecl& d : decls)
            d.binaryType = r.byte();
        for (const MemberDecl& d : decls) {
            if (d.binaryType != expectedType(d.member))
                r.fail(fmt::format("member {} has another type", kMemberNames[d.member]));
            if (d.binaryType == kPrimitive || d.binaryType == kPrimitiveArray) {
                if (r.byte() != expectedPrimitive(d.member)) {
                    r.fail(fmt::format("member {} has another primitive type", kMemberNames[d.member]));
                }
            } else if (d.binaryType == kClass) {
                r.text(); // the image class's name, whatever the engine's build called it
                knownLibrary(r.int32());
            }
        }
        knownLibrary(r.int32());

        Datos datos;
        struct Pending {
            Member member;
            std::int32_t id;
        };
        std::vector<Pending> pending;
        for (const MemberDecl& d : decls) {
            if (d.member == kDatosInt) {
                datos.datosInt = r.int32();
                continue;
            }
            if (d.member == kDatosFloat) {
                datos.datosFloat = r.single();
                continue;
            }
            std::uint8_t value = r.byte();
            if (value == kObjectNull) continue;
            if (value == kMemberReference) {
                pending.push_back({d.member, r.int32()});
            } else if (value == kBinaryObjectString && d.member == kDatosString) {
                r.int32(); // object id
                datos.datosString = r.text();
            } else {
                r.fail(fmt::format("member {} holds an unexpected record", kMemberNames[d.member]));
            }
        }

        // The referenced arrays and strings follow, each claimed by exactly one member.
        auto claim = [&](std::int32_t id, Member member) {
            auto it =
                std::find_if(pending.begin(), pending.end(), [id](const Pending& p) { return p.id == id; });
            if (it == pending.end() || it->member != member) r.fail("an object no member refers to");
            pending.erase(it);
        };
        for (record = r.byte(); record != kMessageEnd; record = r.byte()) {
            if (record == kBinaryLibrary) {
                readLibrary();
            } else if (record == kBinaryObjectString) {
                claim(r.int32(), kDatosString);
                datos.datosString = r.text();
            } else if (record == kArraySinglePrimitive) {
                claim(r.int32(), kDatosArrayInt);
                std::int32_t n = r.int32();
                if (r.byte() != kInt32) r.fail("the integer array holds another type");
                datos.datosArrayInt = r.int32s(n);
            } else if (record == kBinaryArray) {
                // The general array record: an earlier build may have written either array this way.
                std::int32_t id = r.int32();
                if (r.byte() != kSingleDimension || r.int32() != 1) r.fail("an array of another shape");
                std::int32_t n = r.int32();
                std::uint8_t elements = r.byte();
                if (elements == kPrimitive) {
                    claim(id, kDatosArrayInt);
                    if (r.byte() != kInt32) r.fail("the integer array holds another type");
                    datos.datosArrayInt = r.int32s(n);
                    continue;
                }
                if (elements != kClass) r.fail("an array of another element type");
                claim(id, kDatosTexture2D);
                if (n < 0 || n > kMaxImages) r.fail("an image array length is out of range");
                r.text();
                knownLibrary(r.int32());
                // Only empty slots can be read: nothing in a file may name a thing to create.
                for (std::int32_t filled = 0; filled < n;) {
                    std::uint8_t slot = r.byte();
                    std::int32_t run = slot == kObjectNull              ? 1
                                       : slot == kObjectNullMultiple256 ? std::int32_t(r.byte())
                                       : slot == kObjectNullMultiple    ? r.int32()
                                                                        : 0;
                    if (run <= 0 || run > n - filled) r.fail("an image slot that is not empty");
                    filled += run;
                }
                datos.datosTexture2D.emplace(std::size_t(n));
            } else {
                r.fail(fmt::format("an unexpected record type {}", record));
            }
        }
        if (!pending.empty()) r.fail("a member refers to an object that is not there");
        if (!r.atEnd()) r.fail("bytes after the end of the message");
        return datos;
    } catch (const Damaged& damaged) {
        why = damaged.why;
        return std::nullopt;
    }
}
