#pragma once
// Marks the player's camera: whoever needs the camera, its transform or its sound source
// looks up the one Camara in the scene.
#include "engine/core/Component.h"

class Camara : public engine::Behaviour {};
