/*
 * Answers a yes/no popup by hiding its own object, with yes first opening the maker's store page.
 */
#include "frontend/MoreGames.h"

#include "ads/AdsManager.h"
#include "frontend/LinkSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace sr {

void MoreGames::Reflect(TypeBuilder<MoreGames>& t) {
    t.method("btnYes", &MoreGames::btnYes).method("btnNo", &MoreGames::btnNo);
}

void MoreGames::btnYes() {
    if (!AdsManager::Instance()) return;
    // The settings are read anew on each click; a refused address opens nothing, yet the popup
    // still closes.
    LinkSettings::Open(LinkSettings::Load(world().assetsRoot()).MakerStorePageAddress);
    gameObject().SetActive(false);
}

void MoreGames::btnNo() { gameObject().SetActive(false); }

}  // namespace sr
