#include "platform/render/Screen.h"

#include <algorithm>

namespace sr {

namespace {
int gWidth = 1280;
int gHeight = 720;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

void Screen::SetSize(int width, int height) {
    // A minimised window reports 0; keep the aspect ratio finite.
    gWidth = std::max(width, 1);
    gHeight = std::max(height, 1);
}

}  // namespace sr
