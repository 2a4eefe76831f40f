#include "platform/device/UrlPolicy.h"

#include <algorithm>
#include <cctype>

namespace sr {

namespace {

// Web pages; the social network's app ("fb://page/..."); the app stores'
// own links ("market://details?id=...", "itms-apps://...").
constexpr std::string_view kAllowed[] = {"http", "https", "fb", "market", "itms-apps"};

}  // namespace

std::span<const std::string_view> UrlPolicy::AllowedSchemes() { return kAllowed; }

std::string UrlPolicy::SchemeOf(std::string_view url) {
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) {
        auto u = static_cast<unsigned char>(c);
        // RFC 3986: a letter, then letters, digits, "+", "-" or ".".
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(u));
    }
    if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
    return scheme;
}

bool UrlPolicy::Allows(std::string_view url) {
    std::string scheme = SchemeOf(url);
    if (scheme.empty() || std::find(std::begin(kAllowed), std::end(kAllowed), scheme) == std::end(kAllowed)) return false;
    std::string_view rest = url.substr(scheme.size() + 1);
    if (!rest.starts_with("//") || rest.size() <= 2) return false;
    // Control characters and spaces never belong in an address, and a
    // newline could smuggle a second argument to the system's opener.
    return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

}  // namespace sr
