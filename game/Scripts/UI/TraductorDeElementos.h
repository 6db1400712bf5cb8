#pragma once
// The game's item vocabulary: the display name of an element by its class, in Spanish or in
// English, and the one hint the HUD adds under a name. English only while the language
// manager exists and speaks "en"; the language is read on every call, so a change shows on
// the next frame.
#include <optional>
#include <string>

class Elemento;

class TraductorDeElementos {
public:
    // The first row of the table that the element's class is, or derives from, names it;
    // "" for none and for every class the table leaves unnamed.
    static std::string ObtenerNombre(const Elemento* e);
    // The hint under the name: only the water heater, while it is on, has one.
    static std::optional<std::string> ObtenerDescripcion(const Elemento* e);
};
