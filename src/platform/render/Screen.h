#pragma once

namespace sr {

// The size of the screen the game draws to, in pixels. A windowed run sets
// it from the window every frame; headless runs and tests set it in code
// (1280 x 720 until someone does), so cameras, rays and layout work the same
// without a display.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace sr
