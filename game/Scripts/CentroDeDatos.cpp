#include "Scripts/CentroDeDatos.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Files.h"

#include <algorithm>
#include <bit>
#include <filesystem>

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

// Reads the stream front to back; every read is bounds-checked. After the first failure
// every read gives zeros and the reason of that first failure is kept.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    bool ok() const { return m_why.empty(); }
    const std::string& why() const { return m_why; }
    bool atEnd() const { return m_pos == m_bytes.size(); }
    std::size_t remaining() const { return m_bytes.size() - m_pos; }

    std::uint8_t byte() { return need(1) ? std::uint8_t(m_bytes[m_pos++]) : 0; }
    std::int32_t int32() {
        if (!need(4)) return 0;
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= std::uint32_t(std::uint8_t(m_bytes[m_pos++])) << (8 * i);
        return std::int32_t(bits);
    }
    float single() { return std::bit_cast<float>(int32()); }
    std::string text() {
        std::uint32_t length = 0;
        for (int group = 0; ok(); ++group) {
            if (group == 5) return fail("a string length runs past five bytes"), std::string();
            std::uint8_t b = byte();
            length |= std::uint32_t(b & 0x7F) << (7 * group);
            if (!(b & 0x80)) break;
        }
        if (!ok()) return {};
        if (length > remaining()) return fail("a string runs past the end of the file"), std::string();
        std::string value(m_bytes.substr(m_pos, length));
        m_pos += length;
        return value;
    }
    std::vector<std::int32_t> int32s(std::int32_t count) {
        if (count < 0 || std::size_t(count) > remaining() / 4) {
            fail("an integer array runs past the end of the file");
            return {};
        }
        std::vector<std::int32_t> values(static_cast<std::size_t>(count));
        for (std::int32_t& value : values)
            value = int32();
        return values;
    }

    void fail(const std::string& why) {
        if (ok()) m_why = fmt::format("{} at byte {}", why, m_pos);
    }

private:
    bool need(std::size_t n) {
        if (ok() && remaining() < n) m_why = "the file ends in the middle of a record";
        return ok();
    }

    std::string_view m_bytes;
    std::size_t m_pos = 0;
    std::string m_why;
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
    if (!PuedeReemplazarse(file)) return;
    // Written soon, off the main thread, beside the old file and renamed over it, so a failed
    // save keeps the old value.
    engine::Runtime::current().files().write(file, std::move(bytes));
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

enum class CentroDeDatos::Lectura : int { Falta, Ilegible, Danado, Bien };

// A save still on its way to the disk is what the file holds.
CentroDeDatos::Lectura CentroDeDatos::LeerArchivo(const fs::path& file, std::optional<Datos>& datos,
                                                  std::string& why) {
    std::optional<std::string> pending = engine::Runtime::current().files().pending(file);
    engine::FileRead read = pending ? engine::FileRead{engine::FileRead::Read, std::move(*pending), {}}
                                    : engine::readFile(file, kMaxFileSize);
    switch (read.kind) {
    case engine::FileRead::Missing:
        return Lectura::Falta;
    case engine::FileRead::Unreadable:
        return why = read.why, Lectura::Ilegible;
    case engine::FileRead::TooLarge:
        return why = "too large", Lectura::Danado;
    case engine::FileRead::Read:
        break;
    }
    datos = Deserializar(read.bytes, why);
    return datos ? Lectura::Bien : Lectura::Danado;
}

std::optional<CentroDeDatos::Datos> CentroDeDatos::Leer(const std::string& key) {
    if (!esClaveValida(key, "read as missing")) return std::nullopt;
    fs::path file = archivoDe(key);
    std::optional<Datos> datos;
    std::string why;
    switch (LeerArchivo(file, datos, why)) {
    case Lectura::Ilegible:
        engine::Log::error(fmt::format("{}: cannot be read ({}); read as missing and never overwritten",
                                       file.string(), why));
        break;
    case Lectura::Danado:
        engine::Log::error(
            fmt::format("{}: not a readable save record ({}); read as missing", file.string(), why));
        break;
    case Lectura::Falta:
    case Lectura::Bien:
        break;
    }
    return datos;
}

