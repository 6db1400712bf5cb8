#pragma once
// Position, rotation and scale in a hierarchy whose child order is stable and is data.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {

enum class Space { World, Self };

class Transform;

// Hears every change of one transform's world pose (its own or a parent's) and of its
// object's layer, so a reader keeping a copy visits only what changed instead of looking
// at everything each frame. A watch and its transform may die in either order.
class TransformWatch {
public:
    TransformWatch() = default;
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;

    void watch(Transform& transform);
    void unwatch();

protected:
    virtual ~TransformWatch() { unwatch(); }
    virtual void changed() = 0;

private:
    friend class Transform;
    Transform* m_transform = nullptr;
    TransformWatch* m_next = nullptr; // the transform's next watch
};

class Transform : public Component {
public:
    ~Transform() override;

    Vector3 localPosition() const { return m_localPosition; }
    void setLocalPosition(const Vector3& position);
    Quaternion localRotation() const { return m_localRotation; }
    void setLocalRotation(const Quaternion& rotation);
    Vector3 localScale() const { return m_localScale; }
    void setLocalScale(const Vector3& scale);
    Vector3 localEulerAngles() const { return math::eulerAngles(m_localRotation); }
    void setLocalEulerAngles(const Vector3& degrees) { setLocalRotation(math::euler(degrees)); }

    Vector3 position() const;
    void setPosition(const Vector3& position);
    Quaternion rotation() const;
    void setRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return math::eulerAngles(rotation()); }
    void setEulerAngles(const Vector3& degrees) { setRotation(math::euler(degrees)); }
    void setPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 lossyScale() const;

    Vector3 forward() const { return math::rotate(rotation(), math::kForward); }
    Vector3 right() const { return math::rotate(rotation(), math::kRight); }
    Vector3 up() const { return math::rotate(rotation(), math::kUp); }

    Transform* parent() const { return m_parent; }
    // Keeps the world pose unless worldPositionStays is false.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(m_children.size()); }
    Transform* getChild(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;
    // Finds a descendant by a path of names: "Cabeza/Camara".
    Transform* find(const std::string& path) const;

    Vector3 transformPoint(const Vector3& point) const;
    Vector3 inverseTransformPoint(const Vector3& point) const;
    Vector3 transformDirection(const Vector3& direction) const;
    Vector3 inverseTransformDirection(const Vector3& direction) const;
    Vector3 transformVector(const Vector3& vector) const;

    void translate(const Vector3& offset, Space relativeTo = Space::Self);
    void rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void rotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void lookAt(const Vector3& target, const Vector3& worldUp = math::kUp);

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;

    // Counts every change of this transform's world pose; the physics world syncs from it.
    unsigned long version() const { return m_version; }

private:
    friend class Runtime;
    friend class GameObject;
    friend class TransformWatch;
    void changed();
    void tellWatches();
    void detachFromParent();

    Vector3 m_localPosition{0.0f};
    Quaternion m_localRotation = Quaternion::identity();
    Vector3 m_localScale{1.0f};
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    mutable Matrix4 m_world{1.0f};
    mutable bool m_dirty = true;
    unsigned long m_version = 0;
    TransformWatch* m_watches = nullptr;
};

} // namespace engine
