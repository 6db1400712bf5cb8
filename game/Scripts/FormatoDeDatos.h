#pragma once
// The record of one save file of CentroDeDatos, in the [MS-NRBF] binary serialization format:
// the stream header, the game's and the engine's library records, the class record
// "CentroDeDatos+Datos" with its five members, the values inline, then the arrays they refer to.
// The reader takes what earlier builds wrote (any library names and ids, either array record)
// and never creates anything a file names.
#include "Scripts/CentroDeDatos.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class FormatoDeDatos {
public:
    // The store keeps small values; anything larger is refused both ways, so a hostile file
    // cannot make the reader allocate without bound.
    static constexpr std::size_t kMaxFileSize = 4u << 20;
    static constexpr std::int32_t kMaxImages = 1024;

    // The record's bytes; every image slot must be empty (the store refuses others).
    static std::string Serializar(const CentroDeDatos::Datos& datos);
    // The record, or none with the reason in why.
    static std::optional<CentroDeDatos::Datos> Deserializar(std::string_view bytes, std::string& why);
};
