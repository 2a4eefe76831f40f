/*
 * Runs the start as a coroutine: fade to black, wait, move the player, wait again, fade back in.
 * The move falls between two full waits, so the jump happens while the screen is dark.
 */
#include "mission/ScriptedStart.h"

#include "mission/PlayerVehicle.h"
#include "platform/core/GameObject.h"

namespace sr {

namespace {

void PlayFader(const char* state) {
    if (PlayerVehicle* controller = PlayerVehicle::Instance()) controller->PlayFader(state);
}

}  // namespace

void ScriptedStart::OnEnable() { StartCoroutine(StartLevel()); }

Routine ScriptedStart::StartLevel() {
    PlayFader("FaderBlack");
    co_await WaitForSeconds(kFadeSeconds);
    // Looked up after the wait, since the instance may have changed while the coroutine slept.
    PlayerVehicle* controller = PlayerVehicle::Instance();
    if (GameObject* spot = Spot(); spot && controller && controller->Player)
        controller->Player->transform().SetPosition(spot->transform().position());
    co_await WaitForSeconds(kFadeSeconds);
    PlayFader("FaderWhite");
}

}  // namespace sr
