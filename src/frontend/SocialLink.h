#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sr {

// The maker's social page: inside the social network's app when it is
// installed (asked afresh on every click), else on the web.
class SocialLink {
public:
    static constexpr std::string_view kAppPackage = "com.facebook.katana";

    static bool IsAppPresent(const std::string& package);
    static void Open(const std::filesystem::path& assetsRoot);
};

}  // namespace sr
