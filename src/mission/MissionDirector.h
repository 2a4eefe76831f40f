#pragma once

#include "platform/core/Ref.h"
#include "progress/MonoSingleton.h"

#include <string_view>
#include <vector>

namespace sr {

class GameObject;

// What the two sides' directors share: which of the side's missions is
// live. The side's stored counter names the mission; at scene start the
// player is placed (back from the gun shop, at the hospital after a
// continue, else at the mission's start point, its first child) and the
// mission is switched on; after a completion the controller has raised the
// counter and the next mission goes live where the player stands. The one
// before the live mission is switched off a moment later. D is the side's
// director and supplies its stored counter, its side name and that wait.
template <class D>
class MissionDirector : public MonoSingleton<D> {
public:
    static void Reflect(TypeBuilder<D>& t);

    std::vector<Ref<GameObject>> Levels;  // the side's missions in order
    Ref<GameObject> HospitalTransform;    // where a continue after a failure starts
    Ref<GameObject> GunBackPosition;      // where the player stands back from the gun shop
    Ref<GameObject> GunShop;              // the gun shop entrance; its first child is the attention marker
    int levelNo = 0;                      // the live mission, copied from the stored counter

    void GameStart(bool changePlayerPosition);
    // Whether every mission of the side has been completed.
    bool CampaignComplete() const;

    void Start() override;

private:
    Routine DisabelLevel();
    void PlacePlayer();
    GameObject* Mission(int index) const;
};

}  // namespace sr
