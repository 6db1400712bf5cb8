#pragma once
// Tween shortcuts for the interface, each on the component it changes as its target, so
// that Tween::kill(component) stops them.
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

namespace tween {

// To the end alpha: the group's, or the graphic's colour's.
Tween fade(CanvasGroup& group, float end, float duration);
Tween fade(Graphic& graphic, float end, float duration);
Tween anchorPos(RectTransform& rect, Vector2 end, float duration);
// The anchored x alone; y stays free for others to move.
Tween anchorPosX(RectTransform& rect, float end, float duration);
Tween fillAmount(Image& image, float end, float duration);

} // namespace tween
} // namespace engine
