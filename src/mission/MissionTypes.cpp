/*
 * Hands each mission type to a registry through one function. A type describes itself with its
 * kTypeName and Reflect, so adding one takes its header above and its own line in the function.
 */
#include "mission/MissionTypes.h"

#include "mission/BankRobberCashPick.h"
#include "mission/CarHealth.h"
#include "mission/CashPickUp.h"
#include "mission/CharacterKind.h"
#include "mission/Conversation.h"
#include "mission/GangsterManager.h"
#include "mission/GunStore.h"
#include "mission/IndicatorTrigger.h"
#include "mission/Level_5.h"
#include "mission/Level_9.h"
#include "mission/MissionDevKey.h"
#include "mission/MissionObjective.h"
#include "mission/MissionWeapons.h"
#include "mission/OnTriggerLevelFailed.h"
#include "mission/OnVehicleLevelFailed.h"
#include "mission/OpenDoor.h"
#include "mission/PlayerVehicle.h"
#include "mission/PoliceManager.h"
#include "mission/PursuitDriver.h"
#include "mission/RouteDriver.h"
#include "mission/VehicleArrivalTrigger.h"
#include "mission/WeaponPickup.h"
#include "mission/enemyManager.h"
#include "mission/explode.h"
#include "mission/level_4.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void RegisterMissionTypes(TypeRegistry& types) {
    types.Register<PlayerVehicle>();
    // The two directors share a template base but are registered as separate types, each with the
    // fields that MissionDirector's Reflect binds to it.
    types.Register<GangsterManager>();
    types.Register<PoliceManager>();
    types.Register<MissionDevKey>();
    // A plain struct rather than a component: it is the element type of Conversation's list of
    // lines.
    types.Register<Notifier>();
    types.Register<Conversation>();
    types.Register<enemyManager>();
    types.Register<CharacterKind>();
    types.Register<CarHealth>();
    types.Register<explode>();
    types.Register<OnTriggerLevelFailed>();
    types.Register<IndicatorTrigger>();
    types.Register<OpenDoor>();
    types.Register<GunStore>();
    types.Register<CashPickUp>();
    types.Register<BankRobberCashPick>();
    types.Register<level_4>();
    types.Register<Level_9>();
    types.Register<Level_5>();
    types.Register<MissionObjective>();
    // Grant adds this one to a character at run time; its list is registered as state, not as a
    // field.
    types.Register<MissionWeapons>();
    types.Register<WeaponPickup>();
    types.Register<VehicleArrivalTrigger>();
    // Its base VehicleTrigger has no line here: the derived type's Reflect brings in the base's
    // fields.
    types.Register<OnVehicleLevelFailed>();
    types.Register<RouteDriver>();
    types.Register<PursuitDriver>();
}

}  // namespace sr
