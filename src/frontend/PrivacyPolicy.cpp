/*
 * Handles the answers to the privacy question; both answers end by hiding the object this
 * component sits on.
 */
#include "frontend/PrivacyPolicy.h"

#include "ads/AdsManager.h"
#include "frontend/LinkSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace sr {

void PrivacyPolicy::Reflect(TypeBuilder<PrivacyPolicy>& t) {
    t.method("btnYes", &PrivacyPolicy::btnYes).method("btnNo", &PrivacyPolicy::btnNo);
}

void PrivacyPolicy::btnYes() {
    if (!AdsManager::Instance()) return;
    // The link settings are loaded again for each yes, so no address is kept here.
    LinkSettings::Open(LinkSettings::Load(world().assetsRoot()).PrivacyPolicyPageAddress);
    gameObject().SetActive(false);
}

void PrivacyPolicy::btnNo() { gameObject().SetActive(false); }

}  // namespace sr
