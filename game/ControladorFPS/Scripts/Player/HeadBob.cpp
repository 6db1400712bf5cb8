/*
 * Registers the camera bob settings by name with the reflector, including the two tilt values,
 * BobSwayAngle and jumpLandTilt, which stay listed although the camera is not tilted.
 */
#include "ControladorFPS/Scripts/Player/HeadBob.h"

#include "engine/scene/Fields.h"

void HeadBob::reflect(engine::Reflector<HeadBob>& r) {
    r.field("MainCamera", &HeadBob::MainCamera)
        .field("BobFrequency", &HeadBob::BobFrequency)
        .field("BobHeight", &HeadBob::BobHeight)
        .field("BobSwayAngle", &HeadBob::BobSwayAngle)
        .field("BobSideMovement", &HeadBob::BobSideMovement)
        .field("heightSpeedMultiplier", &HeadBob::heightSpeedMultiplier)
        .field("strideSpeedLengthen", &HeadBob::strideSpeedLengthen)
        .field("jumpLandMove", &HeadBob::jumpLandMove)
        .field("jumpLandTilt", &HeadBob::jumpLandTilt);
}
