#pragma once
// A marker on the player with no behaviour of its own.
#include "engine/core/Component.h"

class ControladorPrimeraPersona : public engine::Behaviour {};
