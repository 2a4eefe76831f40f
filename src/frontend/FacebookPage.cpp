/*
 * Exposes a button handler to the scene and passes both the click and the installed-app check on
 * to SocialLink, keeping no state itself.
 */
#include "frontend/FacebookPage.h"

#include "frontend/SocialLink.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace sr {

void FacebookPage::Reflect(TypeBuilder<FacebookPage>& t) {
    t.method("ButtonClick", &FacebookPage::ButtonClick);
}

void FacebookPage::ButtonClick() { SocialLink::Open(world().assetsRoot()); }

bool FacebookPage::checkPackageAppIsPresent(std::string package) { return SocialLink::IsAppPresent(package); }

}  // namespace sr
