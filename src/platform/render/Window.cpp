/*
 * Gets a window by trying two kinds of OpenGL in turn and keeping the first that gives both a
 * window and a context. Open starts SDL, refuses an invisible fallback driver, then hands each
 * attempt to TryOpen; the winner goes into a Window, which owns both handles until its destructor
 * undoes the steps in reverse. Failures before a Window exists must shut SDL down by hand. The
 * context stays current after Open, and Describe relies on that.
 */
#include "platform/render/Window.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace sr {

namespace {

constexpr std::string_view kCoreHeader = "#version 330 core\n";
// GLSL ES gives fragment shaders no default precision for float or sampler2DArrayShadow, so
// shaders that omit it compile only with these lines. The closing newline keeps the #version
// directive on a line of its own.
constexpr std::string_view kEsHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                       "precision highp sampler2D;\nprecision highp sampler2DArrayShadow;\n";

struct Attempt {
    bool es;
    int profile;
    int major, minor;
};

// A window with a current context of the asked kind, or nullptr with SDL's
// error set. Some drivers fix the pixel format at window creation, so each
// attempt makes its own window.
SDL_Window* TryOpen(const std::string& title, int width, int height, const Attempt& a, SDL_GLContext& context) {
    // Attributes persist between attempts and are read when the window and context are made, so
    // they are cleared first and all set before SDL_CreateWindow.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return nullptr;
    context = SDL_GL_CreateContext(window);
    if (!context) {
        // Copied first, since destroying the window may replace SDL's error text, which Open still
        // has to report for this attempt.
        std::string error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_SetError("%s", error.c_str());
        return nullptr;
    }
    return window;
}

// Mesa unloads its driver module when SDL closes the display, and the few
// blocks that module keeps for the life of the process then look leaked to
// LeakSanitizer, which fails every windowed run of a sanitizer build. Pinning
// the loaded driver modules keeps those blocks reachable; the process is
// ending anyway.
void PinGlDriverModules() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            // NOLOAD touches only modules already in memory, so this must run after a context has
            // loaded the driver. NODELETE then outlasts any later dlclose, which is why the handle
            // is dropped.
            if (name.find("_dri.so") != std::string_view::npos) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError() +
                                 " (no display? run with --headless, or under xvfb-run)");
    std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // SDL_VIDEODRIVER may be a list, so "x11,offscreen" counts as choosing offscreen. An empty
    // driver name is ruled out first because find would match it in any text.
    bool chosen = asked && !driver.empty() && std::string_view(asked).find(driver) != std::string_view::npos;
    if ((driver == "offscreen" || driver == "dummy") && !chosen) {
        SDL_Quit();
        throw std::runtime_error("cannot open a window: no display (SDL could only offer its \"" + std::string(driver) +
                                 "\" driver); run with --headless, or under xvfb-run");
    }
    const Attempt core{false, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3};
    const Attempt es{true, SDL_GL_CONTEXT_PROFILE_ES, 3, 0};
    const char* preferred = std::getenv("SIRENROW_GL");
    const bool esFirst = preferred && std::string_view(preferred) == "es";
    std::string errors;
    // Both failures are kept, giving "OpenGL 3.3 core: ...; OpenGL ES 3.0: ..." in the final
    // error, in the order tried.
    for (const Attempt& a : {esFirst ? es : core, esFirst ? core : es}) {
        SDL_GLContext context = nullptr;
        if (SDL_Window* window = TryOpen(title, width, height, a, context)) {
            PinGlDriverModules();
            auto result = std::unique_ptr<Window>(new Window(window, context, a.es));
            Log::Info("window {}x{} on the {} video driver, {}", width, height, driver, result->Describe());
            return result;
        }
        errors += std::string(errors.empty() ? "" : "; ") + (a.es ? "OpenGL ES 3.0: " : "OpenGL 3.3 core: ") +
                  SDL_GetError();
    }
    SDL_Quit();
    throw std::runtime_error("cannot open a window with OpenGL 3.3 core or OpenGL ES 3.0 (" + errors + ")");
}

Window::~Window() {
    // The context goes before its window, and SDL last. SDL_Quit ends SDL for the whole process,
    // so only one Window may be open at a time.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

bool Window::SetVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

std::string_view Window::glslHeader() const { return es_ ? kEsHeader : kCoreHeader; }

std::string Window::Describe() const {
    auto text = [](GLenum name) {
        // glGetString gives null on an error, and a std::string cannot be built from null.
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "?");
    };
    return text(GL_VERSION) + " on " + text(GL_RENDERER);
}

double Window::Seconds() {
    // Dividing as doubles keeps the fraction: 2,500,000 ticks at 1,000,000 a second is 2.5. The
    // starting point is arbitrary, so only differences mean anything.
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::Sleep(double seconds) {
    // Fractions of a millisecond are cut off: 0.0167 sleeps 16 ms. Negative times are skipped, as
    // they have no valid Uint32 value.
    if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace sr
