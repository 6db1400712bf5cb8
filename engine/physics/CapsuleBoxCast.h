#pragma once
// A cheap verdict on one candidate of a controller's sweep: whether Bullet's cast of the
// upright capsule against a box can come to nothing the sweep keeps. Bullet's continuous
// cast refuses a pair when the first closest points' normal shows no approach, or when the
// shapes stay over its 1 mm tolerance apart through the motion; the sweep drops a hit whose
// normal is within 1e-4 of square to the motion (a graze), and one no nearer than the
// nearest hit it already holds. The verdict is worked out exactly (in double precision, on
// the shapes' cores and margins as Bullet sees them) and claims only what holds with room to
// spare for Bullet's own float arithmetic, so a skipped cast is one whose result the sweep
// never uses.
#include <btBulletCollisionCommon.h>

namespace engine::physics {

// True when the cast of capsule (upright, centred at from, moved to to) against box, posed
// at boxPose, surely ends in no hit, a graze, or a hit at reach (a fraction of the motion)
// or beyond. False whenever that is not certain, including a capsule whose core reaches
// into or nearly into the box's.
bool capsuleCastIdle(const btCapsuleShape& capsule, const btVector3& from, const btVector3& to,
                     btScalar reach, const btBoxShape& box, const btTransform& boxPose);

} // namespace engine::physics
