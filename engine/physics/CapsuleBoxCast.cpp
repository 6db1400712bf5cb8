#include "engine/physics/CapsuleBoxCast.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <limits>

namespace engine::physics {

namespace {

using Vec = glm::dvec3;

// Bullet's continuous cast stops where the shapes come this close.
constexpr double kCastTolerance = 0.001;
// The sweep drops a hit whose normal is this close to square to the motion.
constexpr double kGraze = 1e-4;
// What Bullet's float arithmetic may add to a distance or turn a normal by: positions some
// metres from zero carry errors of a few micrometres, over cores some 0.3 m apart.
constexpr double kDistanceSlack = 5e-5;
constexpr double kNormalSlack = 8e-5;
// Cores closer than this may be met by Bullet's penetration solver, whose normal is its own.
constexpr double kMinCoreGap = 0.01;
// A graze over a longer motion could close the cast's tolerance within the motion.
constexpr double kMaxMotion = 10;

Vec toDouble(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// A vector in the frame of basis.
Vec turnedInto(const btMatrix3x3& basis, const Vec& v) {
    Vec local;
    for (int j = 0; j < 3; ++j)
        local[j] = double(basis[0][j]) * v.x + double(basis[1][j]) * v.y + double(basis[2][j]) * v.z;
    return local;
}

// The shortest vector from the box [-h, h] to the segment from a to b. The squared distance
// along the segment is a sum of one convex piecewise quadratic per axis, so its least value
// is the least of the pieces' between the points where the segment crosses a face's plane.
Vec segmentFromBox(const Vec& a, const Vec& b, const Vec& h) {
    Vec d = b - a;
    // Crossings outside the segment fold onto its ends and make empty pieces.
    std::array<double, 8> cuts{0, 1};
    for (int i = 0; i < 3; ++i) {
        for (int side = 0; side < 2; ++side) {
            double plane = side ? h[i] : -h[i];
            cuts[2 + 2 * i + side] = d[i] != 0 ? std::clamp((plane - a[i]) / d[i], 0.0, 1.0) : 0.0;
        }
    }
    std::sort(cuts.begin(), cuts.end());
    Vec best(std::numeric_limits<double>::infinity());
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        Vec middle = a + d * (0.5 * (cuts[k] + cuts[k + 1]));
        double along = 0, squared = 0;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(middle[i]) <= h[i]) continue;
            double face = middle[i] > 0 ? h[i] : -h[i];
            along -= (a[i] - face) * d[i];
            squared += d[i] * d[i];
        }
        double s = squared > 0 ? std::clamp(along / squared, cuts[k], cuts[k + 1]) : cuts[k];
        Vec point = a + d * s;
        Vec out = point - glm::clamp(point, -h, h);
        if (glm::dot(out, out) < glm::dot(best, best)) best = out;
    }
    return best;
}

// The gap between the box and the bounds, in its frame, of all the segment passes through.
double sweptGap(const Vec& a, const Vec& b, const Vec& motion, const Vec& h) {
    Vec low = glm::min(glm::min(a, b), glm::min(a, b) + motion);
    Vec high = glm::max(glm::max(a, b), glm::max(a, b) + motion);
    return glm::length(glm::max(glm::max(low - h, -h - high), Vec(0)));
}

} // namespace

bool capsuleCastIdle(const btCapsuleShape& capsule, const btVector3& from, const btVector3& to,
                     btScalar reach, const btBoxShape& box, const btTransform& boxPose) {
    // In the box's frame, where its core is [-h, h]; the motion as Bullet takes it, in floats.
    const btMatrix3x3& basis = boxPose.getBasis();
    Vec centre = turnedInto(basis, toDouble(from) - toDouble(boxPose.getOrigin()));
    Vec half(0);
    half[capsule.getUpAxis()] = capsule.getHalfHeight();
    Vec a = centre - turnedInto(basis, half);
    Vec b = centre + turnedInto(basis, half);
    Vec motion = turnedInto(basis, toDouble(to - from));
    Vec h = toDouble(box.getHalfExtentsWithoutMargin());
    double margins = double(capsule.getMargin()) + double(box.getMargin());

    double swept = sweptGap(a, b, motion * double(reach), h);
    if (swept > kMinCoreGap && swept - margins > kCastTolerance + kDistanceSlack) return true;
    Vec out = segmentFromBox(a, b, h);
    double core = glm::length(out);
    if (core < kMinCoreGap) return false;
    double length = glm::length(motion);
    return length <= kMaxMotion && glm::dot(motion, out) >= -(kGraze - kNormalSlack) * length * core;
}

} // namespace engine::physics
