/*
 * Registers a surface's tag and its clip list under their field names.
 */
#include "ControladorFPS/Scripts/Player/Footsteps.h"

#include "engine/scene/Fields.h"

void Footsteps::reflect(engine::Reflector<Footsteps>& r) {
    r.field("SurfaceTag", &Footsteps::SurfaceTag).field("stepSounds", &Footsteps::stepSounds);
}
