/*
 * Enters the front end's components and data types in the type registry through a single call.
 * Each type describes its own fields and methods in a static Reflect, so this code only has to
 * name the types. A new front-end type needs its header included here and a line in the function
 * below.
 */
#include "frontend/FrontendTypes.h"

#include "frontend/AssetBundleData.h"
#include "frontend/CampaignProgress.h"
#include "frontend/DefultPopup.h"
#include "frontend/FacebookPage.h"
#include "frontend/GenericPopup.h"
#include "frontend/LoadAssetBundles.h"
#include "frontend/LoadLevel.h"
#include "frontend/Loading.h"
#include "frontend/MainMenuButton.h"
#include "frontend/MenuManager.h"
#include "frontend/MenuPopUp.h"
#include "frontend/MoreGames.h"
#include "frontend/PauseMenu.h"
#include "frontend/Popup.h"
#include "frontend/PrivacyPolicy.h"
#include "frontend/RateUS_Popup.h"
#include "frontend/Settings.h"
#include "frontend/ShowLeaderBoard.h"
#include "frontend/SimpleRotate.h"
#include "frontend/SwitchPanels.h"
#include "frontend/facebook.h"
#include "frontend/multiRez.h"
#include "frontend/popupExit.h"
#include "frontend/uiSCrollerAdjustment.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void RegisterFrontendTypes(TypeRegistry& types) {
    // A plain data struct rather than a component; it is registered for its reflected fields.
    types.Register<AssetBundleData>();
    types.Register<CampaignProgress>();
    types.Register<DefultPopup>();
    types.Register<FacebookPage>();
    types.Register<GenericPopup>();
    types.Register<LoadAssetBundles>();
    types.Register<Loading>();
    types.Register<LoadLevel>();
    types.Register<MainMenuButton>();
    types.Register<MenuManager>();
    types.Register<MenuPopUp>();
    types.Register<MoreGames>();
    types.Register<PauseMenu>();
    // Also plain data: the element type of GenericPopup's popups list, with its Reflect defined
    // beside that component's in GenericPopup.cpp.
    types.Register<Popup>();
    types.Register<PrivacyPolicy>();
    types.Register<RateUS_Popup>();
    types.Register<Settings>();
    types.Register<ShowLeaderBoard>();
    types.Register<SimpleRotate>();
    types.Register<SwitchPanels>();
    types.Register<facebook>();
    types.Register<multiRez>();
    types.Register<popupExit>();
    types.Register<uiSCrollerAdjustment>();
}

}  // namespace sr
