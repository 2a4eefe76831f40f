/*
 * Turns the player's entry into a faded scene change: the trigger lowers the process-wide flag and
 * starts a coroutine, which waits out the fade, requests the load and raises the flag.
 */
#include "mission/GunStore.h"

#include "mission/PlayerVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "progress/SceneNames.h"

namespace sr {

void GunStore::Reflect(TypeBuilder<GunStore>&) {}

void GunStore::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    isVisitGunStore = false;
    StartCoroutine(LoadGunSScene());
}

Routine GunStore::LoadGunSScene() {
    if (PlayerVehicle* controller = PlayerVehicle::Instance()) controller->PlayFader("FaderBlack");
    co_await WaitForSeconds(kFadeSeconds);
    world().sceneManager().LoadSceneAsync(SceneNames::kGuns);
    // The flag is static, so it outlives this scene and is still set when the next director's
    // PlacePlayer reads it.
    isVisitGunStore = true;
}

}  // namespace sr
