/*
 * Sets up the house for the chosen difficulty and keeps the hour counter. start dresses the
 * killer, hides the items and locks, puts out the cartridges and then lets preparar_casa show what
 * the difficulty needs. Items drawn at random may go into an empty drawer through
 * Tirador::meter_objeto_dentro. The order matters: an item already active counts as drawn, so
 * hiding comes first, and the cartridges choose their drawers before the tools do.
 */
#include "Scripts/EstadoEscena.h"

#include "ControladorFPS/Scripts/Player/EstadoJuego.h"
#include "ControladorFPS/Scripts/Player/Requisitos.h"
#include "Core/Finder.h"
#include "Scripts/BlackDistanceFog.h"
#include "Scripts/BloqueosPorDificultad.h"
#include "Scripts/ControladorAnunciosTemporizados.h"
#include "Scripts/Elementos/Calefon.h"
#include "Scripts/Elementos/Objeto.h"
#include "Scripts/Elementos/PuertaFinal.h"
#include "Scripts/Elementos/Tirador.h"
#include "Scripts/PsicopataSkin.h"
#include "UserConfig/PlayerPrefsKeys.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Fields.h"

#include <array>

namespace {

// The final door's locks in the order the difficulties add them: a quota of n runs the first n.
constexpr std::array<void (EstadoEscena::*)(), 5> TRABAS = {
    &EstadoEscena::ActivarTraba_1, &EstadoEscena::ActivarTraba_2, &EstadoEscena::ActivarTraba_3,
    &EstadoEscena::ActivarTraba_4, &EstadoEscena::ActivarTraba_5__CAJA_FUERTE};

// A missing object is skipped, so one empty field does not stop the rest of the set-up.
void mostrar(const engine::Ref<engine::GameObject>& objeto, bool visible) {
    if (objeto) objeto->setActive(visible);
}

void mostrar(const engine::Ref<Objeto>& objeto, bool visible) {
    if (objeto) objeto->gameObject().setActive(visible);
}

} // namespace

void EstadoEscena::awake() {
    estadoEscena = this;
}

// The set-up runs in the first first-frame step of the scene: the scene lists this object
// before the house, so every fixture's first frame sees the house as prepared.
void EstadoEscena::start() {
    // The set-up expects every object it prepares, and the final door its locks open.
    campos_presentes(*this, {{"llaveRoja", bool(llaveRoja)},
                             {"llaveAzul", bool(llaveAzul)},
                             {"cajaDeMadera", bool(cajaDeMadera)},
                             {"electricidad", bool(electricidad)},
                             {"madera", bool(madera)},
                             {"candadoRojo", bool(candadoRojo)},
                             {"candadoAzul", bool(candadoAzul)},
                             {"soga", bool(soga)},
                             {"tubo", bool(tubo)},
                             {"caja_fuerte", bool(caja_fuerte)},
                             {"calefon", bool(calefon)},
                             {"PuertaFinal", bool(PuertaFinal::puertaFinal)}});
    aplicar_skin();
    // Must run before any draw: activar_objetos_aleatoriamente gives up on a pool that still has
    // an active item.
    DesactivarTodo();
    for (const engine::Ref<Objeto>& cartucho : cartuchos) {
        if (!cartucho) continue;
        // Unlike the tool pools, where one item is drawn, each cartridge present is shown. One
        // that finds no drawer stays where the scene placed it.
        mostrar(cartucho, true);
        intentar_meter_objeto_en_cajon(*cartucho);
    }
    preparar_casa();
}

// The mask flag is written only for the masked skin, with or without a skin to dress.
void EstadoEscena::aplicar_skin() {
    PsicopataSkin* skin = BrevantGames::Core::Finder::AnyByType<PsicopataSkin>();
    if (!skin) engine::Log::error("EstadoEscena: the scene has no PsicopataSkin; the killer keeps his looks");
    // With no stored choice the value is 0, which leads to the masked skin.
    if (engine::PlayerPrefs::getInt(PlayerPrefsKeys::SKIN_SELECCIONADA, 0) != 0) {
        if (skin) skin->Asignar(PsicopataSkin::Tipo::GrellClassic);
    } else {
        if (skin) skin->Asignar(PsicopataSkin::Tipo::GrellPrimeConMascara);
        engine::PlayerPrefs::setInt(PlayerPrefsKeys::MASCARA_COLOCADA, 1);
    }
}

