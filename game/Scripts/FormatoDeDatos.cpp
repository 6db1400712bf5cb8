/*
 * Turns a CentroDeDatos::Datos into a tagged binary stream and back. Escritor and Lector go
 * through the same four stages in the same order: header, class record, member values, then the
 * referenced arrays up to the end mark. Single values and the string are written inline, while an
 * array is only referred to by an id that its later record repeats. The first failure in Reader
 * sticks, so the stages can read on without testing each value, and Deserializar stops after the
 * stage that failed. Images are stored as a number of empty slots, without their content.
 */
#include "Scripts/FormatoDeDatos.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <vector>

using Datos = CentroDeDatos::Datos;

namespace {

// The record types, member kinds and primitive types of the format that this record uses.
enum RecordType : std::uint8_t {
    // Each value is the byte that opens a record of that kind in the stream, so changing one
    // breaks existing files.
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
// In the class record kPrimitive and kPrimitiveArray need a further PrimitiveType byte, kClass a
// type name and a library id, and kString nothing more.
enum BinaryType : std::uint8_t { kPrimitive = 0, kString = 1, kClass = 4, kPrimitiveArray = 7 };
enum PrimitiveType : std::uint8_t { kInt32 = 8, kSingle = 11 };
constexpr std::uint8_t kSingleDimension = 0;

// What this build writes; the reader accepts any names and ids.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kGameLibraryId = 2;
constexpr std::int32_t kEngineLibraryId = 3;
// Ids 1 to 3 are taken by the root object and the two libraries, so values count up from 4.
constexpr std::int32_t kFirstValueId = 4;
constexpr const char* kGameLibrary = "sextahora-game";
constexpr const char* kEngineLibrary = "sextahora-engine";
constexpr const char* kImageClass = "engine.Texture";
constexpr const char* kClassName = "CentroDeDatos+Datos";

// The record's members in declared order, which is also their order in the file.
enum Member { kDatosInt, kDatosFloat, kDatosString, kDatosArrayInt, kDatosTexture2D, kMemberCount };
// Indexed by Member: the reader turns a name's position in this table back into the enum, so both
// must keep the same order.
constexpr const char* kMemberNames[kMemberCount] = {"datosInt", "datosFloat", "datosString", "datosArrayInt",
                                                    "datosTexture2D"};

class Writer {
public:
    void byte(std::uint8_t value) { m_bytes.push_back(char(value)); }
    // Shifts pick the bytes, lowest first, so the result is the same on any host: 300 becomes 2C
    // 01 00 00, and -1 four FF bytes.
    void int32(std::int32_t value) {
        auto bits = std::uint32_t(value);
        for (int i = 0; i < 4; ++i)
            byte(std::uint8_t(bits >> (8 * i)));
    }
    void single(float value) { int32(std::bit_cast<std::int32_t>(value)); }
    // A length-prefixed string: its UTF-8 byte count in 7-bit groups, low group first.
    void text(std::string_view value) {
        auto length = std::uint32_t(value.size());
        // A length of 300 needs two groups: the low seven bits are 2C, written as AC with the
        // continuation bit, then 02. The test comes last so that an empty string still writes its
        // one zero byte.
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
            // Five groups already carry 35 bits, more than length can hold; a sixth would be
            // shifted by 35, past the width of the type, so it is refused before it is read.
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
        // Dividing the bytes left keeps the test free of overflow, and it comes before the
        // allocation. With 11 bytes left, 11 / 4 = 2, so a count of 3 is refused.
        if (count < 0 || std::size_t(count) > remaining() / 4) {
            fail("an integer array runs past the end of the file");
            return {};
        }
        std::vector<std::int32_t> values(static_cast<std::size_t>(count));
        for (std::int32_t& value : values)
            value = int32();
        return values;
    }

