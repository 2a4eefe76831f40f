/*
 * Routes requests to the system around the game. An address passes UrlPolicy, is recorded under
 * lastUrlMutex and then goes to SDL, while quitting goes to the current World and app queries to
 * InstalledApps. The recorded address and the development flag are shared by the whole process.
 */
#include "platform/device/Application.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/InstalledApps.h"
#include "platform/device/UrlPolicy.h"

#include <SDL.h>

#include <atomic>
#include <mutex>

namespace sr {

namespace {

std::mutex lastUrlMutex;
std::string lastUrl;
std::atomic<bool> developmentRun{false};

}  // namespace

bool Application::OpenURL(std::string_view url) {
    if (!UrlPolicy::Allows(url)) {
        Log::Warn("device: refusing to open \"{}\": only http://, https:// and store or app links are opened", url);
        return false;
    }
    // SDL_OpenURL needs a null-terminated string, which a string_view does not promise, hence the
    // copy.
    std::string address(url);
    {
        std::lock_guard lock(lastUrlMutex);
        lastUrl = address;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        Log::Info("device: no window, not launching {}", address);
        return true;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warn("device: cannot open {} ({})", address, SDL_GetError());
        return false;
    }
    Log::Info("device: opened {}", address);
    return true;
}

std::string Application::lastOpenedURL() {
    std::lock_guard lock(lastUrlMutex);
    return lastUrl;
}

void Application::Quit() {
    // With no current World the request is dropped, not kept for a later one.
    if (World* world = World::Current()) world->RequestQuit();
}

bool Application::IsAppInstalled(std::string_view packageName) { return InstalledApps::IsInstalled(packageName); }

bool Application::isDevelopmentRun() { return developmentRun.load(); }

void Application::SetDevelopmentRun(bool development) { developmentRun.store(development); }

}  // namespace sr
