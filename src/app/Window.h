#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace sr {

// The game's window. Opening it starts SDL's video and event handling;
// closing it stops them again.
class Window {
public:
    // Throws std::runtime_error when no window can be shown: no display, or
    // SDL fell back to its offscreen or dummy driver without being asked to
    // (SDL_VIDEODRIVER), which would make a window nobody can see.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event; false once the player has closed the
    // window or pressed Escape.
    bool PollEvents();

    // Seconds on a steady high-resolution clock, for measuring frames.
    static double Seconds();
    // Gives the processor back for about `seconds`.
    static void Sleep(double seconds);

private:
    explicit Window(SDL_Window* window) : window_(window) {}
    SDL_Window* window_;
};

}  // namespace sr
