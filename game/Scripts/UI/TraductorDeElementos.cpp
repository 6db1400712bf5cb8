/*
 * Names an element by running it through an ordered table of class tests and translating the name
 * of the first row that matches. Pulls are handled after the table, because their name depends on
 * two of their fields. The hint reuses the water heater's test from the table, so it follows the
 * same on/off state as that name. Nothing is cached: each call tests the element and reads the
 * language again.
 */
#include "Scripts/UI/TraductorDeElementos.h"

#include "EventosEspeciales/Halloween/HalloweenAraña.h"
#include "Scripts/Armas/Bambu.h"
#include "Scripts/Armas/Cartucho.h"
#include "Scripts/Armas/Dardo.h"
#include "Scripts/Armas/Escopeta.h"
#include "Scripts/Elementos/Baul.h"
#include "Scripts/Elementos/Botella.h"
#include "Scripts/Elementos/CajaDeFusibles.h"
#include "Scripts/Elementos/CajaDeMadera.h"
#include "Scripts/Elementos/CajaFuerte.h"
#include "Scripts/Elementos/Calefon.h"
#include "Scripts/Elementos/CamaraDeVigilancia.h"
#include "Scripts/Elementos/Codigo.h"
#include "Scripts/Elementos/Espejo.h"
#include "Scripts/Elementos/LlaveAzul.h"
#include "Scripts/Elementos/LlaveOxidada.h"
#include "Scripts/Elementos/LlaveRoja.h"
#include "Scripts/Elementos/Martillo.h"
#include "Scripts/Elementos/Mascara.h"
#include "Scripts/Elementos/Morza.h"
#include "Scripts/Elementos/Pinza.h"
#include "Scripts/Elementos/Puerta.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/Elementos/Soplete.h"
#include "Scripts/Elementos/Tenaza.h"
#include "Scripts/Elementos/Tirador.h"
#include "Scripts/Elementos/TrabaClavo.h"
#include "Scripts/Elementos/TrabaElectricidad.h"
#include "Scripts/Elementos/TrabaLlaveAzul.h"
#include "Scripts/Elementos/TrabaLlaveRoja.h"
#include "Scripts/Elementos/TrabaSoplete.h"
#include "Scripts/ManagerIdioma.h"

namespace {

// One name in both languages. The pointers refer to string literals, so nothing here owns or frees
// memory.
struct Nombre {
    const char* ingles;
    const char* español;
};

// The test is a plain function pointer, so a row can check the class alone or, as for the water
// heater, the element's state as well.
struct Fila {
    bool (*coincide)(const Elemento&);
    Nombre nombre;
};

// True for T and also for classes derived from it, so a base class listed above a derived one
// would take its elements. The cast needs the full definition of T, hence a header for each class
// in the table.
template <class T> bool es(const Elemento& e) {
    return dynamic_cast<const T*>(&e) != nullptr;
}

// A water heater that is off matches no row at all.
bool calefon_activado(const Elemento& e) {
    // For an element of another class the pointer is null, and the && stops before Activado is
    // read.
    const auto* calefon = dynamic_cast<const Calefon*>(&e);
    return calefon && calefon->Activado;
}

// In order: the first match names the element. The pulls come last, named by their kind.
const Fila FILAS[] = {
    {es<Martillo>, {"Hammer", "Martillo"}},
    {es<Bambu>, {"Blowgun", "Cervatana"}},
    {es<Soplete>, {"Blowtorch", "Soplete"}},
    {es<Codigo>, {"Safe code", "Codigo de caja fuerte"}},
    {es<LlaveRoja>, {"Bunker lock key", "Llave del candado del bunker"}},
    {es<LlaveOxidada>, {"Trunk key", "Llave del baul"}},
    {es<CajaDeMadera>, {"Jewelry box", "Joyero"}},
    {es<LlaveAzul>, {"Bunker chain key", "Llave de cadena del bunker"}},
    {es<Tenaza>, {"Nippers", "Tenaza"}},
    {es<Botella>, {"Bottle", "Botella"}},
    {es<Pinza>, {"Wire cutters", "Cortadora de cables"}},
    {es<Escopeta>, {"Shotgun", "Escopeta"}},
    {es<TrabaSoplete>, {"Attached pipe", "Caño adherido"}},
    {es<TrabaClavo>, {"Nail", "Clavo"}},
    {es<TrabaLlaveAzul>, {"Chain", "Cadena"}},
    {es<TrabaLlaveRoja>, {"Lock", "Candado"}},
    {es<TrabaElectricidad>, {"Fuse box", "Caja de fusibles"}},
    {es<CajaDeFusibles>, {"Fuse box", "Caja de fusibles"}},
    {calefon_activado, {"Water heater", "Calentador de agua"}},
    {es<Baul>, {"Trunk", "Baul"}},
    {es<Morza>, {"Vise", "Morza"}},
    {es<Espejo>, {"Mirror", "Espejo"}},
    {es<CajaFuerte>, {"Safe", "Caja fuerte"}},
    {es<Dardo>, {"Dart", "Dardo"}},
    {es<CamaraDeVigilancia>, {"Security camera", "Camara de seguridad"}},
    {es<Cartucho>, {"Shotgun shell", "Cartucho de escopeta"}},
    {es<Puerta>, {"Door", "Puerta"}},
    {es<Mascara>, {"Mask", "Mascara"}},
    {es<PuertaFinal>, {"Door", "Puerta"}},
    {es<HalloweenAraña>, {"Spider", "Araña"}},
};

// Spanish is the fallback: no manager, or any value other than exactly "en", gives false.
bool en_ingles() {
    const ManagerIdioma* manager = ManagerIdioma::managerIdioma.get();
    return manager && manager->idioma == "en";
}

std::string traducir(const Nombre& nombre) {
    return en_ingles() ? nombre.ingles : nombre.español;
}

// The tipo field decides first, and tipoDeTirador counts only when tipo is Cajon. A Cajon whose
// tipoDeTirador is PuertaDeGabinete is a "Cabinet door" in English, while a Pasadiso is a
// "Passageway door" whatever its tipoDeTirador.
std::string nombre_de_tirador(const Tirador& tirador) {
    if (tirador.tipo == Tirador::Tipo::Pasadiso) return traducir({"Passageway door", "Puerta de pasadizo"});
    if (tirador.tipo != Tirador::Tipo::Cajon) return "";
    switch (tirador.tipoDeTirador) {
    case Tirador::TipoDeTirador::Cajon:
        return traducir({"Drawer", "Cajon"});
    case Tirador::TipoDeTirador::PuertaDeGabinete:
        return traducir({"Cabinet door", "Puerta de gabinete"});
    }
    // Reached only by a tipoDeTirador value that has no case above.
    return "";
}

} // namespace

std::string TraductorDeElementos::ObtenerNombre(const Elemento* e) {
    if (!e) return "";
    for (const Fila& fila : FILAS) {
        if (fila.coincide(*e)) return traducir(fila.nombre);
    }
    // Tried only when no row matched, so a row added for Tirador or a base of it would bypass this
    // naming.
    if (const auto* tirador = dynamic_cast<const Tirador*>(e)) return nombre_de_tirador(*tirador);
    return "";
}

std::optional<std::string> TraductorDeElementos::ObtenerDescripcion(const Elemento* e) {
    // No value means no hint, which a caller can tell apart from an empty text.
    if (!e || !calefon_activado(*e)) return std::nullopt;
    return traducir({"Break it with the hammer", "Rompelo con el martillo"});
}
