/*
 * Builds tweens that read and write one property of a UI component through a pair of lambdas. The
 * lambdas hold the component by reference, so a tween must not run on after its component is gone.
 * The address passed last is the target by which a tween can be found and killed.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {

Tween fade(CanvasGroup& group, float end, float duration) {
    return Tween::to<float>([&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, end,
                            duration, &group);
}

Tween fade(Graphic& graphic, float end, float duration) {
    return Tween::to<float>([&graphic] { return graphic.color.a; },
                            [&graphic](float a) { graphic.color.a = a; }, end, duration, &graphic);
}

Tween anchorPos(RectTransform& rect, Vector2 end, float duration) {
    return Tween::to<Vector2>([&rect] { return rect.anchoredPosition(); },
                              [&rect](Vector2 p) { rect.setAnchoredPosition(p); }, end, duration, &rect);
}

Tween anchorPosX(RectTransform& rect, float end, float duration) {
    return Tween::to<float>([&rect] { return rect.anchoredPosition().x; },
                            [&rect](float x) {
                                // Y is read again at each write, so a change made elsewhere during
                                // the tween is kept.
                                rect.setAnchoredPosition({x, rect.anchoredPosition().y});
                            },
                            end, duration, &rect);
}

Tween fillAmount(Image& image, float end, float duration) {
    return Tween::to<float>([&image] { return image.fillAmount(); },
                            [&image](float f) { image.setFillAmount(f); }, end, duration, &image);
}

} // namespace engine::tween
