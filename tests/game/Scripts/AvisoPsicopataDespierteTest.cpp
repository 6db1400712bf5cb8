// The wake-up warning: the knock-out's full length in the game's language, shown after 2 s,
// held 4 s, then faded out and hidden.
#include "tests/support/EnemyWorld.h"

#include "Scripts/AvisoPsicopataDespierte.h"
#include "Scripts/ManagerIdioma.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace enemytest;

namespace {

// Members initialise in the order they are declared, so world has to stay first: the enemy, the
// text object and the warning are all created through it.
struct Warning {
    World world;
    Enemy e = world.patrolBetween(6.0f);
    GameObject& textObject = world.runtime.createObject("TextoAviso");
    Text& texto = textObject.addComponent<Text>();
    AvisoPsicopataDespierte& aviso =
        world.runtime.createObject("Aviso").addComponent<AvisoPsicopataDespierte>();

    Warning() {
        // Hidden before the warning is raised, so a later activeSelf() of true can only come from
        // Activar().
        textObject.setActive(false);
        aviso.texto = &texto;
        aviso.psicopata = &e.psicopata;
        world.steps(2);
    }
};

} // namespace

TEST(AvisoPsicopataDespierte, TellsTheWholeKnockOutInTheGamesLanguage) {
    struct Case {
        // A null here also expects English, so English is the language used when no manager
        // exists.
        const char* idioma; // null: no language manager
        float segundos;
        const char* texto;
    } cases[] = {
        {"es", 20.0f, "Tienes 20 segundos antes de que Grell despierte"},
        {"en", 12.5f, "You have 12.5 seconds before Grell wakes up"},
        {nullptr, 20.0f, "You have 20 seconds before Grell wakes up"},
    };
    for (const Case& c : cases) {
        Warning w;
        if (c.idioma) w.world.runtime.createObject("Idioma").addComponent<ManagerIdioma>().idioma = c.idioma;
        // Set before Activar(), because the text is compared straight after that call with no step
        // in between. 20.0 has to print as "20" while 12.5 keeps its decimal.
        w.e.psicopata.tiempoDormir = c.segundos;
        w.aviso.Activar();
        EXPECT_EQ(w.texto.text, c.texto);
    }
}

TEST(AvisoPsicopataDespierte, AppearsAfterTwoSecondsHoldsFourAndFadesOut) {
    Warning w;
    w.aviso.Activar();
    EXPECT_TRUE(w.textObject.activeSelf());
    EXPECT_EQ(w.texto.color, Color::clear()) << "there, but invisible";
    // 1.96 s and then 0.08 s more put the two checks at 1.96 s and 2.04 s, one on each side of the
    // 2 s delay.
    w.world.seconds(1.96f);
    EXPECT_EQ(w.texto.color.a, 0.0f);
    w.world.seconds(0.08f);
    EXPECT_EQ(w.texto.color, Color::white());
    // This reaches 5.94 s, just short of the end of the hold at 2 + 4 = 6 s; the next 0.3 s lands
    // at 6.24 s, inside the fade.
    w.world.seconds(3.9f);
    EXPECT_EQ(w.texto.color, Color::white());
    w.world.seconds(0.3f);
    EXPECT_LT(w.texto.color.a, 1.0f) << "fading toward transparent white";
    EXPECT_EQ(w.texto.color.r, 1.0f);
    w.world.seconds(1.0f);
    EXPECT_FALSE(w.textObject.activeSelf()) << "hidden once the alpha reaches 0.1";
    EXPECT_LE(w.texto.color.a, 0.1f);
}

TEST(AvisoPsicopataDespierte, ASecondWarningFadesTheSameTextAndTheFirstToEndHidesIt) {
    Warning w;
    w.aviso.Activar();
    w.world.seconds(3.0f);
    // Called 3 s into the first warning, so the second delay ends at 5 s and the check at 5.1 s
    // finds white.
    w.aviso.Activar();
    EXPECT_EQ(w.texto.color, Color::clear()) << "shown afresh";
    w.world.seconds(2.1f); // the first fade has begun, the second has just turned the text white
    EXPECT_EQ(w.texto.color, Color::white());
    // Now at 7 s: the first warning's hold ended at 6 s, while the second's own would last until 9
    // s.
    w.world.seconds(1.9f);
    EXPECT_FALSE(w.textObject.activeSelf()) << "the first routine hides it";
    w.world.seconds(2.0f);
    EXPECT_FALSE(w.textObject.activeSelf());
}
