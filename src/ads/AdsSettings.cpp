/*
 * Builds the advert settings by starting from the struct's defaults and overwriting them with the
 * keys found in the file. Load checks each value as it goes, so a caller gets either complete,
 * accepted settings or a DataError.
 */
#include "ads/AdsSettings.h"

#include "platform/core/DataError.h"
#include "platform/core/JsonFile.h"

namespace sr {

namespace {

// Only an absent key gives the fallback; one present with another type throws, null included. For
// a value of 5 the message ends "must be a text, not 5".
std::string ReadText(const nlohmann::json& doc, const char* key, const std::string& fallback) {
    if (!doc.contains(key)) return fallback;
    const nlohmann::json& v = doc.at(key);
    if (!v.is_string())
        throw DataError(std::string(AdsSettings::kFile) + ": \"" + key + "\" must be a text, not " + v.dump());
    return v.get<std::string>();
}

}  // namespace

AdsSettings AdsSettings::Load(const std::filesystem::path& assetsRoot) {
    AdsSettings settings;
    std::filesystem::path file = assetsRoot / kFile;
    std::error_code ec;
    // With the error_code overload, a path that cannot be examined counts as missing instead of
    // throwing.
    if (!std::filesystem::exists(file, ec)) return settings;
    nlohmann::json doc = ReadJsonFile(file, kFile);
    if (!doc.is_object()) throw DataError(std::string(kFile) + ": must be a JSON object");
    settings.adProvider = ReadText(doc, "adProvider", settings.adProvider);
    if (settings.adProvider != "house" && settings.adProvider != "none")
        throw DataError(std::string(kFile) + ": \"adProvider\" must be \"house\" or \"none\", not \"" +
                        settings.adProvider + "\"");
    settings.privacyPolicyUrl = ReadText(doc, "privacyPolicyUrl", settings.privacyPolicyUrl);
    if (!settings.privacyPolicyUrl.starts_with("https://"))
        throw DataError(std::string(kFile) + ": \"privacyPolicyUrl\" must be an https:// address, not \"" +
                        settings.privacyPolicyUrl + "\"");
    return settings;
}

}  // namespace sr
