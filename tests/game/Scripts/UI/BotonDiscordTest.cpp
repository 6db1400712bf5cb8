// The community link opens the invitation address with the configuration's code, through the
// platform's open-URL call, which opens only web addresses.
#include "tests/support/MenuWorld.h"

#include "Core/GameConfigurationAccesor.h"
#include "Scripts/UI/BotonDiscord.h"

#include "engine/platform/Application.h"

#include <gtest/gtest.h>

using menutest::MenuWorld;

TEST(BotonDiscord, OpensTheInvitationThroughTheSafeOpener) {
    struct Case {
        const char* codigo;
        const char* abierta; // "" when nothing opens
    } cases[] = {
        {"abc123", "https://discord.gg/abc123"},
        {"", "https://discord.gg/"},
        {"x\" && rm -rf ~", ""}, // not a web address: refused and logged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codigo);
        MenuWorld world("discord", {"EscenaMenu"});
        ASSERT_TRUE(world.open("EscenaMenu"));
        std::vector<std::string> abiertas;
        engine::Application::setUrlOpener([&](const std::string& url) {
            abiertas.push_back(url);
            return true;
        });
        // The start-up hook places the accessor in a real run; this world has none of its own.
        auto& accesor = world.runtime.createObject("Accesor").addComponent<GameConfigurationAccesor>();
        accesor.gameConfiguration = std::make_shared<GameConfigurationScriptableObject>();
        accesor.gameConfiguration->discordInvitationCode = c.codigo;
        world.tap("BotonDiscord");
        engine::Application::setUrlOpener(nullptr);
        EXPECT_EQ(abiertas, *c.abierta ? std::vector<std::string>{c.abierta} : std::vector<std::string>{});
    }
}
