#pragma once

#include <string>
#include <string_view>

namespace sr {

// The game as an app among others: leaving, sending the player elsewhere,
// asking what else is installed.
class Application {
public:
    // Hands `url` to the system (browser, store, social app) when UrlPolicy
    // allows its scheme; anything else is refused and logged. Returns whether
    // it was handed over; SDL cannot tell whether anything actually opened.
    // Without a window (headless runs, tests) nothing is launched: the
    // address is logged and kept as lastOpenedURL.
    static bool OpenURL(std::string_view url);
    // The last address OpenURL handed over (or would have, headless).
    static std::string lastOpenedURL();

    // Ends the run after the current frame.
    static void Quit();

    static bool IsAppInstalled(std::string_view packageName);

    // Whether this is a development run (the command line's --dev), where
    // settings meant only for developers take effect. Off unless set.
    static bool isDevelopmentRun();
    static void SetDevelopmentRun(bool development);
};

}  // namespace sr
