/*
 * Fills the registry with the types that scene and template data may name, by calling one function
 * for each library, the platform's first and then the kits' and the game's. The app calls it
 * before it makes the world and loads a scene.
 */
#include "app/AllTypes.h"

#include "ads/AdsTypes.h"
#include "app/SceneLoader.h"
#include "city/CityTypes.h"
#include "kits/touch/TouchTypes.h"
#include "frontend/FrontendTypes.h"
#include "kits/shooter/ShooterTypes.h"
#include "kits/hud/HudTypes.h"
#include "kits/vehicle/VehicleTypes.h"
#include "mission/MissionTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputTypes.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "population/PopulationTypes.h"
#include "shop/ShopTypes.h"

namespace sr {

// A new library needs its call added here; the fuzz targets register a smaller set of their own in
// SharedWorld.
void RegisterAllTypes(TypeRegistry& types) {
    RegisterCoreTypes(types);
    RegisterInputTypes(types);
    RegisterPhysicsTypes(types);
    RegisterAnimationTypes(types);
    RegisterAudioTypes(types);
    RegisterNavTypes(types);
    RegisterRenderTypes(types);
    RegisterUiTypes(types);
    RegisterShooterTypes(types);
    RegisterTouchTypes(types);
    RegisterAdsTypes(types);
    RegisterFrontendTypes(types);
    RegisterVehicleTypes(types);
    RegisterHudTypes(types);
    RegisterMissionTypes(types);
    RegisterPopulationTypes(types);
    RegisterCityTypes(types);
    RegisterShopTypes(types);
    // Registered directly, as SceneLoader belongs to the app folder, which has no registration
    // function besides this one.
    types.Register<SceneLoader>();
}

}  // namespace sr
