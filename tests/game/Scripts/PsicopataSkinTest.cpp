// The killer's skins: what each look shows and hides, and the stored choice applied on enable.
#include "tests/support/EnemyWorld.h"

#include "Scripts/PsicopataSkin.h"
#include "UserConfig/PlayerPrefsKeys.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Material.h"

#include <gtest/gtest.h>

using namespace enemytest;

namespace {

using T = PsicopataSkin::Tipo;

// Leaves the skin's object inactive, so a test can still store preferences before activating it.
// Four separate materials let a pointer comparison tell which one the body wears.
struct Dressed {
    World world;
    MeshRenderer& cuerpo = world.runtime.createObject("Cuerpo").addComponent<MeshRenderer>();
    GameObject& skinObject = world.runtime.createObject("Skin");
    PsicopataSkin* skin = nullptr;
    std::shared_ptr<Material> clasico = std::make_shared<Material>(nullptr),
                              conAO = std::make_shared<Material>(nullptr),
                              sinAO = std::make_shared<Material>(nullptr),
                              puesto = std::make_shared<Material>(nullptr);
    GameObject* partes[5] = {};

    // Every part starts shown; the body wears its own material.
    explicit Dressed(bool autoLoad = false) {
        skinObject.setActive(false);
        skin = &skinObject.addComponent<PsicopataSkin>();
        cuerpo.setSharedMaterial(puesto);
        skin->meshRenderer = &cuerpo;
        skin->matPorDefecto = clasico, skin->matGrellPrimeConAO = conAO, skin->matGrellPrimeSinAO = sinAO;
        const char* nombres[5] = {"MascaraPelosOjos", "OjosSaltones", "OjosNormales", "Mascara", "Delantal"};
        for (int i = 0; i < 5; ++i)
            partes[i] = &world.runtime.createObject(nombres[i]);
        skin->mascaraPelosOjos = partes[0], skin->ojosSaltones = partes[1], skin->ojosNormales = partes[2];
        skin->mascara = partes[3], skin->delantal = partes[4];
        skin->autoLoad = autoLoad;
    }
    // The parts shown, in the order above, as a string of 1s and 0s.
    std::string shown() const {
        // The order is that of partes, so "10100" means that mascaraPelosOjos and ojosNormales are
        // shown and the other three hidden.
        std::string s;
        for (GameObject* p : partes)
            s += p->activeSelf() ? '1' : '0';
        return s;
    }
};

} // namespace

// Every case starts with all parts shown, so a 1 means shown or left alone and only a 0 proves a
// change. Ninguno and the undefined value 7 change neither material nor parts, yet both are stored
// in tipo.
TEST(PsicopataSkin, EachLookSetsItsMaterialAndShowsOrHidesItsParts) {
    struct Case {
        T tipo;
        const char* material; // "clasico", "conAO", "sinAO" or "puesto" (unchanged)
        const char* shown;    // mascaraPelosOjos, ojosSaltones, ojosNormales, mascara, delantal
    } cases[] = {
        {T::GrellClassic, "clasico", "01111"},
        {T::GrellPrimeConMascara, "conAO", "11010"},
        {T::GrellPrimeSinMascara, "sinAO", "10100"},
        {T::Ninguno, "puesto", "11111"},
        {T(7), "puesto", "11111"},
    };
    for (const Case& c : cases) {
        Dressed d;
        d.skinObject.setActive(true);
        d.skin->Asignar(c.tipo);
        // Turns the names in the table into this fixture's own materials, which do not exist when
        // the table is written. A misspelt name throws at the lookup.
        const std::map<std::string, std::shared_ptr<Material>> materiales = {
            {"clasico", d.clasico}, {"conAO", d.conAO}, {"sinAO", d.sinAO}, {"puesto", d.puesto}};
        EXPECT_EQ(d.cuerpo.sharedMaterial(), materiales.at(c.material)) << int(c.tipo);
        EXPECT_EQ(d.shown(), c.shown) << int(c.tipo);
        EXPECT_EQ(d.skin->tipo, c.tipo) << "stored in every case";
    }
}

// No look turns the mask on; GrellPrimeConMascara and GrellClassic merely leave it as it is. After
// a look without the mask, the object stays hidden on the same body.
TEST(PsicopataSkin, OnceTheMaskIsHiddenNoLookShowsItAgain) {
    Dressed d;
    d.skinObject.setActive(true);
    d.skin->Asignar(T::GrellPrimeSinMascara);
    for (T tipo : {T::GrellPrimeConMascara, T::GrellClassic}) {
        d.skin->Asignar(tipo);
        EXPECT_FALSE(d.partes[3]->activeSelf()) << int(tipo);
    }
}

TEST(PsicopataSkin, EnabledWithAutoLoadItWearsTheStoredChoice) {
    struct Case {
        // With nothing stored the result is that of skin 0 and mask 1. The mask counts only for
        // skin 0: 0 with 0 gives the look without it, while 1 and 3 both give the classic look
        // whatever the mask says. With autoLoad off, stored values are ignored and tipo stays
        // Ninguno.
        std::optional<int> skin, mascara; // stored, or absent
        bool autoLoad;
        T tipo;
    } cases[] = {
        {{}, {}, true, T::GrellPrimeConMascara}, {0, 1, true, T::GrellPrimeConMascara},
        {0, 0, true, T::GrellPrimeSinMascara},   {1, 0, true, T::GrellClassic},
        {3, 1, true, T::GrellClassic},           {0, 0, false, T::Ninguno},
    };
    for (const Case& c : cases) {
        Dressed d(c.autoLoad);
        // Written before the object is activated, because the choice is read on enable. The case
        // with nothing stored comes first, and each later one writes both keys, so none depends on
        // values left by another.
        if (c.skin) PlayerPrefs::setInt(PlayerPrefsKeys::SKIN_SELECCIONADA, *c.skin);
        if (c.mascara) PlayerPrefs::setInt(PlayerPrefsKeys::MASCARA_COLOCADA, *c.mascara);
        d.skinObject.setActive(true);
        EXPECT_EQ(d.skin->tipo, c.tipo)
            << c.skin.value_or(-1) << " " << c.mascara.value_or(-1) << " " << c.autoLoad;
    }
}
