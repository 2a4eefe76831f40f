/*
 * Answers density queries from SDL, or from a stored setting when SDL gives none, and passes the
 * sleep wish to SDL's screen saver. The settings are independent atomics, so they can be read and
 * written without a lock.
 */
#include "platform/device/Display.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <atomic>

namespace sr {

namespace {

std::atomic<float> densityFallback{Display::kDefaultDensity};
std::atomic<bool> fallbackLogged{false};
std::atomic<bool> neverSleepWish{false};

}  // namespace

float Display::densitySetting() { return densityFallback.load(); }

void Display::SetDensitySetting(float dotsPerInch) {
    // NaN also fails the comparison and so gives the default.
    densityFallback.store(dotsPerInch > 0 ? dotsPerInch : kDefaultDensity);
}

float Display::dpi() {
    float diagonal = 0;
    const char* why = "no display is open";
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 && diagonal > 0) return diagonal;
        why = SDL_GetError();
    }
    // exchange returns the old value, so just one caller logs even when several threads get here
    // together.
    if (!fallbackLogged.exchange(true))
        Log::Info("display: the display does not report its density ({}); using the setting of {} dpi", why,
                  densitySetting());
    return densitySetting();
}

void Display::SetNeverSleep(bool neverSleep) {
    neverSleepWish.store(neverSleep);
    ApplySleepSetting();
}

bool Display::neverSleep() { return neverSleepWish.load(); }

bool Display::ApplySleepSetting() {
    // The wish stays stored; after false, call this again once video is up.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    if (neverSleepWish.load()) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
    return true;
}

}  // namespace sr
