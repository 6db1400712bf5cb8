// The item vocabulary: every named class in both languages, a derived class named by its
// base's row, the pulls by their kind, the water heater only while it is on, and Spanish
// whenever the language manager is absent or not speaking English.
#include "tests/support/InteractionWorld.h"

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
#include "Scripts/Elementos/CamaraFotografica.h"
#include "Scripts/Elementos/Codigo.h"
#include "Scripts/Elementos/Espejo.h"
#include "Scripts/Elementos/LlaveAzul.h"
#include "Scripts/Elementos/LlaveOxidada.h"
#include "Scripts/Elementos/LlaveRoja.h"
#include "Scripts/Elementos/Martillo.h"
#include "Scripts/Elementos/Mascara.h"
#include "Scripts/Elementos/Morza.h"
#include "Scripts/Elementos/Pasadiso.h"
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
#include "Scripts/Elementos/Vestimenta.h"
#include "Scripts/Hueso.h"
#include "Scripts/ManagerIdioma.h"
#include "Scripts/UI/TraductorDeElementos.h"

#include <gtest/gtest.h>

using namespace interaccion;

namespace {

// A blue key of a kind the table does not list: its base's row names it.
class LlaveAzulDeRepuesto : public LlaveAzul {
public:
    // Declares LlaveAzul as the base and adds no fields, so nothing but the inheritance can give
    // this class a name.
    static void reflect(engine::Reflector<LlaveAzulDeRepuesto>& r) { r.base<LlaveAzul>(); }
};

// A world with shortcuts for making elements and choosing the language. It starts with no language
// manager, and a test that never calls idioma() keeps it that way.
struct Vocabulario : World {
    // A component on an object of its own that never wakes: naming needs only its class.
    template <class T> T& componente() {
        GameObject& o = runtime.createObject("Elemento");
        // Must come before addComponent: on an active object the component's start-up code could
        // run and look for parts of the scene that this world does not have.
        o.setActive(false);
        return o.addComponent<T>();
    }
    // The language manager, made on first use, speaking codigo.
    void idioma(std::optional<std::string> codigo) {
        // The manager is inactive like the other components, so it does not register itself and
        // the static pointer is set by hand. Later calls reuse the same object and change its
        // language; std::nullopt leaves a manager that has no language yet.
        if (!ManagerIdioma::managerIdioma) ManagerIdioma::managerIdioma = &componente<ManagerIdioma>();
        ManagerIdioma::managerIdioma->idioma = std::move(codigo);
    }
    // The pointer is static and outlives the world, while the manager it points to belongs to the
    // runtime. This body runs before the World base is destroyed, so the pointer is cleared first
    // and the next test starts without a manager.
    ~Vocabulario() { ManagerIdioma::managerIdioma = nullptr; }
};

// Wraps the member template in a plain function with one signature for every class, which lets a
// table row store it as a pointer. T has to derive from Elemento, or the return does not compile.
template <class T> Elemento& crear(Vocabulario& w) {
    return w.componente<T>();
}

// The expected pair for one element; two empty strings mean that the class has no name in either
// language.
struct Nombres {
    const char* ingles;
    const char* español;
};

// Asks the same object twice with the language changed in between, so a name fixed at the first
// call would fail the second check. It leaves the manager speaking Spanish, and caso labels a
// failure with its row.
void esperarNombres(Vocabulario& w, const Elemento& e, Nombres nombres, const std::string& caso) {
    w.idioma("en");
    EXPECT_EQ(TraductorDeElementos::ObtenerNombre(&e), nombres.ingles) << caso;
    w.idioma("es");
    EXPECT_EQ(TraductorDeElementos::ObtenerNombre(&e), nombres.español) << caso;
}

} // namespace