    // The position is where reading stands after the offending value, not before it: a wrong first
    // byte of the stream is reported at byte 1.
    void fail(const std::string& why) {
        if (ok()) m_why = fmt::format("{} at byte {}", why, m_pos);
    }

private:
    // False after an earlier failure too, even with enough bytes left, so the position stops
    // moving.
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

// The writer's stages, in the order of the stream. Values go inline in member order; the
// arrays are referenced there and written after the record.
struct Escritor {
    const Datos& datos;
    Writer w;
    // Handed out in order of use. With a string and both arrays present the ids are 4, 5 and 6;
    // without the string the arrays get 4 and 5.
    std::int32_t nextId = kFirstValueId;
    std::int32_t arrayIntId = 0;
    std::int32_t imagesId = 0;

    void cabecera() {
        w.byte(kSerializedStreamHeader);
        w.int32(kRootId);
        w.int32(-1); // header id
        w.int32(1);  // major version
        w.int32(0);  // minor version
        // Both libraries come first: the class record names the engine's for its image member.
        biblioteca(kGameLibraryId, kGameLibrary);
        biblioteca(kEngineLibraryId, kEngineLibrary);
    }
    void biblioteca(std::int32_t id, const char* name) {
        w.byte(kBinaryLibrary);
        w.int32(id);
        w.text(name);
    }

    void registroDeClase() {
        w.byte(kClassWithMembersAndTypes);
        w.int32(kRootId);
        w.text(kClassName);
        w.int32(kMemberCount);
        for (const char* name : kMemberNames)
            w.text(name);
        for (std::uint8_t type : {kPrimitive, kPrimitive, kString, kPrimitiveArray, kClass})
            w.byte(type);
        // The details the kinds above call for, in member order: the int, the float, the int
        // array's elements, then the image array's class and library. The string needs none and is
        // passed over.
        w.byte(kInt32);
        w.byte(kSingle);
        w.byte(kInt32);
        w.classTypeInfo(std::string(kImageClass) + "[]", kEngineLibraryId);
        w.int32(kGameLibraryId);
    }

    void miembros() {
        w.int32(datos.datosInt);
        w.single(datos.datosFloat);
        // An absent string is a null record, an empty one a string of length 0, so the two stay
        // apart when read back.
        if (datos.datosString) {
            w.byte(kBinaryObjectString);
            w.int32(nextId++);
            w.text(*datos.datosString);
        } else {
            w.byte(kObjectNull);
        }
        arrayIntId = referencia(datos.datosArrayInt.has_value());
        imagesId = referencia(datos.datosTexture2D.has_value());
    }
    // A reference to the next array's id, or a null record; the id, or 0.
    std::int32_t referencia(bool present) {
        if (!present) {
            w.byte(kObjectNull);
            return 0;
        }
        w.byte(kMemberReference);
        w.int32(nextId);
        return nextId++;
    }

