/*
 * Picks the live mission from a side's stored counter and brings the scene into line with it.
 * GameStart copies the counter to levelNo first, because placing the player, choosing the mission
 * and the delayed switch-off all read it. PlacePlayer uses up the process-wide flags that say
 * where the player is coming back from. The template's members are defined here and instantiated
 * at the end for the two sides.
 */
#include "mission/MissionDirector.h"

#include "mission/GangsterManager.h"
#include "mission/GunStore.h"
#include "mission/PlayerVehicle.h"
#include "mission/PoliceManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"

#include <string>

namespace sr {

namespace {

// The directors' fields are declared in this base; data registers them on
// each twin, so their member pointers are taken as the twin's.
template <class D, class M>
M D::*OfDirector(M MissionDirector<D>::*member) {
    // A pointer to a base member converts implicitly to a pointer to a member of the derived
    // class, so no cast is needed.
    return member;
}

}  // namespace

template <class D>
void MissionDirector<D>::Reflect(TypeBuilder<D>& t) {
    using Base = MissionDirector<D>;
    t.field("Levels", OfDirector<D>(&Base::Levels))
        .field("HospitalTransform", OfDirector<D>(&Base::HospitalTransform))
        .field("GunBackPosition", OfDirector<D>(&Base::GunBackPosition))
        .field("GunShop", OfDirector<D>(&Base::GunShop))
        .state("levelNo", OfDirector<D>(&Base::levelNo))
        .method("GameStart", static_cast<void (D::*)(bool)>(&Base::GameStart));
}

template <class D>
void MissionDirector<D>::Start() {
    GameStart(true);
}

template <class D>
void MissionDirector<D>::GameStart(bool changePlayerPosition) {
    levelNo = Prefs::GetInt(std::string(D::kCounterKey));
    // Counter 0, the side's first mission, keeps the entrance off; from 1 up it is on.
    if (GunShop) GunShop->SetActive(levelNo != 0);
    if (changePlayerPosition) PlacePlayer();
    if (GunShop && Prefs::GetInt("IsGunStoreVisited") == 0 && GunShop->childCount() > 0)
        GunShop->child(0).SetActive(true);
    // Mission gives null both for an index out of range and for an empty slot, and
    // CampaignComplete tells the two apart. With 10 entries, levelNo 10 is a finished campaign,
    // while levelNo 4 on an empty slot is only warned about.
    if (GameObject* mission = Mission(levelNo)) {
        mission->SetActive(true);
    } else if (CampaignComplete()) {
        Log::Info("{}: all {} missions are done; nothing to switch on", D::kTypeName, Levels.size());
        if (changePlayerPosition)
            if (PlayerVehicle* controller = PlayerVehicle::Instance()) controller->ShowFreeRoam(std::string(D::kSide));
    } else {
        Log::Warn("{}: mission {} is missing from Levels", D::kTypeName, levelNo);
    }
    // Started in each case, so the last mission goes off too: with 10 missions done, levelNo is 10
    // and entry 9 is switched off.
    this->StartCoroutine(DisabelLevel());
}

template <class D>
bool MissionDirector<D>::CampaignComplete() const {
    return levelNo >= static_cast<int>(Levels.size());
}

template <class D>
void MissionDirector<D>::PlacePlayer() {
    PlayerVehicle* controller = PlayerVehicle::Instance();
    GameObject* player = controller ? controller->Player.get() : nullptr;
    GameObject* spot = nullptr;
    // Each flag is cleared as it is used, so it places the player once; the gun shop wins if both
    // are set.
    if (GunStore::isVisitGunStore) {
        GunStore::isVisitGunStore = false;
        spot = GunBackPosition.get();
    } else if (PlayerVehicle::isCountinue) {
        PlayerVehicle::isCountinue = false;
        spot = HospitalTransform.get();
    } else {
        // After the last mission there is no start point of its own: the
        // player roams from where the last one began.
        int index = CampaignComplete() ? static_cast<int>(Levels.size()) - 1 : levelNo;
        // With 10 missions all done the index is 9; with an empty Levels it is -1, which Mission
        // turns into null.
        GameObject* mission = Mission(index);
        if (mission && mission->childCount() > 0) spot = &mission->child(0);
        else if (mission) Log::Warn("{}: mission {} has no start point", D::kTypeName, index);
    }
    // With no player or no spot nothing is moved, though a flag used above has been cleared by
    // then.
    if (!player || !spot) return;
    player->transform().SetPosition(spot->transform().position());
    player->transform().SetRotation(spot->transform().rotation());
}

template <class D>
GameObject* MissionDirector<D>::Mission(int index) const {
    if (index < 0 || index >= static_cast<int>(Levels.size())) return nullptr;
    return Levels[static_cast<std::size_t>(index)].get();
}

template <class D>
Routine MissionDirector<D>::DisabelLevel() {
    // levelNo is read after the wait, so what goes off is the mission before the one live at that
    // time.
    co_await WaitForSeconds(D::kDisableWait);
    if (levelNo > 0)
        if (GameObject* finished = Mission(levelNo - 1)) finished->SetActive(false);
}

// The member definitions are visible only in this file, so each side's director needs its
// instantiation here to link.
template class MissionDirector<GangsterManager>;
template class MissionDirector<PoliceManager>;

}  // namespace sr
