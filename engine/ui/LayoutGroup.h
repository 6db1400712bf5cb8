#pragma once
// Lays out the active children of its object in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup, from the top), inside its padding, spacing apart, aligned in the
// space left over. The event system applies it, parents before children, whenever it lays
// out the canvases.
//
// A child keeps its own size on an axis unless the group controls that axis. Children have
// no preferred size of their own, so a controlled child is as small as the group allows:
// nothing, unless force-expand shares the space out. Force-expand shares the space left
// along the row among all children; across the row it stretches them to the full width.
#include "engine/core/Component.h"
#include "engine/ui/TextElement.h"

namespace engine {

template <class T> class Reflector;
class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    static void reflect(Reflector<RectOffset>& r);
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    // Places the children now.
    void rebuild();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    static void reflect(Reflector<LayoutGroup>& r);

protected:
    explicit LayoutGroup(bool vertical) : m_vertical(vertical) {}

private:
    // A child's own size on an axis (none when the group controls it) and its share of the
    // space left over.
    struct Share {
        float size, flexible;
    };
    Share shareOf(const RectTransform& child, int axis) const;
    void layoutAlong(RectTransform& own, const std::vector<RectTransform*>& children, int axis);
    void layoutAcross(RectTransform& own, const std::vector<RectTransform*>& children, int axis);
    float startOffset(const RectTransform& own, int axis, float requiredSpace) const;
    float alignmentOn(int axis) const;
    bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }

    bool m_vertical;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
    static void reflect(Reflector<HorizontalLayoutGroup>& r);
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
    static void reflect(Reflector<VerticalLayoutGroup>& r);
};

} // namespace engine
