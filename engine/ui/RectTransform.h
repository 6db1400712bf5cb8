#pragma once
// The rectangle of a UI element, placed in its parent's rectangle by anchors (fractions of
// the parent's rectangle), a pivot (a fraction of its own), an anchored position (of the
// pivot from the anchors' reference point) and a size delta (its size beyond the anchors').
//
// It sits beside the object's Transform and drives its local x and y. The Transform stays
// the truth for whoever moves it directly: a local or world move shows up in the anchored
// position, and a change of the parent's rectangle moves the children as their anchors say.
// Rotation and scale are the Transform's.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Rect.h"

#include <array>

namespace engine {

template <class T> class Reflector;
class GameObject;

class RectTransform : public Component {
public:
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return m_anchorMin; }
    void setAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return m_anchorMax; }
    void setAnchorMax(Vector2 value);
    Vector2 pivot() const { return m_pivot; }
    void setPivot(Vector2 value);
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 value);
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void setSizeDelta(Vector2 value);

    // In local space, with the pivot at the origin.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vector3, 4> worldCorners() const;
    // Kept until the world pose changes: hit tests run it over every element.
    const Matrix4& worldToLocal() const;

    // Anchors to one edge of the parent, inset from it, with the given size along it.
    void setInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's RectTransform, or null.
    RectTransform* parentRect() const;
    // The object's RectTransform, added if it has none: UI components need one.
    static RectTransform& ensure(GameObject& object);

    void awake() override;
    static void reflect(Reflector<RectTransform>& r);

private:
    Transform& own() const;
    Vector2 anchorReference() const;
    // Takes in a direct move of the Transform since it was last placed.
    void adoptMove() const;
    // Writes the local position the anchored position gives.
    void place() const;
    // Both, unless nothing moved since the last placement.
    void sync() const;
    // sync(), for the parents first: before a world-space query.
    void syncWithParents() const;
    void placeChildren() const;
    // Changes what the rectangle is made of, keeping the parts that did not change.
    template <class Change> void reshape(Change change);

    Vector2 m_anchorMin{0.5f};
    Vector2 m_anchorMax{0.5f};
    Vector2 m_pivot{0.5f};
    Vector2 m_sizeDelta{100.0f};
    mutable Vector2 m_anchoredPosition{0.0f};

    mutable Transform* m_transform = nullptr;
    // What place() last wrote, from which reference point, under which parent, and the
    // Transform's version after it.
    mutable bool m_placed = false;
    mutable Vector2 m_written{0.0f};
    mutable Vector2 m_writtenReference{0.0f};
    mutable const Transform* m_placedParent = nullptr;
    mutable unsigned long m_placedVersion = 0;

    mutable const Transform* m_parentKey = nullptr;
    mutable Ref<RectTransform> m_parentRect;
    // The rectangle, until our fields or the parent's rectangle change.
    mutable bool m_rectValid = false;
    mutable const Transform* m_rectParent = nullptr;
    mutable Rect m_rect;
    mutable Matrix4 m_worldToLocal{1.0f};
    mutable unsigned long m_inverseVersion = ~0ul;
};

} // namespace engine
