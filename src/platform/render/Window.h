#pragma once

#include "platform/core/Math.h"

#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;

namespace sr {

// The game's window and its OpenGL context. Opening it starts SDL's video
// and event handling; closing it stops them again. The context is OpenGL 3.3
// core where the machine has it, else OpenGL ES 3.0 (phones); both run the
// same shaders behind the header glslHeader() gives. SIRENROW_GL=es asks for
// ES first, to try that path on a desktop.
class Window {
public:
    // Throws std::runtime_error when no window can be shown: no display, no
    // usable OpenGL, or SDL fell back to its offscreen or dummy driver without
    // being asked to (SDL_VIDEODRIVER), which would make a window nobody can see.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows what was drawn since the last swap.
    void SwapBuffers();
    // Waits for the display's refresh at each swap (on) or not (off, for
    // benchmarks); false when the driver refuses.
    bool SetVsync(bool on);
    // The size of the drawable area in pixels (larger than the window's size
    // in points on a high-density screen).
    glm::ivec2 drawableSize() const;

    bool isEs() const { return es_; }
    // "#version 330 core" or "#version 300 es" with default precisions, to
    // put in front of every shader source.
    std::string_view glslHeader() const;
    // The driver's own description, for the log: version and renderer.
    std::string Describe() const;

    // Seconds on a steady high-resolution clock, for measuring frames.
    static double Seconds();
    // Gives the processor back for about `seconds`.
    static void Sleep(double seconds);

private:
    Window(SDL_Window* window, void* context, bool es) : window_(window), context_(context), es_(es) {}
    SDL_Window* window_;
    void* context_;
    bool es_;
};

}  // namespace sr
