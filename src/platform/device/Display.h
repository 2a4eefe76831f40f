#pragma once

namespace sr {

// The device's display: its density and whether it may sleep. (The size the
// game draws at is the renderer's Screen.)
class Display {
public:
    static constexpr float kDefaultDensity = 160;  // dots per inch: a phone's baseline

    // Dots per inch of the display. When the system cannot tell (no window,
    // or a virtual display such as Xvfb) this is the density setting, and
    // the first such answer says so in the log.
    static float dpi();
    // The density used when the system cannot tell; 0 or less restores the default.
    static void SetDensitySetting(float dotsPerInch);
    static float densitySetting();

    // Keeps the screen from sleeping or dimming while the game runs. Without
    // a window the wish is kept and applied once SDL's video is up (ApplySleepSetting).
    static void SetNeverSleep(bool neverSleep);
    static bool neverSleep();
    // Applies the wish to SDL's screen saver; true when SDL's video is running.
    static bool ApplySleepSetting();
};

}  // namespace sr
