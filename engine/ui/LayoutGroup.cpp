/*
 * Places a group's active children in a row or column inside its padding. While enabled the group
 * is listed with the EventSystem, whose refresh calls rebuild(). That lays out the main axis
 * first, where children share the space, then the other axis, where each child is placed by
 * itself. Axis 0 is horizontal and 1 vertical throughout.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Fields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void RectOffset::reflect(Reflector<RectOffset>& r) {
    r.field("left", &RectOffset::left)
        .field("right", &RectOffset::right)
        .field("top", &RectOffset::top)
        .field("bottom", &RectOffset::bottom);
}

void LayoutGroup::reflect(Reflector<LayoutGroup>& r) {
    r.field("padding", &LayoutGroup::padding)
        .field("spacing", &LayoutGroup::spacing)
        .field("childAlignment", &LayoutGroup::childAlignment)
        .field("childControlWidth", &LayoutGroup::childControlWidth)
        .field("childControlHeight", &LayoutGroup::childControlHeight)
        .field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
        .field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
}

void HorizontalLayoutGroup::reflect(Reflector<HorizontalLayoutGroup>& r) {
    r.base<LayoutGroup>();
}
void VerticalLayoutGroup::reflect(Reflector<VerticalLayoutGroup>& r) {
    r.base<LayoutGroup>();
}

void LayoutGroup::awake() {
    RectTransform::ensure(gameObject());
}
void LayoutGroup::onEnable() {
    gameObject().runtime().system<EventSystem>().addLayoutGroup(*this);
}
// The service may already be absent, and then there is nothing to leave.
void LayoutGroup::onDisable() {
    if (EventSystem* events = gameObject().runtime().findSystem<EventSystem>())
        events->removeLayoutGroup(*this);
}

void LayoutGroup::rebuild() {
    RectTransform* own = getComponent<RectTransform>();
    if (!own) return;
    std::vector<RectTransform*> children;
    for (Transform* child : transform().children()) {
        // An inactive child takes no room and no spacing, so the others close the gap.
        if (!child->gameObject().activeInHierarchy()) continue;
        if (RectTransform* rect = child->gameObject().getComponent<RectTransform>()) children.push_back(rect);
    }
    int along = m_vertical ? 1 : 0;
    layoutAlong(*own, children, along);
    layoutAcross(*own, children, 1 - along);
}

// What a child asks for on an axis: a fixed size plus a weight for the space left over. A
// controlled child brings no size, so its cell comes from the weight alone; an uncontrolled one 80
// wide with forced expansion gives {80, 1}.
LayoutGroup::Share LayoutGroup::shareOf(const RectTransform& child, int axis) const {
    Share share{controls(axis) ? 0.0f : child.sizeDelta()[axis], 0.0f};
    if (axis == 0 ? childForceExpandWidth : childForceExpandHeight) share.flexible = 1.0f;
    return share;
}

// The alignments count row by row, three to a row, giving 0, 0.5 or 1. Value 5 is column 2 and row
// 1: 1 horizontally, 0.5 vertically.
float LayoutGroup::alignmentOn(int axis) const {
    int anchor = int(childAlignment);
    return float(axis == 0 ? anchor % 3 : anchor / 3) * 0.5f;
}

// With a width of 200, padding of 10 on both sides and 80 required, 100 is left over; centred, the
// content starts at 10 + 50 = 60.
float LayoutGroup::startOffset(const RectTransform& own, int axis, float requiredSpace) const {
    float before = float(axis == 0 ? padding.left : padding.top);
    float surplus = own.rect().size()[axis] - requiredSpace -
                    float(axis == 0 ? padding.horizontal() : padding.vertical());
    return before + surplus * alignmentOn(axis);
}

// Places a child at an inset from the parent's left or top edge: with the cell's size when
// the group controls it, else in the cell by the alignment.
static void place(RectTransform& child, int axis, float inset, float cell, bool controlled, float alignment) {
    // Insets grow to the right or downwards, so the first child ends up leftmost or topmost.
    auto edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
    float own = child.sizeDelta()[axis];
    if (controlled)
        child.setInsetAndSizeFromParentEdge(edge, inset, cell);
    else
        child.setInsetAndSizeFromParentEdge(edge, inset + (cell - own) * alignment, own);
}

void LayoutGroup::layoutAlong(RectTransform& own, const std::vector<RectTransform*>& children, int axis) {
    float padded = float(axis == 0 ? padding.horizontal() : padding.vertical());
    // Three children have two gaps. The empty case is kept apart because size() - 1 would wrap
    // around on an unsigned zero.
    float needed = padded + (children.empty() ? 0.0f : spacing * float(children.size() - 1));
    float flexible = 0.0f;
    for (const RectTransform* child : children) {
        Share share = shareOf(*child, axis);
        needed += share.size;
        flexible += share.flexible;
    }
    float size = own.rect().size()[axis];
    float position = float(axis == 0 ? padding.left : padding.top);
    float perFlexible = 0.0f;
    // With a size of 300, padding of 20, spacing of 10 and two expanding children of 50, needed is
    // 130. The other 170 gives each 85, so the cells are 135 and fill the group exactly. If too
    // little room is there, children keep their sizes, start at the padding and run past the far
    // edge.
    if (size > needed) {
        // Space left over goes to the flexible children, or else to the alignment.
        if (flexible == 0.0f)
            position = startOffset(own, axis, needed - padded);
        else
            perFlexible = (size - needed) / flexible;
    }
    for (RectTransform* child : children) {
        Share share = shareOf(*child, axis);
        float cell = share.size + share.flexible * perFlexible;
        place(*child, axis, position, cell, controls(axis), alignmentOn(axis));
        position += cell + spacing;
    }
}

void LayoutGroup::layoutAcross(RectTransform& own, const std::vector<RectTransform*>& children, int axis) {
    float size = own.rect().size()[axis];
    // With negative padding this exceeds size; the min() below then holds the cell to size.
    float inner = size - float(axis == 0 ? padding.horizontal() : padding.vertical());
    for (RectTransform* child : children) {
        Share share = shareOf(*child, axis);
        // A flexible child spans the inner width; any child is at least its own size.
        float cell = share.flexible > 0.0f ? std::max(share.size, std::min(inner, size)) : share.size;
        // The offset is worked out per child, so children of different sizes each align on their
        // own. A cell as large as inner leaves no surplus and starts right at the padding.
        place(*child, axis, startOffset(own, axis, cell), cell, controls(axis), alignmentOn(axis));
    }
}

} // namespace engine
