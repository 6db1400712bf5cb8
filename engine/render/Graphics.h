#pragma once
// Drawing calls of image effects, recorded for the window to carry out after the frame.
#include "engine/render/RenderTexture.h"

#include <memory>

namespace engine {

class Material;

// One full-screen draw of source into destination, through the material as it was at the
// call (null: a plain copy); pass -1 draws every pass of its shader.
struct Blit {
    RenderTexture source;
    RenderTexture destination;
    std::shared_ptr<const Material> material;
    int pass = -1;
};

struct Graphics {
    // Outside an image effect's onRenderImage there is nothing to draw into: logged and ignored.
    static void blit(const RenderTexture& source, const RenderTexture& destination);
    static void blit(const RenderTexture& source, const RenderTexture& destination, const Material& material,
                     int pass = -1);
};

} // namespace engine
