/*
 * Keeps a tree of positions, rotations and scales stored relative to the parent, and derives world
 * values from them on demand. A write to a local value ends in changed(), which marks the
 * transform and its whole subtree stale and notifies the linked watches; the world matrix is then
 * rebuilt at the next read. World-space setters convert into the parent's space and go through the
 * local setters, so the no-change test lives in one place. Reparenting writes the fields directly
 * and reports once, after the links are in place.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// The watch is itself the list node, pushed at the head, so linking allocates nothing. It follows
// one transform at a time: any earlier link is dropped first.
void TransformWatch::watch(Transform& transform) {
    unwatch();
    m_transform = &transform;
    m_next = transform.m_watches;
    transform.m_watches = this;
}

void TransformWatch::unwatch() {
    if (!m_transform) return;
    // Walks the links rather than the nodes, so removing the head and removing a middle entry are
    // the same write.
    TransformWatch** link = &m_transform->m_watches;
    while (*link != this)
        link = &(*link)->m_next;
    *link = m_next;
    m_transform = nullptr;
    m_next = nullptr;
}

Transform::~Transform() {
    // Watches may outlive the transform. Clearing their pointers makes a later unwatch() return at
    // once instead of walking a destroyed list.
    for (TransformWatch* watch = m_watches; watch;) {
        TransformWatch* next = watch->m_next;
        watch->m_transform = nullptr;
        watch->m_next = nullptr;
        watch = next;
    }
}

void Transform::tellWatches() {
    // The next link is read after the call returns, so a watch has to stay linked while its
    // changed() runs.
    for (TransformWatch* watch = m_watches; watch; watch = watch->m_next)
        watch->changed();
}

void Transform::changed() {
    ++m_version;
    // Set before the watches run, so one that reads this transform's matrix gets the new value.
    // There is no early return when already stale, since the version and the watches count each
    // change.
    m_dirty = true;
    tellWatches();
    for (Transform* child : m_children)
        child->changed();
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (m_dirty) {
        Matrix4 local = glm::translate(Matrix4(1.0f), m_localPosition) *
                        glm::mat4_cast(glm::quat(m_localRotation)) * glm::scale(Matrix4(1.0f), m_localScale);
        // The parent call refreshes stale ancestors first. A clean flag can be trusted only
        // because changed() reaches all descendants.
        m_world = m_parent ? m_parent->localToWorldMatrix() * local : local;
        m_dirty = false;
    }
    return m_world;
}

Matrix4 Transform::worldToLocalMatrix() const {
    // Inverted anew on each call; only the forward matrix is cached.
    return glm::inverse(localToWorldMatrix());
}

// Writing the value a transform already holds is no change: a player standing still, or a
// camera turned by nothing, leaves its subtree and the physics world alone.
void Transform::setLocalPosition(const Vector3& position) {
    if (position == m_localPosition) return;
    m_localPosition = position;
    changed();
}

void Transform::setLocalRotation(const Quaternion& rotation) {
    // Normalizing a unit quaternion again may move its last bits: the value read back
    // and the value it was made from both count as held.
    if (rotation == m_localRotation) return;
    Quaternion normalized = glm::normalize(glm::quat(rotation));
    if (normalized == m_localRotation) return;
    m_localRotation = normalized;
    changed();
}

void Transform::setLocalScale(const Vector3& scale) {
    if (scale == m_localScale) return;
    m_localScale = scale;
    changed();
}

Vector3 Transform::position() const {
    return Vector3(localToWorldMatrix()[3]);
}

void Transform::setPosition(const Vector3& position) {
    // With an unrotated parent at (10,0,0) and scale 2, world (14,0,0) becomes local (2,0,0).
    setLocalPosition(m_parent ? Vector3(m_parent->worldToLocalMatrix() * Vector4(position, 1.0f)) : position);
}

Quaternion Transform::rotation() const {
    return m_parent ? Quaternion(glm::quat(m_parent->rotation()) * glm::quat(m_localRotation))
                    : m_localRotation;
}

void Transform::setRotation(const Quaternion& rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    setLocalRotation(m_parent
                         ? Quaternion(glm::inverse(glm::quat(m_parent->rotation())) * glm::quat(rotation))
                         : rotation);
}

void Transform::setPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    setPosition(position);
    setRotation(rotation);
}

Vector3 Transform::lossyScale() const {
    // Multiplies scales per axis and ignores rotations between levels, so skew from a rotated,
    // unevenly scaled parent is not represented.
    return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}

// Only unlinks; the cached matrix still reflects the old parent until the caller runs changed().
void Transform::detachFromParent() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    m_parent = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    if (parent && (parent == this || parent->isChildOf(*this))) return; // would make a cycle
    // The world pose must be read before detaching, while the old parent still contributes to it.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    detachFromParent();
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    if (worldPositionStays) {
        m_localPosition =
            parent ? Vector3(parent->worldToLocalMatrix() * Vector4(worldPosition, 1.0f)) : worldPosition;
        m_localRotation =
            parent ? Quaternion(glm::inverse(glm::quat(parent->rotation())) * glm::quat(worldRotation))
                   : worldRotation;
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1.0f);
        // The divisor is kept off zero and the sign is applied separately: world scale 6 under
        // parent scale -2 gives 6 / 2 * -1 = -3. A zero parent axis yields local scale 0.
        m_localScale = worldScale / glm::max(glm::abs(parentScale), Vector3(1e-6f)) * glm::sign(parentScale);
    }
    changed();
    gameObject().parentChanged();
}

Transform* Transform::getChild(int index) const {
    return index >= 0 && index < childCount() ? m_children[std::size_t(index)] : nullptr;
}

int Transform::siblingIndex() const {
    if (!m_parent) return 0;
    auto& siblings = m_parent->m_children;
    return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(siblings.begin() + siblingIndex());
    // Clamped after the removal, so the size itself means last place: with four children, index 9
    // becomes 3. Order does not affect matrices, so changed() is not needed.
    index = std::clamp(index, 0, int(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return *t;
}

// A transform counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::find(const std::string& path) const {
    const Transform* current = this;
    std::size_t begin = 0;
    // Each part descends one level: "Arm/Hand" looks for Arm here, then Hand under it. The first
    // child with a matching name is taken and not reconsidered if a later part fails; a part
    // without a match gives null.
    while (current && begin <= path.size()) {
        std::size_t end = path.find('/', begin);
        std::string part = path.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        const Transform* next = nullptr;
        for (Transform* child : current->m_children) {
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        current = next;
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return const_cast<Transform*>(current);
}

Vector3 Transform::transformPoint(const Vector3& point) const {
    return Vector3(localToWorldMatrix() * Vector4(point, 1.0f));
}
Vector3 Transform::inverseTransformPoint(const Vector3& point) const {
    return Vector3(worldToLocalMatrix() * Vector4(point, 1.0f));
}
Vector3 Transform::transformDirection(const Vector3& direction) const {
    // Rotation only, so the length is kept, unlike transformVector, which also scales.
    return math::rotate(rotation(), direction);
}
Vector3 Transform::inverseTransformDirection(const Vector3& direction) const {
    return math::rotate(math::inverse(rotation()), direction);
}
Vector3 Transform::transformVector(const Vector3& vector) const {
    // A fourth component of 0 cancels the translation.
    return Vector3(localToWorldMatrix() * Vector4(vector, 0.0f));
}

void Transform::translate(const Vector3& offset, Space relativeTo) {
    setPosition(position() + (relativeTo == Space::Self ? transformDirection(offset) : offset));
}

void Transform::rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion turn = math::euler(eulerDegrees);
    if (relativeTo == Space::Self)
        setLocalRotation(glm::quat(m_localRotation) * glm::quat(turn));
    else
        setRotation(glm::quat(turn) * glm::quat(rotation()));
}

void Transform::rotate(const Vector3& axis, float degrees, Space relativeTo) {
    Quaternion turn = math::angleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        setLocalRotation(glm::quat(m_localRotation) * glm::quat(turn));
    else
        setRotation(glm::quat(turn) * glm::quat(rotation()));
}

void Transform::rotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion turn = math::angleAxis(degrees, axis);
    // The offset from the point is turned, then the orientation by the same amount, so the object
    // keeps the same side towards the point.
    setPosition(point + math::rotate(turn, position() - point));
    setRotation(glm::quat(turn) * glm::quat(rotation()));
}

void Transform::lookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 direction = target - position();
    // A target at almost the same position gives no usable direction, so the rotation is left as
    // it is.
    if (glm::length(direction) > 1e-6f) setRotation(math::lookRotation(direction, worldUp));
}

} // namespace engine
