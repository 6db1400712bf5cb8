#pragma once
// Frame time as the game reads it. Time::deltaTime() is the unscaled delta, capped at
// maximumDeltaTime, times timeScale; inside a fixed step it is the fixed step.

namespace engine {

// One runtime's clock, advanced by Runtime::frame; seconds throughout.
struct Clock {
    // Settings.
    float timeScale = 1.0f;               // >= 0; 0 stops scaled time and the fixed steps
    float fixedDeltaTime = 0.02f;         // the fixed step; 0 or less runs no fixed steps
    float maximumDeltaTime = 1.0f / 3.0f; // the cap on one frame's unscaled delta before scaling

    // Runtime state.
    float deltaTime = 0.0f;         // scaled, capped
    float unscaledDeltaTime = 0.0f; // as the frame reported it
    double time = 0.0;              // scaled time at the start of this frame
    double unscaledTime = 0.0;      // the frames' unscaled deltas summed, this frame's included
    double fixedTime = 0.0;         // scaled time of the last fixed step
    double fixedAccumulator = 0.0;  // scaled time not yet taken by a fixed step
    bool inFixedStep = false;       // true while the fixed steps and the physics step run
    long frameCount = 0;            // frames begun, the current one included
    long fixedStepCount = 0;        // fixed steps begun
};

// The current runtime's clock, read from game code.
class Time {
public:
    // The scaled, capped delta of this frame; the fixed step inside a fixed step; 0 at time scale 0.
    static float deltaTime();
    // This frame's delta as reported, neither scaled nor capped.
    static float unscaledDeltaTime();
    // The fixed step, 0.02 s unless changed.
    static float fixedDeltaTime();
    // Scaled seconds since the runtime began; the last fixed step's time inside a fixed step.
    static float time();
    // Unscaled seconds since the runtime began, summed from the frames' deltas.
    static float unscaledTime();
    static float realtimeSinceStartup() { return unscaledTime(); }
    // 1 by default, never below 0.
    static float timeScale();
    // A negative scale is taken as 0.
    static void setTimeScale(float scale);
    // Frames begun, the current one included: 1 during the first frame.
    static long frameCount();
};

} // namespace engine
