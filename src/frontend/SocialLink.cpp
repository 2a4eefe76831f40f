/*
 * Picks the app link or the web address from the loaded link settings, depending on whether the
 * package kAppPackage is installed, and opens it.
 */
#include "frontend/SocialLink.h"

#include "frontend/LinkSettings.h"
#include "platform/device/Application.h"

namespace sr {

bool SocialLink::IsAppPresent(const std::string& package) { return Application::IsAppInstalled(package); }

void SocialLink::Open(const std::filesystem::path& assetsRoot) {
    LinkSettings links = LinkSettings::Load(assetsRoot);
    LinkSettings::Open(IsAppPresent(std::string(kAppPackage)) ? links.SocialPageAppLink : links.SocialPageWebAddress);
}

}  // namespace sr
