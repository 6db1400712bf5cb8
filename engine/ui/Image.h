#pragma once
// A sprite (or a plain rectangle without one) in the graphic's colour. A filled image shows
// only fillAmount of itself, cut by fillMethod from fillOrigin.
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: the corner or edge
    // the cut starts from, counter-clockwise from the bottom (left for Radial90).
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return m_fillAmount; }
    // Clamped to [0, 1].
    void setFillAmount(float amount);

    static void reflect(Reflector<Image>& r);

private:
    float m_fillAmount = 1.0f;
};

} // namespace engine
