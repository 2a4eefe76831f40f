/*
 * Reads the game's outbound links from the settings JSON and judges each value on its own, so one
 * bad entry costs only its own link. Load passes the settings through ReadChecked with the check
 * that suits them, and a refused value ends in Refuse, which logs the reason and yields an empty
 * string. That empty string is the failure signal that StoreDetailsPage and Open test for.
 */
#include "frontend/LinkSettings.h"

#include "platform/core/DataError.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/device/UrlPolicy.h"

#include <algorithm>
#include <cctype>

namespace sr {

namespace {

using Check = bool (*)(const std::string&);

std::string Refuse(const char* key, const std::string& why) {
    Log::Error("{}: link setting \"{}\" refused: {}", LinkSettings::kFile, key, why);
    return {};
}

// The tests go from presence to type to content, because get<std::string>() throws on a value that
// is no text, and Load calls this outside its try block. A bare 12 is logged as "must be a text,
// not 12".
std::string ReadChecked(const nlohmann::json& doc, const char* key, Check check) {
    if (!doc.contains(key)) return Refuse(key, "not set");
    const nlohmann::json& v = doc.at(key);
    if (!v.is_string()) return Refuse(key, "must be a text, not " + v.dump());
    std::string value = v.get<std::string>();
    if (!check(value)) return Refuse(key, "\"" + value + "\" is not an address the game may open");
    return value;
}

}  // namespace

bool LinkSettings::AcceptableAddress(const std::string& url) {
    // Plain http is on the device's list for pages the player types in; the
    // game's own links must not be readable or changeable on the way.
    return UrlPolicy::Allows(url) && UrlPolicy::SchemeOf(url) != "http";
}

// The empty test is needed because all_of is true for an empty range. The cast keeps isalnum
// defined for bytes above 127, which are negative where char is signed.
bool LinkSettings::AcceptableIdentifier(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
    });
}

LinkSettings LinkSettings::Load(const std::filesystem::path& assetsRoot) {
    LinkSettings links;
    nlohmann::json doc = nlohmann::json::object();
    try {
        doc = ReadJsonFile(assetsRoot / kFile, kFile);
    } catch (const DataError& e) {
        Log::Error("{}: every outbound link is refused", e.what());
        return links;
    }
    // A file can parse and still hold an array or a bare value. contains() is false on those, so
    // without this test the log would show "not set" for each key instead of the real cause.
    if (!doc.is_object()) {
        Log::Error("{}: must be a JSON object; every outbound link is refused", kFile);
        return links;
    }
    links.GameStorePageAddress = ReadChecked(doc, "GameStorePageAddress", AcceptableAddress);
    links.StoreDetailsPagePrefix = ReadChecked(doc, "StoreDetailsPagePrefix", AcceptableAddress);
    links.MakerStorePageAddress = ReadChecked(doc, "MakerStorePageAddress", AcceptableAddress);
    links.PrivacyPolicyPageAddress = ReadChecked(doc, "PrivacyPolicyPageAddress", AcceptableAddress);
    links.SocialPageAppLink = ReadChecked(doc, "SocialPageAppLink", AcceptableAddress);
    links.SocialPageWebAddress = ReadChecked(doc, "SocialPageWebAddress", AcceptableAddress);
    links.ApplicationIdentifier = ReadChecked(doc, "ApplicationIdentifier", AcceptableIdentifier);
    return links;
}

std::string LinkSettings::StoreDetailsPage() const {
    if (StoreDetailsPagePrefix.empty() || ApplicationIdentifier.empty()) return {};
    return StoreDetailsPagePrefix + ApplicationIdentifier;
}

void LinkSettings::Open(const std::string& url) {
    if (!url.empty()) Application::OpenURL(url);
}

}  // namespace sr
