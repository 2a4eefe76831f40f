#pragma once

#include <span>
#include <string>
#include <string_view>

namespace sr {

// Which addresses the game may hand to the system to open: web pages and the
// app links of stores and social apps, nothing that could run or read
// something on the device (file:, javascript:, intent: and the like).
class UrlPolicy {
public:
    // The one list of schemes the game opens, lower case, without "://".
    static std::span<const std::string_view> AllowedSchemes();
    // The scheme of `url` in lower case ("https" for "HTTPS://x"), empty when it has none.
    static std::string SchemeOf(std::string_view url);
    // True when `url` has an allowed scheme followed by "://" and something after it.
    static bool Allows(std::string_view url);
};

}  // namespace sr
