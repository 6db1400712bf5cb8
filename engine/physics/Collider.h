#pragma once
// The base of every collider: the shape an object has in the physics world. A collider
// is in the world while it is enabled and its object active; disabling it or its object
// takes it out at once and ends its contacts without exit events. A shape the world cannot
// take (a zero or non-finite size or scale, or a part beyond 1e5 m of the origin along an
// axis) logs one error naming the object and stays inert until mended. Sizes are metres, taken by magnitude.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/render/Bounds.h"

#include <memory>
#include <utility>

namespace engine {

class Mesh;
class Rigidbody;

namespace physics {
struct ColliderEntry;
class WorldImpl;
} // namespace physics

class Collider : public Component {
public:
    // A trigger reports overlaps (onTrigger...) instead of colliding.
    // Default false.
    bool isTrigger() const { return m_isTrigger; }
    void setTrigger(bool trigger);
    // The body this collider moves with: the nearest Rigidbody on its object or above it.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the shape; empty while the collider is out of the world or inert.
    Bounds bounds() const;

    // Joins or leaves the world.
    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflector<Collider>& r);

protected:
    // The shape in the object's local space, before the transform's scale.
    struct Shape {
        enum class Kind { Box, Sphere, Capsule, Mesh } kind = Kind::Box;
        Vector3 center{0.0f};
        Vector3 size{0.0f};  // box
        float radius = 0.0f; // sphere, capsule
        float height = 0.0f; // capsule, end to end
        int direction = 1;   // capsule axis: 0 x, 1 y, 2 z
        std::shared_ptr<Mesh> mesh;
        bool convex = false;
    };
    virtual Shape shape() const = 0;
    // Sets one of the shape's settings and rebuilds the collider in the world.
    template <class V> void changeShape(V& setting, V value) {
        setting = std::move(value);
        shapeChanged();
    }
    void shapeChanged();

private:
    friend class physics::WorldImpl;
    bool m_isTrigger = false;
    physics::ColliderEntry* m_entry = nullptr;
};

} // namespace engine