bool CentroDeDatos::PuedeReemplazarse(const fs::path& file) {
    std::optional<Datos> datos;
    std::string why;
    Lectura lectura = LeerArchivo(file, datos, why);
    if (lectura == Lectura::Ilegible) {
        engine::Log::error(
            fmt::format("{}: cannot be read ({}); it was not overwritten", file.string(), why));
        return false;
    }
    if (lectura == Lectura::Danado) {
        fs::path copy = file;
        copy += ".damaged";
        std::error_code error;
        fs::copy_file(file, copy, fs::copy_options::overwrite_existing, error);
        if (error) {
            engine::Log::error(fmt::format("{}: damaged, and it could not be copied aside ({}); it was not "
                                           "overwritten",
                                           file.string(), error.message()));
            return false;
        }
        engine::Log::warning(
            fmt::format("{}: damaged ({}); a copy is kept in {}", file.string(), why, copy.string()));
    }
    return true;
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

// The reader's stages, in the order of the stream; each returns the reason the file is not
// a record, or nothing.
struct CentroDeDatos::Lector {
    struct Pending {
        Member member;
        std::int32_t id;
    };

    Reader r;
    std::int32_t rootId = 0;
    std::vector<std::int32_t> libraries;
    std::vector<MemberDecl> decls;
    std::vector<Pending> pending;
    Datos datos;

    void biblioteca() {
        std::int32_t id = r.int32();
        r.text(); // any name: earlier builds wrote their own
        if (std::find(libraries.begin(), libraries.end(), id) != libraries.end())
            r.fail("a library id is used twice");
        libraries.push_back(id);
    }
    void bibliotecaConocida(std::int32_t id) {
        if (std::find(libraries.begin(), libraries.end(), id) == libraries.end())
            r.fail("an unknown library is named");
    }

    std::string cabecera() {
        if (r.byte() != kSerializedStreamHeader) r.fail("no stream header");
        rootId = r.int32();
        r.int32(); // header id
        std::int32_t major = r.int32(), minor = r.int32();
        if (major != 1 || minor != 0) r.fail("an unknown format version");
        return r.why();
    }

    std::string registroDeClase() {
        std::uint8_t record = r.byte();
        for (; record == kBinaryLibrary && r.ok(); record = r.byte())
            biblioteca();
        if (record != kClassWithMembersAndTypes) r.fail("the first object is not a class record");
        if (r.int32() != rootId) r.fail("the class record is not the root");
        if (r.text() != kClassName) r.fail("the record is not a CentroDeDatos+Datos");
        if (r.int32() != kMemberCount) r.fail("the record has another member count");
        for (int i = 0; i < kMemberCount && r.ok(); ++i)
            nombreDeMiembro();
        for (MemberDecl& d : decls)
            d.binaryType = r.byte();
        for (const MemberDecl& d : decls)
            tipoDeMiembro(d);
        bibliotecaConocida(r.int32());
        return r.why();
    }

    // Members are matched by name, each exactly once.
    void nombreDeMiembro() {
        std::string name = r.text();
        auto found = std::find(std::begin(kMemberNames), std::end(kMemberNames), name);
        if (found == std::end(kMemberNames)) return r.fail("an unknown member");
        auto member = Member(found - std::begin(kMemberNames));
        bool twice =
            std::any_of(decls.begin(), decls.end(), [&](const MemberDecl& d) { return d.member == member; });
        if (twice) return r.fail("a member is named twice");
        decls.push_back({member, 0});
    }

    void tipoDeMiembro(const MemberDecl& d) {
        if (d.binaryType != expectedType(d.member))
            return r.fail(fmt::format("member {} has another type", kMemberNames[d.member]));
        if (d.binaryType == kPrimitive || d.binaryType == kPrimitiveArray) {
            if (r.byte() != expectedPrimitive(d.member))
                r.fail(fmt::format("member {} has another primitive type", kMemberNames[d.member]));
        } else if (d.binaryType == kClass) {
            r.text(); // the image class's name, whatever the engine's build called it
            bibliotecaConocida(r.int32());
        }
    }

    std::string miembros() {
        for (const MemberDecl& d : decls) {
            if (d.member == kDatosInt) {
                datos.datosInt = r.int32();
            } else if (d.member == kDatosFloat) {
                datos.datosFloat = r.single();
            } else if (std::uint8_t value = r.byte(); value == kMemberReference) {
                pending.push_back({d.member, r.int32()});
            } else if (value == kBinaryObjectString && d.member == kDatosString) {
                r.int32(); // object id
                datos.datosString = r.text();
            } else if (value != kObjectNull) {
                r.fail(fmt::format("member {} holds an unexpected record", kMemberNames[d.member]));
            }
        }
        return r.why();
    }

    // The referenced arrays and strings follow, each claimed by exactly one member.
    std::string registrosFinales() {
        for (std::uint8_t record = r.byte(); record != kMessageEnd && r.ok(); record = r.byte()) {
            if (record == kBinaryLibrary) {
                biblioteca();
            } else if (record == kBinaryObjectString) {
                reclamar(r.int32(), kDatosString);
                datos.datosString = r.text();
            } else if (record == kArraySinglePrimitive) {
                reclamar(r.int32(), kDatosArrayInt);
                std::int32_t n = r.int32();
                if (r.byte() != kInt32) r.fail("the integer array holds another type");
                datos.datosArrayInt = r.int32s(n);
            } else if (record == kBinaryArray) {
                arrayGeneral();
            } else {
                r.fail(fmt::format("an unexpected record type {}", record));
            }
        }
        if (!pending.empty()) r.fail("a member refers to an object that is not there");
        if (!r.atEnd()) r.fail("bytes after the end of the message");
        return r.why();
    }

    void reclamar(std::int32_t id, Member member) {
        auto it = std::find_if(pending.begin(), pending.end(), [id](const Pending& p) { return p.id == id; });
        if (it == pending.end() || it->member != member) return r.fail("an object no member refers to");
        pending.erase(it);
    }

    // The general array record: an earlier build may have written either array this way.
    void arrayGeneral() {
        std::int32_t id = r.int32();
        if (r.byte() != kSingleDimension || r.int32() != 1) return r.fail("an array of another shape");
        std::int32_t n = r.int32();
        std::uint8_t elements = r.byte();
        if (elements == kPrimitive) {
            reclamar(id, kDatosArrayInt);
            if (r.byte() != kInt32) r.fail("the integer array holds another type");
            datos.datosArrayInt = r.int32s(n);
            return;
        }
        if (elements != kClass) return r.fail("an array of another element type");
        reclamar(id, kDatosTexture2D);
        if (n < 0 || n > kMaxImages) return r.fail("an image array length is out of range");
        r.text();
        bibliotecaConocida(r.int32());
        // Only empty slots can be read: nothing in a file may name a thing to create.
        for (std::int32_t filled = 0; filled < n && r.ok();) {
            std::uint8_t slot = r.byte();
            std::int32_t run = slot == kObjectNull              ? 1
                               : slot == kObjectNullMultiple256 ? std::int32_t(r.byte())
                               : slot == kObjectNullMultiple    ? r.int32()
                                                                : 0;
            if (run <= 0 || run > n - filled) r.fail("an image slot that is not empty");
            filled += run;
        }
        if (r.ok()) datos.datosTexture2D.emplace(std::size_t(n));
    }
};

std::optional<CentroDeDatos::Datos> CentroDeDatos::Deserializar(std::string_view bytes, std::string& why) {
    Lector lector{Reader(bytes)};
    for (auto etapa :
         {&Lector::cabecera, &Lector::registroDeClase, &Lector::miembros, &Lector::registrosFinales}) {
        why = (lector.*etapa)();
        if (!why.empty()) return std::nullopt;
    }
    return std::move(lector.datos);
}
