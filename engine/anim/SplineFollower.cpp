/*
 * Moves the object by distance travelled rather than by curve parameter, which is what keeps its
 * speed even where points are unevenly spaced. play() samples the curve into a table of running
 * lengths, update() adds speed times scaled time to the distance, and place() looks the distance
 * up in the table to find the curve position. The table describes the path and loop flag of the
 * last play(), while pointAt() reads the live ones, so call play() after changing either.
 */
#include "engine/anim/SplineFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kSamples = 16; // per segment, for the length table
}

void SplineFollower::reflect(Reflector<SplineFollower>& r) {
    r.field("path", &SplineFollower::path)
        .field("speed", &SplineFollower::speed)
        .field("loop", &SplineFollower::loop)
        .field("playOnAwake", &SplineFollower::playOnAwake);
}

void SplineFollower::awake() {
    if (playOnAwake) play();
}

// Also serves as a restart. With fewer than two points the follower is left stopped and the object
// stays where it was.
void SplineFollower::play() {
    m_playing = buildTable();
    m_paused = false;
    m_distance = 0.0f;
    if (m_playing) place();
}

bool SplineFollower::buildTable() {
    m_table.clear();
    if (path.size() < 2) {
        Log::error(fmt::format("{}: the SplineFollower's path needs two points or more, it has {}", name(),
                               path.size()));
        return false;
    }
    // Four points give three segments when open and four when closed, the last one leading back to
    // the first point; the closed table then holds 4 * 16 + 1 = 65 entries.
    int segments = int(path.size()) - (loop ? 0 : 1);
    m_table.push_back(0.0f);
    Vector3 previous = pointAt(0.0f);
    for (int s = 1; s <= segments * kSamples; ++s) {
        Vector3 point = pointAt(float(s) / kSamples);
        m_table.push_back(m_table.back() + math::distance(previous, point));
        previous = point;
    }
    return true;
}

Vector3 SplineFollower::pointAt(float segmentPosition) const {
    int n = int(path.size());
    // The end of the path is a whole number of segments, so the index is held to the last segment
    // and t becomes 1. With four open points, position 3.0 gives segment 2 and t = 1, the last
    // point.
    int segment = std::min(int(segmentPosition), loop ? n - 1 : n - 2);
    float t = segmentPosition - float(segment);
    // An open path repeats its end points as the outer control points.
    auto at = [&](int i) { return path[std::size_t(loop ? (i % n + n) % n : std::clamp(i, 0, n - 1))]; };
    Vector3 p0 = at(segment - 1), p1 = at(segment), p2 = at(segment + 1), p3 = at(segment + 2);
    float t2 = t * t, t3 = t2 * t;
    // At t = 0 this is p1 and at t = 1 it is p2; p0 and p3 only shape the tangents.
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

void SplineFollower::update() {
    if (!m_playing || m_paused || speed <= 0.0f) return;
    float total = m_table.back();
    m_distance += speed * Time::deltaTime();
    if (m_distance >= total) {
        if (loop && total > 0.0f) {
            // Keeps the overshoot, so laps do not lose time: 10.5 on a path of 10 goes on from
            // 0.5.
            m_distance = std::fmod(m_distance, total);
        } else {
            m_distance = total;
            m_playing = false;
        }
    }
    place();
}

void SplineFollower::place() {
    // The sample span holding the distance, then the fraction within it.
    auto above = std::upper_bound(m_table.begin(), m_table.end(), m_distance);
    // upper_bound gives the first entry beyond the distance, so the span starts one before it. At
    // the full length it gives the end, and the clamp to size - 2 keeps i + 1 inside the table.
    std::size_t i =
        std::size_t(std::clamp<long>(long(above - m_table.begin()) - 1, 0, long(m_table.size()) - 2));
    float span = m_table[i + 1] - m_table[i];
    float f = span > 0.0f ? (m_distance - m_table[i]) / span : 0.0f;
    float position = (float(i) + std::clamp(f, 0.0f, 1.0f)) / kSamples;
    Vector3 here = pointAt(position);
    Vector3 ahead = pointAt(std::min(position + 0.5f / kSamples, float(m_table.size() - 1) / kSamples));
    transform().setLocalPosition(here);
    // At the end of the path both points coincide; the last rotation is kept, as there is no
    // direction to look in.
    if (math::distance(here, ahead) > 1e-5f) transform().setLocalRotation(math::lookRotation(ahead - here));
}

} // namespace engine
