// The skin cards of the real menu's options: the stored choice marked when shown, a choice
// marked and stored at once, and an index outside the cards changing nothing.
#include "tests/support/MenuWorld.h"

#include "Scripts/UI/SelectorDeSkins.h"

#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

using menutest::MenuWorld;

TEST(SelectorDeSkins, MarksTheStoredOrChosenCardAndStoresIt) {
    struct Case {
        int guardada; // stored before the options open
        int elegida;  // then chosen; -99 for no choice
        int marcada;  // the card shown chosen afterwards
        int almacenada;
    } cases[] = {
        {0, -99, 0, 0},  {1, -99, 1, 1}, {1, 0, 0, 0},
        {0, 1, 1, 1},    {1, -1, 1, 1},  {0, 2, 0, 0}, // outside the two cards: nothing changes
        {5, -99, -1, 5},                               // a stored index without a card marks none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.guardada << " then " << c.elegida);
        MenuWorld world("skins", {"EscenaMenu"});
        ASSERT_TRUE(world.open("EscenaMenu"));
        engine::PlayerPrefs::setInt("SKIN_SELECCIONADA", c.guardada);
        world.find("Opciones")->setActive(true);
        SelectorDeSkins& selector = *SelectorDeSkins::Instance;
        if (c.elegida != -99) selector.SeleccionarSkin(c.elegida);
        ASSERT_EQ(selector.uiSkins.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            const SelectorDeSkins::UISkin& skin = selector.uiSkins[i];
            bool marcada = i == c.marcada;
            EXPECT_FLOAT_EQ(skin.cg->alpha, marcada ? 1.0f : 0.5f) << i;
            EXPECT_EQ(skin.tick->activeSelf(), marcada) << i;
        }
        EXPECT_EQ(engine::PlayerPrefs::getInt("SKIN_SELECCIONADA"), c.almacenada);
    }
}

TEST(SelectorDeSkins, ATappedCardIsChosen) {
    MenuWorld world("skins-toque", {"EscenaMenu"});
    ASSERT_TRUE(world.open("EscenaMenu"));
    world.tap("BotonOpciones");
    world.runFor(0.5);
    world.tap("CartaSkin1");
    EXPECT_EQ(SelectorDeSkins::Instance->skinSeleccionada, 1);
    EXPECT_EQ(engine::PlayerPrefs::getInt("SKIN_SELECCIONADA"), 1);
    EXPECT_EQ(world.errors(), 0) << world.log();
}