void EstadoEscena::preparar_casa() {
    // Without a game state the house stays as DesactivarTodo left it, with no lock shown.
    if (!EstadoJuego::estadoJuego) return;
    using D = EstadoJuego::Dificultad;
    D dificultad = EstadoJuego::estadoJuego->dificultad;
    // The cast turns a negative value into a huge index, so the one comparison below rejects
    // values at both ends.
    std::size_t indice = std::size_t(dificultad);
    if (indice >= BLOQUEOS_POR_DIFICULTAD.size()) return;
    // No quota may exceed 5, the size of TRABAS, because only the difficulty index is checked
    // here.
    for (int i = 0; i < BLOQUEOS_POR_DIFICULTAD[indice]; ++i)
        (this->*TRABAS[std::size_t(i)])();
    // These extras come on top of the locks. Extrema gets both the calefon and the fog, Dificil
    // the calefon alone.
    if (dificultad == D::Extrema || dificultad == D::Dificil) Activar_CalefonPasadisoMortal();
    if (dificultad == D::Extrema) Activar_NieblaNegra();
    if (dificultad == D::Fantasma && ControladorAnunciosTemporizados::Instance)
        ControladorAnunciosTemporizados::Instance->Enable();
}

bool EstadoEscena::SinVidas() const {
    // Hour 5 still leaves a life; 6 is the first that does not.
    return hora > 5;
}

void EstadoEscena::SumarHora() {
    ++hora;
}

std::string EstadoEscena::ObtenerHoraEnTexto() const {
    // The leading zero is fixed, so the text fits hours 0 to 9: 3 gives "03:00".
    return "0" + std::to_string(hora) + ":00";
}

void EstadoEscena::ActivarTraba_1() {
    // Each lock asks for a hammer, so that one appears whatever the quota. After the first call
    // the pool has an active item and the later requests do nothing.
    activar_objetos_aleatoriamente(martillos, false);
    activar_objetos_aleatoriamente(tenazas, true);
    mostrar(madera, true);
}

void EstadoEscena::ActivarTraba_2() {
    activar_objetos_aleatoriamente(martillos, false);
    activar_objetos_aleatoriamente(pinzas, true);
    mostrar(electricidad, true);
}

void EstadoEscena::ActivarTraba_3() {
    activar_objetos_aleatoriamente(martillos, false);
    activar_objetos_aleatoriamente(llavesOxidadas, true);
    // The key, the wooden box and the padlock are single objects shown where the scene has them;
    // only the hammer and the llavesOxidadas item are drawn.
    mostrar(llaveAzul, true);
    mostrar(cajaDeMadera, true);
    mostrar(candadoAzul, true);
}

void EstadoEscena::ActivarTraba_4() {
    activar_objetos_aleatoriamente(martillos, false);
    // The torch is never put in a drawer, so it appears at the place the scene gives the drawn
    // one.
    activar_objetos_aleatoriamente(sopletes, false);
    mostrar(tubo, true);
}

void EstadoEscena::ActivarTraba_5__CAJA_FUERTE() {
    activar_objetos_aleatoriamente(martillos, false);
    activar_objetos_aleatoriamente(codigos, false);
    mostrar(llaveRoja, true);
    mostrar(candadoRojo, true);
    mostrar(caja_fuerte, true);
}

void EstadoEscena::Activar_CalefonPasadisoMortal() {
    activar_objetos_aleatoriamente(martillos, false);
    if (calefon) calefon->Activar();
}

void EstadoEscena::Activar_NieblaNegra() {
    // The fog is optional: it is not among the fields start checks, and an empty one is simply
    // passed over.
    if (nieblaNegra) nieblaNegra->setEnabled(true);
}

