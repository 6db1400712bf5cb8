#pragma once
// Small values kept in files of their own, one per key, in the persistent data folder:
// <folder>/<key>.dat holds one record in the [MS-NRBF] binary serialization format,
// with room for a value of each of five kinds; only the member of the saved kind is filled.
// Every save writes its key's file: the record goes to the runtime's FileWriter, which puts it
// on the disk atomically, off the main thread, within its delay; a load reads a save still on
// its way.
//
// Every operation goes through the five shared static fields, and each load leaves its
// result there. A missing file reads as 0, 0.0, "" and no integer array (the image array
// keeps its last value); so does a damaged or foreign file, with one log line. A file that
// exists but cannot be read is never overwritten; a damaged one is copied to
// "<key>.dat.damaged" before a save replaces it. A key must
// be a plain name (letters, digits, '_' and '-'); any other is refused with a log line.
#include "engine/render/Texture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CentroDeDatos {
public:
    using ArrayInt = std::optional<std::vector<std::int32_t>>;
    // Only empty slots can be stored: the format has no encoding for an image's contents.
    using ArrayTexture2D = std::optional<std::vector<std::shared_ptr<engine::Texture>>>;

    // One file's record: a member for each kind, only the saved kind's filled.
    struct Datos {
        std::int32_t datosInt = 0;
        float datosFloat = 0.0f;
        std::optional<std::string> datosString;
        ArrayInt datosArrayInt;
        ArrayTexture2D datosTexture2D;
    };

    static inline std::int32_t datosInt = 0;
    static inline float datosFloat = 0.0f;
    static inline std::optional<std::string> datosString;
    static inline ArrayInt datosArrayInt;
    static inline ArrayTexture2D datosTexture2D;

    // The persistent data folder of the running game.
    static std::string rutaArchivo();

    static void GuardarInt(const std::string& key, std::int32_t valor);
    static std::int32_t CargarInt(const std::string& key);
    static void GuardarFloat(const std::string& key, float valor);
    static float CargarFloat(const std::string& key);
    static void GuardarString(const std::string& key, std::optional<std::string> valor);
    static std::optional<std::string> CargarString(const std::string& key);
    static void GuardarArrayInt(const std::string& key, ArrayInt valor);
    static ArrayInt CargarArrayInt(const std::string& key);
    static void GuardarTexture2D(const std::string& key, ArrayTexture2D valor);
    static ArrayTexture2D CargarTexture2D(const std::string& key);

    // tipo is "Int", "Float", "String", "ArrayInt" or "Texture2D"; any other text saves an
    // empty record and loads nothing.
    static void GuardarDatos(const std::string& tipo, const std::string& key);
    static void CargarDatos(const std::string& tipo, const std::string& key);

private:
    enum class Lectura : int; // what a file holds: nothing, no readable bytes, a damaged or a good record
    static Lectura LeerArchivo(const std::filesystem::path& file, std::optional<Datos>& datos,
                               std::string& why);
    // The record of key; none for a missing file, and for a refused key, an unreadable or a
    // damaged file, which are logged.
    static std::optional<Datos> Leer(const std::string& key);
    // Before a save: an unreadable file is never overwritten (false, logged); a damaged one
    // is first copied to "<key>.dat.damaged".
    static bool PuedeReemplazarse(const std::filesystem::path& file);
};
