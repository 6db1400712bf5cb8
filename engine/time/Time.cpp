/*
 * Answers the game's time queries from the current runtime's clock, switching to the fixed-step
 * values while a fixed step runs so that the same call suits both kinds of update.
 */
#include "engine/time/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
Clock& clock() {
    return Runtime::current().clock();
}
} // namespace

float Time::deltaTime() {
    const Clock& c = clock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() {
    return clock().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return clock().fixedDeltaTime;
}
float Time::time() {
    const Clock& c = clock();
    return float(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::unscaledTime() {
    return float(clock().unscaledTime);
}
float Time::timeScale() {
    return clock().timeScale;
}
void Time::setTimeScale(float scale) {
    // A negative scale becomes 0, so time can halt but not reverse.
    clock().timeScale = std::max(0.0f, scale);
}
long Time::frameCount() {
    return clock().frameCount;
}

} // namespace engine
