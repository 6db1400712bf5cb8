#pragma once
// A full-screen effect on a camera's object. After the camera has drawn its picture, the
// enabled effects run in component order, each drawing its source into its destination
// (the next effect's source, or the screen for the last) with Graphics::blit.
#include "engine/core/Component.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class ImageEffect : public Behaviour {
public:
    virtual void onRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
};

} // namespace engine