TEST(TraductorDeElementos, NamesEachClassInBothLanguagesAndADerivedClassByItsBase) {
    Vocabulario w;
    struct Case {
        const char* name;
        // Holds a function, not an object: the element is made when the loop reaches its row, in
        // the world passed to it.
        Elemento& (*nuevo)(Vocabulario&);
        Nombres nombres;
    };
    const Case cases[] = {
        {"hammer", crear<Martillo>, {"Hammer", "Martillo"}},
        {"blowgun", crear<Bambu>, {"Blowgun", "Cervatana"}},
        {"blowtorch", crear<Soplete>, {"Blowtorch", "Soplete"}},
        {"safe code", crear<Codigo>, {"Safe code", "Codigo de caja fuerte"}},
        {"red key", crear<LlaveRoja>, {"Bunker lock key", "Llave del candado del bunker"}},
        {"rusty key", crear<LlaveOxidada>, {"Trunk key", "Llave del baul"}},
        {"jewelry box", crear<CajaDeMadera>, {"Jewelry box", "Joyero"}},
        {"blue key", crear<LlaveAzul>, {"Bunker chain key", "Llave de cadena del bunker"}},
        {"a blue key's subclass",
         crear<LlaveAzulDeRepuesto>,
         {"Bunker chain key", "Llave de cadena del bunker"}},
        {"nippers", crear<Tenaza>, {"Nippers", "Tenaza"}},
        {"bottle", crear<Botella>, {"Bottle", "Botella"}},
        {"wire cutters", crear<Pinza>, {"Wire cutters", "Cortadora de cables"}},
        {"shotgun", crear<Escopeta>, {"Shotgun", "Escopeta"}},
        {"welded pipe", crear<TrabaSoplete>, {"Attached pipe", "Caño adherido"}},
        {"nail", crear<TrabaClavo>, {"Nail", "Clavo"}},
        {"chain", crear<TrabaLlaveAzul>, {"Chain", "Cadena"}},
        {"padlock", crear<TrabaLlaveRoja>, {"Lock", "Candado"}},
        {"electric lock", crear<TrabaElectricidad>, {"Fuse box", "Caja de fusibles"}},
        {"fuse box", crear<CajaDeFusibles>, {"Fuse box", "Caja de fusibles"}},
        {"trunk", crear<Baul>, {"Trunk", "Baul"}},
        {"vise", crear<Morza>, {"Vise", "Morza"}},
        {"mirror", crear<Espejo>, {"Mirror", "Espejo"}},
        {"safe", crear<CajaFuerte>, {"Safe", "Caja fuerte"}},
        {"dart", crear<Dardo>, {"Dart", "Dardo"}},
        {"security camera", crear<CamaraDeVigilancia>, {"Security camera", "Camara de seguridad"}},
        {"shell", crear<Cartucho>, {"Shotgun shell", "Cartucho de escopeta"}},
        {"door", crear<Puerta>, {"Door", "Puerta"}},
        {"mask", crear<Mascara>, {"Mask", "Mascara"}},
        {"final door", crear<PuertaFinal>, {"Door", "Puerta"}},
        {"Halloween spider", crear<HalloweenAraña>, {"Spider", "Araña"}},
        {"clothing: unnamed", crear<Vestimenta>, {"", ""}},
        {"crawl-through passage: unnamed", crear<Pasadiso>, {"", ""}},
        {"bone: unnamed", crear<Hueso>, {"", ""}},
        {"photo camera: unnamed", crear<CamaraFotografica>, {"", ""}},
        {"a plain carryable: unnamed", crear<Objeto>, {"", ""}},
    };
    // One world serves the whole table. Each row adds another inactive object, and the lookup is
    // handed its element directly, so earlier rows do not affect later ones.
    for (const Case& c : cases)
        esperarNombres(w, c.nuevo(w), c.nombres, c.name);
}

