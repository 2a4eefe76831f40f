#pragma once

#include <filesystem>
#include <string>

namespace sr {

// The advert side of assets/config/settings.json:
//   { "adProvider": "house" | "none", "privacyPolicyUrl": "https://..." }
// Both keys are optional (defaults below); a value of the wrong type or an
// unknown provider is a DataError naming the file and the key.
struct AdsSettings {
    static constexpr const char* kFile = "config/settings.json";
    static constexpr const char* kDefaultPrivacyPolicyUrl = "https://sirenrow.example/privacy";

    std::string adProvider = "house";
    std::string privacyPolicyUrl = kDefaultPrivacyPolicyUrl;

    // A missing file gives the defaults.
    static AdsSettings Load(const std::filesystem::path& assetsRoot);
};

}  // namespace sr