    void registrosFinales() {
        // Tests the same optionals as miembros, so a reference written there gets its record and a
        // null gets none.
        if (datos.datosArrayInt) arrayInt(*datos.datosArrayInt);
        if (datos.datosTexture2D) imagenes(std::int32_t(datos.datosTexture2D->size()));
        w.byte(kMessageEnd);
    }
    void arrayInt(const std::vector<std::int32_t>& values) {
        w.byte(kArraySinglePrimitive);
        w.int32(arrayIntId);
        w.int32(std::int32_t(values.size()));
        w.byte(kInt32);
        for (std::int32_t value : values)
            w.int32(value);
    }
    void imagenes(std::int32_t count) {
        w.byte(kBinaryArray);
        w.int32(imagesId);
        w.byte(kSingleDimension);
        w.int32(1); // rank
        w.int32(count);
        w.byte(kClass);
        // The name of the element's class, without the [] that the member's declaration in
        // registroDeClase carries.
        w.classTypeInfo(kImageClass, kEngineLibraryId);
        // Every slot is empty; runs of empty slots are one record.
        if (count == 1) {
            w.byte(kObjectNull);
        } else if (count > 1 && count < 256) {
            // One byte holds a count up to 255, so 256 already needs the four-byte form below. A
            // count of 0 writes no slot record at all.
            w.byte(kObjectNullMultiple256);
            w.byte(std::uint8_t(count));
        } else if (count >= 256) {
            w.byte(kObjectNullMultiple);
            w.int32(count);
        }
    }
};

// The reader's stages, in the order of the stream; each returns the reason the file is not
// a record, or nothing.
struct Lector {
    // A member whose value was a reference, waiting for the record with that id.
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
        // Libraries that come before the class record are gathered here, so that the ids it names
        // can be looked up; one that follows later is still unknown then.
        for (; record == kBinaryLibrary && r.ok(); record = r.byte())
            biblioteca();
        if (record != kClassWithMembersAndTypes) r.fail("the first object is not a class record");
        if (r.int32() != rootId) r.fail("the class record is not the root");
        if (r.text() != kClassName) r.fail("the record is not a CentroDeDatos+Datos");
        // With this exact count, and unknown or repeated names refused, a record that passes
        // declares all five members once.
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
        // Values follow the file's own member order, held in decls, not that of the enum. The int
        // and the float have no record byte in front, so they are handled before one is read.
        for (const MemberDecl& d : decls) {
            if (d.member == kDatosInt) {
                datos.datosInt = r.int32();
            } else if (d.member == kDatosFloat) {
                datos.datosFloat = r.single();
            } else if (std::uint8_t value = r.byte(); value == kMemberReference) {
                pending.push_back({d.member, r.int32()});
            } else if (value == kBinaryObjectString && d.member == kDatosString) {
                // An inline string needs no claim, so its id is read and dropped.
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
        // An id shared by two members is refused here at the latest, since one record clears only
        // one entry.
        if (!pending.empty()) r.fail("a member refers to an object that is not there");
        if (!r.atEnd()) r.fail("bytes after the end of the message");
        return r.why();
    }

    void reclamar(std::int32_t id, Member member) {
        // The member has to match as well as the id, so an integer array cannot fill the image
        // member. Erasing the entry makes a second record with the same id fail.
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
        // Bounded before any slot is read: a single null run of five bytes can claim a huge count,
        // so the bytes left say nothing about the length.
        if (n < 0 || n > FormatoDeDatos::kMaxImages) return r.fail("an image array length is out of range");
        r.text();
        bibliotecaConocida(r.int32());
        // Only empty slots can be read: nothing in a file may name a thing to create.
        for (std::int32_t filled = 0; filled < n && r.ok();) {
            std::uint8_t slot = r.byte();
            std::int32_t run = slot == kObjectNull              ? 1
                               : slot == kObjectNullMultiple256 ? std::int32_t(r.byte())
                               : slot == kObjectNullMultiple    ? r.int32()
                                                                : 0;
            // A run of at least 1 keeps the loop moving, and any other record counts as 0 and
            // fails. With n = 300, one run of 300 fills the array and ends the loop, while 301 is
            // refused.
            if (run <= 0 || run > n - filled) r.fail("an image slot that is not empty");
            filled += run;
        }
        // A length of 0 gives an empty array here, while a null member leaves the optional unset.
        if (r.ok()) datos.datosTexture2D.emplace(std::size_t(n));
    }
};

} // namespace

std::string FormatoDeDatos::Serializar(const Datos& datos) {
    Escritor escritor{datos, {}};
    escritor.cabecera();
    escritor.registroDeClase();
    escritor.miembros();
    escritor.registrosFinales();
    return escritor.w.take();
}

std::optional<Datos> FormatoDeDatos::Deserializar(std::string_view bytes, std::string& why) {
    Lector lector{Reader(bytes)};
    // The order is fixed: a stage starts at the byte where the previous one stopped and uses what
    // was gathered before it, such as rootId, decls and pending.
    for (auto etapa :
         {&Lector::cabecera, &Lector::registroDeClase, &Lector::miembros, &Lector::registrosFinales}) {
        why = (lector.*etapa)();
        if (!why.empty()) return std::nullopt;
    }
    // Reached only when all four stages pass, so a half-read record is not handed out.
    return std::move(lector.datos);
}
