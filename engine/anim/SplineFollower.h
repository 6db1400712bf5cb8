#pragma once
// Moves its object at a constant speed along a smooth path (a Catmull-Rom spline through
// the points, in the parent's space), facing the way it goes. It runs on scaled time in the
// per-frame step. A disabled follower does not move and does not count as playing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <vector>

namespace engine {

class SplineFollower : public Component {
public:
    std::vector<Vector3> path; // two points or more; read again by play()
    float speed = 1.0f;        // metres per second along the path
    bool loop = true;          // the path closes back to its first point and goes round
    bool playOnAwake = true;

    bool isPlaying() const { return m_playing && !m_paused && isActiveAndEnabled(); }
    // From the first point.
    void play();
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }

    void awake() override;
    void update() override;
    static void reflect(Reflector<SplineFollower>& r);

private:
    bool buildTable();
    Vector3 pointAt(float segmentPosition) const; // segment index + fraction
    void place();

    bool m_playing = false; // an open path stops at its end
    bool m_paused = false;
    float m_distance = 0.0f;
    std::vector<float> m_table; // path length at each sample, kSamples per segment
};

} // namespace engine
