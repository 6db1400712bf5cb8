#pragma once
// Vector and rotation types. Every number in the game's data assumes: Y up, +Z forward,
// +X right; Euler angles in degrees applied Z, then X, then Y, read back in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Matrix4 = glm::mat4;

// A default-constructed quaternion is all zeros, which no rotation equals: the game reads it as
// "none yet" (the quick turn before its first request); use identity().
struct Quaternion : glm::quat {
    Quaternion() : glm::quat(0.0f, 0.0f, 0.0f, 0.0f) {}
    Quaternion(const glm::quat& q) : glm::quat(q) {}
    Quaternion(float qw, float qx, float qy, float qz) : glm::quat(qw, qx, qy, qz) {}
    static Quaternion identity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }
};

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    bool operator==(const Color&) const = default;
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
};

namespace math {

inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr Vector3 kRight{1, 0, 0};

float clamp(float value, float min, float max);
float clamp01(float value);
int clamp(int value, int min, int max);
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float value);
Vector3 lerp(const Vector3& a, const Vector3& b, float t);
Color lerp(const Color& a, const Color& b, float t);
float moveTowards(float current, float target, float maxDelta);
Vector3 moveTowards(const Vector3& current, const Vector3& target, float maxDistance);
// Shortest difference between two angles in degrees, in [-180, 180].
float deltaAngle(float current, float target);
float lerpAngle(float a, float b, float t);
// Wraps degrees into [0, 360).
float repeatAngle(float degrees);

// Angle in degrees between two vectors, in [0, 180].
float angle(const Vector3& from, const Vector3& to);
float signedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 normalized(const Vector3& v); // zero for very short vectors
float distance(const Vector3& a, const Vector3& b);
Vector3 projectOnPlane(const Vector3& v, const Vector3& normal);
// Spherical interpolation of directions that also interpolates the magnitude.
Vector3 slerp(const Vector3& a, const Vector3& b, float t);
Vector3 slerpUnclamped(const Vector3& a, const Vector3& b, float t);
// Makes normal unit length and tangent unit length and orthogonal to it.
void orthoNormalize(Vector3& normal, Vector3& tangent);

Quaternion euler(const Vector3& degrees);
Quaternion euler(float x, float y, float z);
Vector3 eulerAngles(const Quaternion& q);
Quaternion angleAxis(float degrees, const Vector3& axis);
// Rotation whose +Z looks along forward with +Y as close to up as possible.
Quaternion lookRotation(const Vector3& forward, const Vector3& up = kUp);
Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion slerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// Angle in degrees between two rotations.
float angle(const Quaternion& a, const Quaternion& b);
float dot(const Quaternion& a, const Quaternion& b);
Quaternion inverse(const Quaternion& q);
Vector3 rotate(const Quaternion& q, const Vector3& v);
bool isFinite(const Vector3& v);
bool isFinite(const Quaternion& q);

} // namespace math
} // namespace engine
