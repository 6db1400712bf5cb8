#pragma once
// The menu's community link, acting when a pointer goes down on it: the browser opens the
// chat service's invitation with the configuration's invitation code.
#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

class BotonDiscord : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    // The invitation address before the code.
    static constexpr const char* kDireccionInvitacion = "https://discord.gg/";

    void onPointerDown(engine::PointerEventData& eventData) override;

    // Only http and https addresses open, without a shell; anything else is refused and logged.
    void OpenDiscordInvitation();
};
