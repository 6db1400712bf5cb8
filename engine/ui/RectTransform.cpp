/*
 * Turns anchors, pivot, anchored position and size delta into a local rectangle and writes the
 * resulting x and y to the object's Transform. Setters first take in a direct move of the
 * Transform, then change fields and place the object; changes of shape also place its children.
 * Queries that depend on the pose compare the Transform's version with the one recorded at the
 * last placement and place again only if it differs. Much of this state is mutable, so const
 * queries can move the Transform.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Fields.h"

namespace engine {

void RectTransform::reflect(Reflector<RectTransform>& r) {
    r.field("anchorMin", &RectTransform::m_anchorMin)
        .field("anchorMax", &RectTransform::m_anchorMax)
        .field("pivot", &RectTransform::m_pivot)
        .field("anchoredPosition", &RectTransform::m_anchoredPosition)
        .field("sizeDelta", &RectTransform::m_sizeDelta);
}

void RectTransform::awake() {
    sync();
    placeChildren();
}

RectTransform& RectTransform::ensure(GameObject& object) {
    if (RectTransform* rect = object.getComponent<RectTransform>()) return *rect;
    return object.addComponent<RectTransform>();
}

Transform& RectTransform::own() const {
    if (!m_transform) m_transform = &transform();
    return *m_transform;
}

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = own().parent();
    if (!parent) return nullptr;
    // An empty reference is looked up again even under the same parent, so a RectTransform added
    // to it later is found.
    if (parent != m_parentKey || !m_parentRect) {
        m_parentKey = parent;
        m_parentRect = parent->gameObject().getComponent<RectTransform>();
    }
    return m_parentRect.get();
}

Rect RectTransform::rect() const {
    const Transform* parent = own().parent();
    if (!m_rectValid || parent != m_rectParent) {
        // A parent 200 wide, anchors at 0.25 and 0.75 and a size delta of 10 give 200 * 0.5 + 10 =
        // 110; with pivot 0.5, x is -55.
        Vector2 size = m_sizeDelta;
        if (const RectTransform* area = parentRect())
            size += area->rect().size() * (m_anchorMax - m_anchorMin);
        m_rect = {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
        m_rectValid = true;
        m_rectParent = parent;
    }
    return m_rect;
}

Vector2 RectTransform::anchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return Vector2(0.0f);
    Rect area = parent->rect();
    Vector2 low = area.position() + area.size() * m_anchorMin;
    Vector2 high = area.position() + area.size() * m_anchorMax;
    return low + (high - low) * m_pivot;
}

void RectTransform::adoptMove() const {
    const Transform& t = own();
    // Before the first placement the stored anchored position wins over whatever the Transform
    // holds.
    if (!m_placed || t.version() == m_placedVersion) return;
    Vector2 local(t.localPosition());
    // The version also rises when a parent moves; an unchanged local position leaves nothing to
    // take in.
    if (local == m_written) return;
    // Relative to the layout it was placed in; after a re-parenting that kept its world
    // pose, relative to the new parent.
    m_anchoredPosition = local - (t.parent() == m_placedParent ? m_writtenReference : anchorReference());
}

void RectTransform::place() const {
    Transform& t = own();
    Vector3 local = t.localPosition();
    Vector2 reference = anchorReference();
    Vector2 target = reference + m_anchoredPosition;
    if (Vector2(local) != target) t.setLocalPosition({target, local.z});
    m_placed = true;
    m_written = target;
    m_writtenReference = reference;
    m_placedParent = t.parent();
    // Read after the write above, or our own move would look like a direct one at the next sync().
    m_placedVersion = t.version();
}

void RectTransform::sync() const {
    // The Transform's version counts every move of it, its parents and a re-parenting.
    if (m_placed && own().version() == m_placedVersion) return;
    adoptMove();
    place();
}

void RectTransform::syncWithParents() const {
    if (m_placed && own().version() == m_placedVersion) return;
    // Placing a parent can move this object in the world, so it must happen before our version is
    // recorded.
    if (const RectTransform* parent = parentRect()) parent->syncWithParents();
    sync();
}

void RectTransform::placeChildren() const {
    for (Transform* child : own().children()) {
        const RectTransform* rect = child->gameObject().getComponent<RectTransform>();
        if (!rect) continue;
        // A direct move is measured against the old reference first, since place() overwrites both
        // it and the position.
        rect->adoptMove();
        rect->m_rectValid = false;
        rect->place();
        // Its own rectangle follows ours only where its anchors are apart.
        if (rect->m_anchorMin != rect->m_anchorMax) rect->placeChildren();
    }
}

Vector2 RectTransform::anchoredPosition() const {
    sync();
    return m_anchoredPosition;
}

void RectTransform::setAnchoredPosition(Vector2 value) {
    adoptMove();
    m_anchoredPosition = value;
    place();
}

template <class Change> void RectTransform::reshape(Change change) {
    adoptMove();
    change();
    // Cleared before placeChildren(), whose anchor references read this rectangle.
    m_rectValid = false;
    place();
    placeChildren();
}

void RectTransform::setAnchorMin(Vector2 value) {
    reshape([&] { m_anchorMin = value; });
}

void RectTransform::setAnchorMax(Vector2 value) {
    reshape([&] { m_anchorMax = value; });
}

void RectTransform::setPivot(Vector2 value) {
    reshape([&] { m_pivot = value; });
}

void RectTransform::setSizeDelta(Vector2 value) {
    if (value != m_sizeDelta) reshape([&] { m_sizeDelta = value; });
}

// Joining the anchors on the axis makes the size delta the whole size. With inset 10, size 40 and
// pivot 0.5 the position is 10 + 20 = 30 from the left or bottom edge, or -10 - 20 = -30 from the
// top or right.
void RectTransform::setInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    reshape([&] {
        m_anchorMin[axis] = m_anchorMax[axis] = fromEnd ? 1.0f : 0.0f;
        m_sizeDelta[axis] = size;
        m_anchoredPosition[axis] =
            fromEnd ? -inset - size * (1.0f - m_pivot[axis]) : inset + size * m_pivot[axis];
    });
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    syncWithParents();
    Rect r = rect();
    const Matrix4& world = own().localToWorldMatrix();
    auto corner = [&](float x, float y) { return Vector3(world * Vector4(x, y, 0.0f, 1.0f)); };
    return {corner(r.x, r.y), corner(r.x, r.y + r.height), corner(r.x + r.width, r.y + r.height),
            corner(r.x + r.width, r.y)};
}

const Matrix4& RectTransform::worldToLocal() const {
    // Comes before the version is read, since it may move the Transform and outdate the stored
    // inverse.
    syncWithParents();
    const Transform& t = own();
    if (t.version() != m_inverseVersion) {
        m_worldToLocal = glm::inverse(t.localToWorldMatrix());
        m_inverseVersion = t.version();
    }
    return m_worldToLocal;
}

} // namespace engine
