/*
 * Lists an image's fields for reflection, the graphic's own first, and limits its fill amount.
 */
#include "engine/ui/Image.h"

#include "engine/scene/Fields.h"

namespace engine {

void Image::reflect(Reflector<Image>& r) {
    r.base<Graphic>()
        .field("sprite", &Image::sprite)
        .field("imageType", &Image::type) // "type" names the component in data
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillAmount", &Image::m_fillAmount);
}

// For example, 1.5 is stored as 1 and -0.2 as 0.
void Image::setFillAmount(float amount) {
    m_fillAmount = math::clamp01(amount);
}

} // namespace engine
