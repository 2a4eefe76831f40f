#pragma once

#include <filesystem>
#include <string>

namespace sr {

// The addresses the front end sends the player to, from the link side of
// assets/config/settings.json:
//   "GameStorePageAddress"      the game's own store page
//   "StoreDetailsPagePrefix"    the store's details page up to the app id
//   "MakerStorePageAddress"     the maker's page of games in the store
//   "PrivacyPolicyPageAddress"  the privacy policy
//   "SocialPageAppLink"         the maker's page inside the social app
//   "SocialPageWebAddress"      the same page on the web
//   "ApplicationIdentifier"     this app's id, appended to the details prefix
// Each address must be https, or an app link whose scheme the device lets
// the game open (fb, market, itms-apps); the identifier only letters,
// digits, dots and underscores. A value that is missing, not a text or
// fails its check is refused with a log line naming the setting and reads
// as empty, and a button that would open it does nothing.
struct LinkSettings {
    static constexpr const char* kFile = "config/settings.json";

    std::string GameStorePageAddress;
    std::string StoreDetailsPagePrefix;
    std::string MakerStorePageAddress;
    std::string PrivacyPolicyPageAddress;
    std::string SocialPageAppLink;
    std::string SocialPageWebAddress;
    std::string ApplicationIdentifier;

    // A missing or unreadable file refuses every address (logged once per load).
    static LinkSettings Load(const std::filesystem::path& assetsRoot);
    // The details page of this app: the prefix and the identifier, or empty
    // when either was refused.
    std::string StoreDetailsPage() const;

    static bool AcceptableAddress(const std::string& url);
    static bool AcceptableIdentifier(const std::string& id);

    // Hands an address to the system; an empty (refused) one does nothing.
    static void Open(const std::string& url);
};

}  // namespace sr
