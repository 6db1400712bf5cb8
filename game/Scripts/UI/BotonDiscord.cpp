/*
 * Joins the fixed prefix and the configured code and gives the address to the platform to open.
 */
#include "Scripts/UI/BotonDiscord.h"

#include "Core/GameConfigurationAccesor.h"

#include "engine/platform/Application.h"

#include <string>

void BotonDiscord::onPointerDown(engine::PointerEventData&) {
    OpenDiscordInvitation();
}

void BotonDiscord::OpenDiscordInvitation() {
    std::string codigo;
    // Both the accessor and its settings must exist before the code is read.
    if (GameConfigurationAccesor* accesor = GameConfigurationAccesor::Instance();
        accesor && accesor->Settings())
        codigo = accesor->Settings()->discordInvitationCode;
    engine::Application::openURL(kDireccionInvitacion + codigo);
}
