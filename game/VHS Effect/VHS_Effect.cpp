/*
 * Copies the effect's fields into the material for each image, adds fresh random noise and a
 * vertical offset, and draws the picture through it. Other classes can therefore animate the
 * fields directly and see the result in the next image.
 */
#include "VHS Effect/VHS_Effect.h"

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"

void VHS_Effect::start() {
    // Only a starting value: each rendered image replaces it with a drawn offset.
    if (_VHS_Material) _VHS_Material->setFloat("_OffsetPosY", _verticalOffset);
}

void VHS_Effect::onRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
    if (!_VHS_Material) {
        engine::Graphics::blit(source, destination);
        return;
    }
    engine::Material& m = *_VHS_Material;
    if (_scan) {
        // Chosen anew for each image, so a change of _scan shows at once; the line colour and
        // count are set only for this shader.
        m.setShader(engine::Shader::find("Hidden/VHSwithLines"));
        m.setColor("_ScanLinesColor", _scanLinesColor);
        m.setFloat("_ScanLines", _adjustLines);
    } else {
        m.setShader(engine::Shader::find("Hidden/VHS"));
    }
    m.setFloat("_OffsetDistortion", _OffsetDistortion);
    m.setFloat("_OffsetColor", offsetColor);
    // Drawn afresh each time, so the noise jumps sideways, whereas its vertical position below
    // moves in small steps from the last one.
    m.setFloat("_OffsetNoiseX", azar.range(0.0f, 0.6f));
    m.setTexture("_SecondaryTex", _VHSNoise);
    // A random walk without bounds: the shader wraps it.
    m.setFloat("_OffsetNoiseY", m.getFloat("_OffsetNoiseY") + azar.range(-0.03f, 0.03f));
    m.setFloat("_Intensity", _textureIntensity);
    m.setFloat("_OffsetPosY", desplazamientoVertical(_verticalOffsetEnabled, _verticalOffset, azar));
    offsetColor = m.getFloat("_OffsetColor");
    engine::Graphics::blit(source, destination, m);
}

float VHS_Effect::desplazamientoVertical(bool enabled, float v, engine::RandomStream& azar) {
    if (!enabled) return 0.0f;
    // For v = 0.076 the draw lies between 0 and 0.076, and so does the result.
    if (v > 0.0f) return v - azar.range(0.0f, v);
    // The range is built from -v to keep its bounds in order: v = -0.2 draws between 0 and 0.2 and
    // gives -0.2 to 0.
    if (v < 0.0f) return v + azar.range(0.0f, -v);
    // The whole-number draw takes one of 150 values, 0 to 149, so 1 is simply the winning one; at
    // 60 frames a second that is a jump about every 2.5 s.
    return azar.range(0, 150) == 1 ? azar.range(-0.5f, 0.5f) : 0.0f;
}

void VHS_Effect::reflect(engine::Reflector<VHS_Effect>& r) {
    r.field("_VHS_Material", &VHS_Effect::_VHS_Material)
        .field("_VHSNoise", &VHS_Effect::_VHSNoise)
        .field("_textureIntensity", &VHS_Effect::_textureIntensity)
        .field("_verticalOffsetEnabled", &VHS_Effect::_verticalOffsetEnabled)
        .field("_verticalOffset", &VHS_Effect::_verticalOffset)
        .field("offsetColor", &VHS_Effect::offsetColor)
        .field("_OffsetDistortion", &VHS_Effect::_OffsetDistortion)
        .field("_scan", &VHS_Effect::_scan)
        .field("_adjustLines", &VHS_Effect::_adjustLines)
        .field("_scanLinesColor", &VHS_Effect::_scanLinesColor);
}
