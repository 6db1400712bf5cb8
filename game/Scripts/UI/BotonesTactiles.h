#pragma once
// The group of the HUD's buttons that only a touch works (crouch, use, drop, shoot, throw, take the
// mask off). Out of touch mode, where the keyboard does their work and the cursor is held by the
// look, the group is made invisible and lets pointers through; its objects stay active, since the
// use button carries the action controller. In touch mode it is left as the scene has it.
#include "engine/core/Component.h"

class BotonesTactiles : public engine::Behaviour {
public:
    void start() override;
};
