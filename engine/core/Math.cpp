/*
 * Scalar, vector, colour and rotation helpers built on glm, taking and returning angles in degrees
 * and using radians inside. They share no state and lean on one another: clamped interpolations
 * limit t to 0..1, and angle differences wrap through repeatAngle. Input without a usable
 * direction mostly gets a fixed fallback, such as a zero vector or the identity rotation, so that
 * no near-zero length is divided by.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

namespace {
constexpr float kEpsilon = 1e-5f;
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;
} // namespace

float clamp(float value, float min, float max) {
    // std::clamp requires min <= max, so the caller must pass the bounds in order.
    return std::clamp(value, min, max);
}
float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}
int clamp(int value, int min, int max) {
    return std::clamp(value, min, max);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float inverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero. inverseLerp(10, 20, 15) gives 0.5; reversed ends work too,
    // since both differences change sign.
    return a == b ? 0.0f : clamp01((value - a) / (b - a));
}
Vector3 lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * clamp01(t);
}

Color lerp(const Color& a, const Color& b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float moveTowards(float current, float target, float maxDelta) {
    // Landing on the target when it is within reach prevents overshoot: 9 towards 10 by 3 gives
    // 10, while 0 towards 10 by 3 gives 3.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 moveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 delta = target - current;
    float length = glm::length(delta);
    // The zero test matters when maxDistance is negative: the first test then fails and the
    // division below would be by zero.
    if (length <= maxDistance || length == 0.0f) return target;
    return current + delta / length * maxDistance;
}

float repeatAngle(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
    if (wrapped < 0.0f) wrapped += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which is outside the
    // half-open range.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

float deltaAngle(float current, float target) {
    float delta = repeatAngle(target - current);
    // From 10 to 350 the wrapped 340 becomes -20; an exact half turn stays +180.
    return delta > 180.0f ? delta - 360.0f : delta;
}

float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

float angle(const Vector3& from, const Vector3& to) {
    float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos returns NaN.
    return std::acos(std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f)) * kRadToDeg;
}

float signedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float unsignedAngle = angle(from, to);
    // From kRight to kUp is +90 about kForward and -90 about its opposite.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vector3 normalized(const Vector3& v) {
    float length = glm::length(v);
    return length > kEpsilon ? v / length : Vector3(0.0f);
}

float distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

Vector3 projectOnPlane(const Vector3& v, const Vector3& normal) {
    float squared = glm::dot(normal, normal);
    if (squared < 1e-15f) return v;
    // Dividing by the squared length lets normal have other lengths than 1: (3, 4, 0) with normal
    // (0, 2, 0) gives (3, 0, 0).
    return v - normal * glm::dot(v, normal) / squared;
}

Vector3 slerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float lengthA = glm::length(a), lengthB = glm::length(b);
    if (lengthA < kEpsilon || lengthB < kEpsilon) return a + (b - a) * t;
    Vector3 from = a / lengthA, to = b / lengthB;
    float theta = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
    Vector3 direction;
    if (theta < kEpsilon) {
        // Nearly parallel directions give no reliable turning axis, so blend them linearly and
        // restore unit length.
        direction = normalized(from + (to - from) * t);
    } else {
        Vector3 axis = glm::cross(from, to);
        if (glm::length(axis) < kEpsilon) { // opposite directions: turn about any perpendicular axis
            // The helper axis must not lie along from, or this cross product would vanish as well.
            axis = glm::cross(from, std::abs(from.x) < 0.9f ? kRight : kUp);
        }
        direction = glm::angleAxis(theta * t, glm::normalize(axis)) * from;
    }
    return direction * (lengthA + (lengthB - lengthA) * t);
}

Vector3 slerp(const Vector3& a, const Vector3& b, float t) {
    return slerpUnclamped(a, b, clamp01(t));
}

void orthoNormalize(Vector3& normal, Vector3& tangent) {
    // The normal must be unit length first, because the next line's projection relies on it.
    normal = normalized(normal);
    tangent = normalized(tangent - normal * glm::dot(normal, tangent));
}

Quaternion euler(float x, float y, float z) {
    glm::quat qx = glm::angleAxis(x * kDegToRad, kRight);
    glm::quat qy = glm::angleAxis(y * kDegToRad, kUp);
    glm::quat qz = glm::angleAxis(z * kDegToRad, kForward);
    // The rightmost factor acts first; eulerAngles depends on this order.
    return qy * qx * qz;
}

Quaternion euler(const Vector3& degrees) {
    return euler(degrees.x, degrees.y, degrees.z);
}

Vector3 eulerAngles(const Quaternion& q) {
    // Inverse of R = Ry * Rx * Rz: read pitch from the forward vector's height, then yaw and roll.
    glm::mat3 m = glm::mat3_cast(glm::normalize(glm::quat(q)));
    // glm indexes by column, so m[2] is the rotated +Z axis; a pitch of 30 degrees gives it a y of
    // -0.5.
    float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinPitch), y, z;
    // Close to a vertical pitch both atan2 arguments for yaw shrink towards zero, and so do those
    // for roll.
    if (std::abs(sinPitch) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else { // gimbal lock: put all the turn into yaw
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {repeatAngle(x * kRadToDeg), repeatAngle(y * kRadToDeg), repeatAngle(z * kRadToDeg)};
}

Quaternion angleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * kDegToRad, normalized(axis));
}

Quaternion lookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = normalized(forward);
    if (glm::length(f) < kEpsilon) return Quaternion::identity();
    Vector3 right = glm::cross(up, f);
    // When up is parallel to forward, another helper axis is chosen that is not.
    if (glm::length(right) < kEpsilon) right = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
    right = glm::normalize(right);
    Vector3 realUp = glm::cross(f, right);
    return glm::quat_cast(glm::mat3(right, realUp, f));
}

float dot(const Quaternion& a, const Quaternion& b) {
    return glm::dot(glm::quat(a), glm::quat(b));
}

Quaternion slerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    glm::quat from = a, to = b;
    // q and -q are the same rotation; flipping one takes the shorter arc.
    if (glm::dot(from, to) < 0.0f) to = -to;
    float cosTheta = glm::dot(from, to);
    glm::quat result;
    // sin(theta) is close to zero here, so the general formula would divide by it.
    if (cosTheta > 1.0f - kEpsilon) {
        result = from + (to - from) * t;
    } else {
        float theta = std::acos(std::clamp(cosTheta, -1.0f, 1.0f));
        result = (from * std::sin((1.0f - t) * theta) + to * std::sin(t * theta)) / std::sin(theta);
    }
    float length = glm::length(result);
    return length > 0.0f ? Quaternion(result / length) : Quaternion::identity();
}

Quaternion slerp(const Quaternion& a, const Quaternion& b, float t) {
    return slerpUnclamped(a, b, clamp01(t));
}

float angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::abs(dot(a, b)), 1.0f);
    // A quaternion holds half the angle, hence the doubling. Differences under roughly 0.16
    // degrees read as 0, which makes rotateTowards snap to its target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRadToDeg;
}

Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float total = angle(from, to);
    if (total == 0.0f) return to;
    // With 90 degrees to go and 30 allowed, t is 1/3; the limit of 1 prevents turning past the
    // target.
    return slerpUnclamped(from, to, std::min(1.0f, maxDegrees / total));
}

Quaternion inverse(const Quaternion& q) {
    return glm::inverse(glm::quat(q));
}
Vector3 rotate(const Quaternion& q, const Vector3& v) {
    return glm::quat(q) * v;
}

bool isFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool isFinite(const Quaternion& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

} // namespace engine::math
