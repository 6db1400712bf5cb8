#pragma once
// How the camera bobs with the walking speed and dips on landings.
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

struct HeadBob {
    // The camera that bobs; tagged "MainCamera" at creation.
    engine::Ref<engine::Transform> MainCamera;
    // Slows the bob cycle down.
    float BobFrequency = 1.5f;
    float BobHeight = 0.3f;
    // Kept for the data: the camera is never tilted.
    float BobSwayAngle = 0.5f;
    float BobSideMovement = 0.05f;
    // Extra bob height and stride length per unit of speed.
    float heightSpeedMultiplier = 0.35f;
    float strideSpeedLengthen = 0.35f;
    // Scale of the landing dip.
    float jumpLandMove = 1.0f;
    // Kept for the data: the camera is never tilted.
    float jumpLandTilt = 10.0f;

    static void reflect(engine::Reflector<HeadBob>& r);
};
