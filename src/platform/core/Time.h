#pragma once

#include <cstdint>

namespace sr {

// The clocks of one world. The frame loop takes its clock from outside, so a
// headless run or a test advances real time by the same fixed step as game
// time and every run with the same inputs is the same run.
struct TimeState {
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    // Longest stretch of game time one frame may cover; a stall beyond it is
    // dropped rather than replayed as a burst of fixed steps.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    double time = 0;                  // game seconds since start (scaled)
    float deltaTime = 0;              // game seconds of this frame; fixedDeltaTime inside FixedUpdate
    double unscaledTime = 0;          // real seconds since start
    float unscaledDeltaTime = 0;      // real seconds of this frame
    double fixedTime = 0;             // game time at the current fixed step
    float fixedDeltaTime = kDefaultFixedDeltaTime;
    float timeScale = 1;              // 0 stops game time; real time goes on
    std::int64_t frameCount = 0;      // the running frame, counting from 1; between frames, the last one
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

// Static reading of the current world's clocks, for components.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup() { return unscaledTime(); }
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
};

}  // namespace sr
