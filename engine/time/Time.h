#pragma once
// Frame time as the game reads it. Time::deltaTime() is the unscaled delta, capped at
// maximumDeltaTime, times timeScale; inside a fixed step it is the fixed step.

namespace engine {

struct Clock {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;

    float deltaTime = 0.0f;         // scaled, capped
    float unscaledDeltaTime = 0.0f; // as the frame reported it
    double time = 0.0;              // scaled time at the start of this frame
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    bool inFixedStep = false;
    long frameCount = 0;
    long fixedStepCount = 0;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float timeScale();
    static void setTimeScale(float scale);
    static long frameCount();
};

} // namespace engine
