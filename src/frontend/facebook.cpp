/*
 * Passes the buttons of the page invitation on to SocialLink, which chooses between app and web.
 */
#include "frontend/facebook.h"

#include "ads/AdsManager.h"
#include "frontend/SocialLink.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace sr {

void facebook::Reflect(TypeBuilder<facebook>& t) {
    t.method("btnYes", &facebook::btnYes)
        .method("FacebookClick", &facebook::FacebookClick)
        .method("btnNo", &facebook::btnNo);
}

void facebook::btnYes() { FacebookClick(); }

void facebook::FacebookClick() {
    // Both btnYes and a direct FacebookClick come through here, so the test for the advert facade
    // covers the two of them.
    if (AdsManager::Instance()) SocialLink::Open(world().assetsRoot());
}

void facebook::btnNo() { gameObject().SetActive(false); }

bool facebook::checkPackageAppIsPresent(std::string package) { return SocialLink::IsAppPresent(package); }

}  // namespace sr
