/*
 * Forwards the values of bound controls to fields of the VHS effect, which reads them as it
 * renders; without an effect the calls do nothing.
 */
#include "VHS Effect/VHSCanvasControl.h"

#include "VHS Effect/VHS_Effect.h"

#include "engine/scene/Fields.h"

void VHSCanvasControl::NoiseTexture(float f) {
    if (_vhs) _vhs->_textureIntensity = f;
}

void VHSCanvasControl::VerticalOffset(float f) {
    // This is the amplitude: the effect draws each frame's offset from it, and only while its
    // vertical offset is enabled.
    if (_vhs) _vhs->_verticalOffset = f;
}

void VHSCanvasControl::OffsetColor(float f) {
    if (_vhs) _vhs->offsetColor = f;
}

void VHSCanvasControl::OffsetDistortion(float f) {
    if (_vhs) _vhs->_OffsetDistortion = f;
}

void VHSCanvasControl::reflect(engine::Reflector<VHSCanvasControl>& r) {
    r.field("_vhs", &VHSCanvasControl::_vhs)
        .method("NoiseTexture", &VHSCanvasControl::NoiseTexture)
        .method("VerticalOffset", &VHSCanvasControl::VerticalOffset)
        .method("OffsetColor", &VHSCanvasControl::OffsetColor)
        .method("OffsetDistortion", &VHSCanvasControl::OffsetDistortion);
}
