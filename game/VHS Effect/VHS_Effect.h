#pragma once
// The picture as an old video tape: noise, colour bleeding, distortion, a jittering vertical
// offset and, optionally, scan lines. The values live in the material, so they survive the
// shader swap of every frame; two of them are read back from it.
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/render/ImageEffect.h"

#include <memory>

namespace engine {
class Material;
class Texture;
} // namespace engine

class VHS_Effect : public engine::ImageEffect {
public:
    // Editor data.
    std::shared_ptr<engine::Material> _VHS_Material;
    std::shared_ptr<engine::Texture> _VHSNoise;
    float _textureIntensity = 0.713f;
    bool _verticalOffsetEnabled = false;
    float _verticalOffset = 0.076f; // amplitude of the offset; 0 leaves only rare single-frame jumps
    float offsetColor = 0.0108f;
    float _OffsetDistortion = 1210.0f;
    bool _scan = false;
    float _adjustLines = 2.0f;
    engine::Color _scanLinesColor{0.0f, 0.0f, 0.0f, 0.0f};

    // Its draws, apart from the game's: the look never changes a seeded match.
    engine::RandomStream azar;

    void start() override;
    void onRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

    // This frame's "_OffsetPosY": 0 when disabled; between 0 and v for an amplitude v (either
    // sign); for v = 0, 0 except about one frame in 150, which jumps within ±0.5.
    static float desplazamientoVertical(bool enabled, float v, engine::RandomStream& azar);

    static void reflect(engine::Reflector<VHS_Effect>& r);
};
