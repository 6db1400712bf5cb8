/*
 * Hands a control's value to the TV effect, which passes it to its material at the next image.
 */
#include "VHS Effect/TVCanvasControl.h"

#include "VHS Effect/TV_Effect.h"

#include "engine/scene/Fields.h"

void TVCanvasControl::Resolution(float f) {
    if (_tv) _tv->_resolution = f;
}

void TVCanvasControl::reflect(engine::Reflector<TVCanvasControl>& r) {
    r.field("_tv", &TVCanvasControl::_tv).method("Resolution", &TVCanvasControl::Resolution);
}
