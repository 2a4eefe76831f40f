#include "mission/MissionTypes.h"

#include "mission/CarHealth.h"
#include "mission/CharacterKind.h"
#include "mission/Conversation.h"
#include "mission/GangsterManager.h"
#include "mission/MissionDevKey.h"
#include "mission/PlayerVehicle.h"
#include "mission/PoliceManager.h"
#include "mission/enemyManager.h"
#include "mission/explode.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void RegisterMissionTypes(TypeRegistry& types) {
    types.Register<PlayerVehicle>();
    types.Register<GangsterManager>();
    types.Register<PoliceManager>();
    types.Register<MissionDevKey>();
    types.Register<Notifier>();
    types.Register<Conversation>();
    types.Register<enemyManager>();
    types.Register<CharacterKind>();
    types.Register<CarHealth>();
    types.Register<explode>();
}

}  // namespace sr
