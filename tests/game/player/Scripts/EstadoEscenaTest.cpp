// The scene's hour counter as the HUD reads it.
#include "../HouseWorld.h"

#include "Scripts/ManagerIdioma.h"
#include "Scripts/UI/UI_Hora.h"

#include "engine/ui/Text.h"

using namespace housetest;

// Sets the hour and the language by hand, shows the label and compares its text. Hour 5 carries a
// note in the chosen language, and SinVidas turns true at 6, not at 5.
TEST(EstadoEscena, TheHourReadsAsTextAndTheSixthIsTheEnd) {
    struct Case {
        int hora;
        int idioma;        // 1 Spanish, 0 English
        const char* texto; // the HUD label's text
        bool sinVidas;
    } cases[] = {
        {0, 1, "00:00", false},
        {3, 1, "03:00", false},
        {5, 1, "05:00 (ultima hora)", false},
        {5, 0, "05:00 (last hour)", false},
        {6, 1, "06:00", true},
    };
    House house;
    GameObject* label = house.hud(&UI_Canvas::hora);
    for (const Case& c : cases) {
        EstadoEscena::estadoEscena->hora = c.hora;
        ManagerIdioma::managerIdioma->EstablecerIdioma(c.idioma);
        EXPECT_EQ(EstadoEscena::estadoEscena->SinVidas(), c.sinVidas) << c.hora;
        // The text is read after a fresh activation, so the label goes off again before the next
        // case changes the hour.
        label->setActive(true);
        EXPECT_EQ(label->getComponent<Text>()->text, c.texto) << c.hora;
        label->setActive(false);
    }
}
