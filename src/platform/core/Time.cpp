#include "platform/core/Time.h"

#include "platform/core/World.h"

namespace sr {

namespace {
// Reading the clock with no world (a plain unit test of a helper) gives a
// stopped clock rather than a crash.
TimeState& Clock() {
    static TimeState stopped;
    World* w = World::Current();
    return w ? w->time() : stopped;
}
}  // namespace

float Time::deltaTime() { return Clock().deltaTime; }
float Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Clock().fixedDeltaTime; }
double Time::time() { return Clock().time; }
double Time::unscaledTime() { return Clock().unscaledTime; }
float Time::timeScale() { return Clock().timeScale; }
void Time::SetTimeScale(float scale) { Clock().timeScale = scale < 0 ? 0 : scale; }
std::int64_t Time::frameCount() { return Clock().frameCount; }

}  // namespace sr
