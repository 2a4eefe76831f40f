/*
 * Wraps one SDL window together with SDL's own lifetime. Open starts SDL, rejects a driver that
 * would show nothing, and hands over the window; each failure after start-up shuts SDL down before
 * throwing, since no Window exists yet to do it. The destructor undoes both steps in reverse
 * order.
 */
#include "app/Window.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace sr {

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError() +
                                 " (no display? run with --headless, or under xvfb-run)");
    // SDL may return null here, which a string_view must not be built from.
    std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // Searched as a substring because the variable may list several drivers. An empty driver name
    // is ruled out first, as it would be found in any text.
    bool chosen = asked && !driver.empty() && std::string_view(asked).find(driver) != std::string_view::npos;
    if ((driver == "offscreen" || driver == "dummy") && !chosen) {
        SDL_Quit();
        throw std::runtime_error("cannot open a window: no display (SDL could only offer its \"" + std::string(driver) +
                                 "\" driver); run with --headless, or under xvfb-run");
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        // Copied before SDL_Quit, which may discard the message.
        std::string error = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("cannot open a window: " + error);
    }
    Log::Info("window {}x{} on the {} video driver", width, height, driver);
    return std::unique_ptr<Window>(new Window(window));
}

Window::~Window() {
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool Window::PollEvents() {
    bool open = true;
    SDL_Event event;
    // Keeps going after a close request, so the queue is empty on return.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_ESCAPE) open = false;
                break;
            default: break;
        }
    }
    return open;
}

double Window::Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::Sleep(double seconds) {
    // SDL_Delay takes whole milliseconds, so 0.0169 s waits 16. Negative times are skipped, as
    // they do not fit the unsigned type.
    if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace sr
