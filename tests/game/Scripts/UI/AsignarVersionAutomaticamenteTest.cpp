// The menu's version label reads "v" and the program's version, and the game leaves it so.
#include "tests/support/MenuWorld.h"

#include "Scripts/UI/AsignarVersionAutomaticamente.h"

#include "engine/platform/Application.h"

#include <gtest/gtest.h>

TEST(AsignarVersionAutomaticamente, TheLabelIsTheProgramsVersion) {
    menutest::MenuWorld world("version", {"EscenaMenu"});
    ASSERT_TRUE(world.open("EscenaMenu"));
    world.runFor(1.0);
    auto& etiqueta = *world.find("Version")->getComponent<AsignarVersionAutomaticamente>();
    ASSERT_TRUE(etiqueta.m_TMP_Text);
    EXPECT_EQ(etiqueta.m_TMP_Text->text, "v" + engine::Application::version());
    EXPECT_EQ(engine::Application::version(), "0.30.0");
}