// Leaves calefon and nieblaNegra alone; their state before the set-up is whatever the scene gives
// them.
void EstadoEscena::DesactivarTodo() {
    for (const auto* pool : {&sopletes, &pinzas, &martillos, &tenazas, &codigos, &llavesOxidadas, &cartuchos})
        desactivar_objetos(*pool);
    for (const engine::Ref<Objeto>& objeto : {llaveRoja, llaveAzul, cajaDeMadera})
        mostrar(objeto, false);
    for (const engine::Ref<engine::GameObject>& objeto :
         {electricidad, madera, candadoRojo, candadoAzul, soga, tubo, caja_fuerte})
        mostrar(objeto, false);
}

void EstadoEscena::desactivar_objetos(const std::vector<engine::Ref<Objeto>>& objetos) {
    for (const engine::Ref<Objeto>& objeto : objetos)
        mostrar(objeto, false);
}

void EstadoEscena::activar_objetos_aleatoriamente(const std::vector<engine::Ref<Objeto>>& objetos,
                                                  bool puede_aparecer_en_cajon) {
    if (objetos.empty()) return;
    for (const engine::Ref<Objeto>& objeto : objetos) {
        // One active item ends the call, which keeps a pool at one item however many locks ask for
        // it.
        if (objeto && objeto->gameObject().activeSelf()) return;
    }
    // Relies on range leaving out its upper bound: a pool of 3 must give 0, 1 or 2.
    const engine::Ref<Objeto>& elegido = objetos[std::size_t(engine::Random::range(0, int(objetos.size())))];
    if (!elegido) return;
    mostrar(elegido, true);
    if (puede_aparecer_en_cajon) intentar_meter_objeto_en_cajon(*elegido);
}

void EstadoEscena::intentar_meter_objeto_en_cajon(Objeto& obj) {
    // With no drawer to use, the item simply stays visible at its own place.
    if (Tirador* cajon = obtener_cajon_vacio()) cajon->meter_objeto_dentro(obj);
}

Tirador* EstadoEscena::obtener_cajon_vacio() const {
    std::vector<Tirador*> vacios;
    for (const engine::Ref<Tirador>& cajon : cajones) {
        // A drawer filled by editor data already has objeto_asociado set, so it is passed over
        // even if its own start has not run yet.
        if (cajon && cajon->esta_vacio()) vacios.push_back(cajon.get());
    }
    if (vacios.empty()) return nullptr;
    Tirador* cajon = vacios[std::size_t(engine::Random::range(0, int(vacios.size())))];
    // The anchor is set in Tirador::awake, so the drawers must have woken before this is called.
    // meter_objeto_dentro would otherwise zero the item's position under its old parent.
    return cajon->punto_de_aclaje_objeto ? cajon : nullptr;
}

// hora is registered too, so scene data can set the hour the count starts from.
void EstadoEscena::reflect(engine::Reflector<EstadoEscena>& r) {
    r.field("sopletes", &EstadoEscena::sopletes)
        .field("pinzas", &EstadoEscena::pinzas)
        .field("martillos", &EstadoEscena::martillos)
        .field("tenazas", &EstadoEscena::tenazas)
        .field("codigos", &EstadoEscena::codigos)
        .field("llavesOxidadas", &EstadoEscena::llavesOxidadas)
        .field("cartuchos", &EstadoEscena::cartuchos)
        .field("llaveRoja", &EstadoEscena::llaveRoja)
        .field("llaveAzul", &EstadoEscena::llaveAzul)
        .field("cajaDeMadera", &EstadoEscena::cajaDeMadera)
        .field("cajones", &EstadoEscena::cajones)
        .field("electricidad", &EstadoEscena::electricidad)
        .field("madera", &EstadoEscena::madera)
        .field("candadoRojo", &EstadoEscena::candadoRojo)
        .field("candadoAzul", &EstadoEscena::candadoAzul)
        .field("soga", &EstadoEscena::soga)
        .field("tubo", &EstadoEscena::tubo)
        .field("caja_fuerte", &EstadoEscena::caja_fuerte)
        .field("calefon", &EstadoEscena::calefon)
        .field("nieblaNegra", &EstadoEscena::nieblaNegra)
        .field("hora", &EstadoEscena::hora);
}
