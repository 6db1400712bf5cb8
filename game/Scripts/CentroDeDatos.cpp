/*
 * Stores and fetches single values by way of the shared static fields. A save puts the value in
 * its kind's field and GuardarDatos copies it into a new record; a load runs the other way, from
 * the record to the field and then to the caller. LeerArchivo turns a file into one of four
 * outcomes, which Leer uses for loads and PuedeReemplazarse uses before a write. Writes are only
 * queued, so LeerArchivo looks at the pending ones before the disk.
 */
#include "Scripts/CentroDeDatos.h"

#include "Scripts/FormatoDeDatos.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Files.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

enum class Tipo { Int, Float, String, ArrayInt, Texture2D, Ninguno };

// The match is exact and case-sensitive: "int" gives Ninguno, like any unknown text.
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
    // The explicit test for an empty key is needed because all_of is true over nothing. Fixed
    // ASCII ranges give the same answer in every locale: "ronda_2" passes, while "a/b" and "a.b"
    // do not.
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

// Resets four kinds at once, whichever was asked for, so a CargarInt that finds no file also
// clears the last float, string and integer array held in the shared fields.
void aplicarArchivoFaltante() {
    CentroDeDatos::datosInt = 0;
    CentroDeDatos::datosFloat = 0.0f;
    CentroDeDatos::datosString = "";
    CentroDeDatos::datosArrayInt.reset();
}

} // namespace

std::string CentroDeDatos::rutaArchivo() {
    return engine::Application::persistentDataPath();
}

void CentroDeDatos::GuardarInt(const std::string& key, std::int32_t valor) {
    // The shared field changes even if GuardarDatos then refuses the save.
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
    // A new record for each save keeps values of other kinds, still sitting in the shared fields,
    // out of this file.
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
        // An absent array skips this check and one with no slots counts as empty. A single real
        // image among empty slots refuses the whole save.
        bool empty = std::all_of(images->begin(), images->end(), [](auto& image) { return !image; });
        if (!empty || std::int32_t(images->size()) > FormatoDeDatos::kMaxImages) {
            engine::Log::error(
                fmt::format("{}: a save file holds at most {} empty image slots; the file was left "
                            "as it was",
                            file.string(), FormatoDeDatos::kMaxImages));
            return;
        }
    }
    std::string bytes = FormatoDeDatos::Serializar(datos);
    // Measured on the finished bytes, against the same limit that LeerArchivo gives to readFile.
    if (bytes.size() > FormatoDeDatos::kMaxFileSize) {
        engine::Log::error(fmt::format(
            "{}: the value is too large for a save file; the file was left as it was", file.string()));
        return;
    }
    // Asked last because it may read the old file and copy it: a value refused above causes no
    // disk work.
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
    // Only the field of the requested kind changes. A key saved by GuardarInt and loaded by
    // CargarFloat gives 0, since the record's float member was never filled.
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

// Ilegible and Danado are kept apart because a save treats them differently: the first blocks the
// write, the second allows it once a copy has been made.
enum class CentroDeDatos::Lectura : int { Falta, Ilegible, Danado, Bien };

// A save still on its way to the disk is what the file holds.
CentroDeDatos::Lectura CentroDeDatos::LeerArchivo(const fs::path& file, std::optional<Datos>& datos,
                                                  std::string& why) {
    std::optional<std::string> pending = engine::Runtime::current().files().pending(file);
    // Pending bytes are wrapped as a successful read, so they go through the same parsing as bytes
    // from the disk, and a load right after a save gets the new value.
    engine::FileRead read = pending ? engine::FileRead{engine::FileRead::Read, std::move(*pending), {}}
                                    : engine::readFile(file, FormatoDeDatos::kMaxFileSize);
    switch (read.kind) {
    case engine::FileRead::Missing:
        return Lectura::Falta;
    case engine::FileRead::Unreadable:
        // The comma operator fills why before the outcome is returned. A missing file leaves why
        // untouched.
        return why = read.why, Lectura::Ilegible;
    case engine::FileRead::TooLarge:
        return why = "too large", Lectura::Danado;
    case engine::FileRead::Read:
        break;
    }
    // Reaching here means there are bytes to parse, so datos holds a record only when the outcome
    // is Bien.
    datos = FormatoDeDatos::Deserializar(read.bytes, why);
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
    // A key that was never saved is an ordinary case, so a missing file gives no log line.
    case Lectura::Falta:
    case Lectura::Bien:
        break;
    }
    return datos;
}

// Reads and parses the current content in full before each replacement. A missing file passes, as
// there is nothing to lose.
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
        // The += extends the file name itself, where / would add a folder level: "ronda.dat"
        // becomes "ronda.dat.damaged".
        copy += ".damaged";
        std::error_code error;
        // With an error_code the copy reports failure instead of throwing. An earlier copy is
        // overwritten, so one damaged copy is kept per key.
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