TEST(TraductorDeElementos, NamesAPullByItsKind) {
    Vocabulario w;
    using Tipo = Tirador::Tipo;
    using TipoDeTirador = Tirador::TipoDeTirador;
    // Tipo is decided first, and tipoDeTirador counts only for a Cajon. A Pasadiso with
    // PuertaDeGabinete is therefore still "Passageway door", while a Cajon with the same second
    // value is "Cabinet door". Tipo(7) matches no named kind and gets an empty name, even though
    // its second value is a valid one.
    struct Case {
        const char* name;
        Tipo tipo;
        TipoDeTirador tipoDeTirador;
        Nombres nombres;
    } cases[] = {
        {"drawer", Tipo::Cajon, TipoDeTirador::Cajon, {"Drawer", "Cajon"}},
        {"cabinet door",
         Tipo::Cajon,
         TipoDeTirador::PuertaDeGabinete,
         {"Cabinet door", "Puerta de gabinete"}},
        {"passage door", Tipo::Pasadiso, TipoDeTirador::Cajon, {"Passageway door", "Puerta de pasadizo"}},
        {"passage door of a cabinet's kind",
         Tipo::Pasadiso,
         TipoDeTirador::PuertaDeGabinete,
         {"Passageway door", "Puerta de pasadizo"}},
        {"a kind that is none", Tipo(7), TipoDeTirador::Cajon, {"", ""}},
    };
    for (const Case& c : cases) {
        // A fresh pull for each row, with both kinds set before the name is asked for.
        Tirador& tirador = w.componente<Tirador>();
        tirador.tipo = c.tipo;
        tirador.tipoDeTirador = c.tipoDeTirador;
        esperarNombres(w, tirador, c.nombres, c.name);
    }
}

TEST(TraductorDeElementos, TheWaterHeaterHasANameAndAHintOnlyWhileItIsOn) {
    Vocabulario w;
    Calefon& calefon = w.componente<Calefon>();
    w.idioma("en");
    // The two lookups report absence differently: a missing name is an empty string, a missing
    // hint is an empty optional.
    EXPECT_EQ(TraductorDeElementos::ObtenerNombre(&calefon), "");
    EXPECT_EQ(TraductorDeElementos::ObtenerDescripcion(&calefon), std::nullopt);

    // The same object answers differently once the flag is set, so the state is read at the time
    // of the call. From here the questions go through the element's own methods, where the checks
    // above went through the translator.
    calefon.Activado = true;
    EXPECT_EQ(calefon.NombreInternacional(), "Water heater");
    EXPECT_EQ(calefon.DescripcionInternacional(), "Break it with the hammer");
    w.idioma("es");
    EXPECT_EQ(calefon.NombreInternacional(), "Calentador de agua");
    EXPECT_EQ(calefon.DescripcionInternacional(), "Rompelo con el martillo");
    EXPECT_EQ(w.componente<Martillo>().DescripcionInternacional(), std::nullopt) << "the only hint";
}

TEST(TraductorDeElementos, SpeaksSpanishUnlessTheManagerSpeaksEnglish) {
    Vocabulario w;
    const Martillo& martillo = w.componente<Martillo>();
    // Relies on the manager pointer being null, which holds because idioma() has not been called
    // yet in this world.
    EXPECT_EQ(martillo.NombreInternacional(), "Martillo") << "no language manager";
    // This first call creates the manager but gives it no language, a different case from having
    // no manager; both end in Spanish.
    w.idioma(std::nullopt);
    EXPECT_EQ(martillo.NombreInternacional(), "Martillo") << "before the manager's first frame";
    w.idioma("fr");
    EXPECT_EQ(martillo.NombreInternacional(), "Martillo") << "a language that is neither";
    // Switching to English on the same hammer shows that the Spanish answers above came from the
    // fallback and not from a missing translation.
    w.idioma("en");
    EXPECT_EQ(martillo.NombreInternacional(), "Hammer");

    // Asked while the manager speaks English: a null element gives the same empty name and empty
    // hint as a water heater that is off.
    EXPECT_EQ(TraductorDeElementos::ObtenerNombre(nullptr), "");
    EXPECT_EQ(TraductorDeElementos::ObtenerDescripcion(nullptr), std::nullopt);
}
