/*
 * Picks the player's character and side from stored preferences when the scene starts, then
 * carries out the requests other code makes of it: entering and leaving vehicles, cash pickups,
 * pedestrian kills and mission results. Walking and driving share one camera rig, whose components
 * are switched over together with the control panels. A completion or failure must first pass
 * EndMission, which lets through one result per scene; the result is then handled at once, while a
 * coroutine brings up its panel after a delay. Missing scene references are mostly tolerated by
 * skipping the step, but a missing side or character sends the player back to the menu.
 */
#include "mission/PlayerVehicle.h"

#include "ads/AdsManager.h"
#include "frontend/GenericPopup.h"
#include "kits/analytics/AnalyticsService.h"
#include "kits/hud/HudNavigation.h"
#include "kits/shooter/Crosshair.h"
#include "kits/shooter/LookLock.h"
#include "kits/shooter/ThirdPersonCamera.h"
#include "kits/vehicle/DestroyWhenFar.h"
#include "kits/vehicle/Vehicle.h"
#include "kits/vehicle/VehicleCamera.h"
#include "kits/vehicle/VehicleKit.h"
#include "mission/Conversation.h"
#include "mission/GangsterManager.h"
#include "mission/MissionHooks.h"
#include "mission/PoliceManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "progress/PlayerCash.h"
#include "progress/SceneNames.h"

#include <cmath>
#include <optional>
#include <vector>

namespace sr {

namespace {

// The stored "Mode" is compared with the directors' own side names, so a renamed side stays in
// step here, though values saved earlier would no longer match.
constexpr std::string_view kPolice = PoliceManager::kSide;
constexpr std::string_view kCrook = GangsterManager::kSide;

// A mission of side D is done: the reward and the raised counter are saved
// in one commit, so a kill of the app in between can neither pay a mission
// twice nor skip it unpaid; then its director makes the next mission live
// where the player stands (the same one again if the store refused).
template <class D>
void AdvanceSide(int levelCash) {
    const std::string key(D::kCounterKey);
    // With 500 cash, a reward of 200 and a counter at 3, the commit holds 700 and 4. The sum is
    // made in 64 bits so that a large balance plus the reward does not wrap an int before SetWith
    // sees it.
    if (!PlayerCash::SetWith(static_cast<std::int64_t>(PlayerCash::Get()) + levelCash, {{key, Prefs::GetInt(key) + 1}}))
        GenericPopup::ShowNotice("NOT SAVED", "The mission could not be saved as done, so it starts again.");
    if (D* director = D::Instance()) director->GameStart(false);
}

template <class D>
bool SideCampaignComplete() {
    // Without a director instance the campaign counts as not complete.
    D* director = D::Instance();
    return director && director->CampaignComplete();
}

// Height is ignored, so a spot on a roof or a bridge is as near as the ground below it.
float FlatDistance(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

// Where a police unit sent after the player may stand: on the navmesh near
// `wanted`, far enough from the player that it has to come for them, out
// of the camera's sight so nobody sees it appear, and, when the player
// stands on the navmesh, with a way to them.
class PoliceSpot {
public:
    PoliceSpot(vec3 player, const Camera* view) : player_(player) {
        // Without a camera planes_ stays empty and Fits then rejects nothing for being in view.
        if (view) planes_ = view->CalculateFrustumPlanes();
        NavMeshHit hit;
        // If the player is off the navmesh, on a roof say, playerOnMesh_ stays empty and Reaches
        // accepts every spot, since no path could be measured.
        if (NavMesh::SamplePosition(player, hit, PlayerVehicle::kPoliceSearchRadius, NavMesh::AllAreas))
            playerOnMesh_ = hit.position;
    }

    std::optional<vec3> Near(vec3 wanted) const {
        NavMeshHit hit;
        if (!NavMesh::SamplePosition(wanted, hit, PlayerVehicle::kPoliceSearchRadius, NavMesh::AllAreas)) return {};
        // The tests run on the sampled point, not on `wanted`: sampling can shift it by up to the
        // search radius, towards the player or into view. The cheaper distance and view tests come
        // before the path search.
        if (!Fits(hit.position) || !Reaches(hit.position)) return {};
        return hit.position;
    }

    bool Fits(vec3 p) const {
        if (FlatDistance(p, player_) < PlayerVehicle::kPoliceMinDistance) return false;
        // A box one metre wide and two high, raised by one so that it stands on `p`, takes the
        // place of a standing person. Testing the point alone would accept a spot whose feet are
        // off screen while the head shows.
        const Bounds body = Bounds::FromCenterSize(p + vec3(0, 1, 0), vec3(1, 2, 1));
        return !(planes_ && Camera::TestPlanesAABB(*planes_, body));
    }

private:
    bool Reaches(vec3 p) const {
        if (!playerOnMesh_) return true;
        const std::vector<vec3> path = NavMesh::CalculatePath(p, *playerOnMesh_, NavMesh::AllAreas);
        // A path that ends a metre or more short of the player's navmesh point counts as no way
        // through, just like an empty one.
        return !path.empty() && glm::distance(path.back(), *playerOnMesh_) < 1;
    }

    vec3 player_;
    std::optional<FrustumPlanes> planes_;
    std::optional<vec3> playerOnMesh_;
};

// The navmesh point for the unit: near the player's police point first,
// then round the player at that distance and nearer and farther, starting
// behind them; without one, the police point itself.
vec3 PoliceUnitPlace(vec3 player, vec3 anchor, const Camera* view) {
    const PoliceSpot spot(player, view);
    if (std::optional<vec3> p = spot.Near(anchor)) return *p;
    const vec2 away(anchor.x - player.x, anchor.z - player.z);
    // The rings keep the police point's own distance: with a reach of 25 they lie at 25, 18.75 and
    // 37.5 metres from the player.
    const float reach = glm::length(away);
    const float start = std::atan2(away.y, away.x);
    for (float scale : {1.0f, 0.75f, 1.5f})
        for (int step = 1; step <= 11; ++step) {
            // 30 degrees at a time, alternating sides of the police point.
            const float angle = start + glm::radians(30.0f) * float((step + 1) / 2) * (step % 2 ? 1.0f : -1.0f);
            // Steps 1, 2, 3 and 4 give +30, -30, +60 and -60 degrees, and step 11 gives +180, the
            // side opposite the police point. Cosine goes to x and sine to z, matching the
            // atan2(z, x) that gave `start`.
            const vec3 wanted = player + vec3(std::cos(angle), 0, std::sin(angle)) * reach * scale;
            if (std::optional<vec3> p = spot.Near(wanted)) return *p;
        }
    return anchor;
}

// Takes over position and rotation only; the object keeps its own scale.
void Place(GameObject& object, const Transform& at) {
    object.transform().SetPosition(at.position());
    object.transform().SetRotation(at.rotation());
}

}  // namespace

// Members set in the scene are registered as fields and run-time values as state, each under a
// string name that must stay in step with whatever refers to it by that name. The private
// missionEnded_ goes by "missionEnded".
void PlayerVehicle::Reflect(TypeBuilder<PlayerVehicle>& t) {
    t.field("CrookPlayer", &PlayerVehicle::CrookPlayer)
        .field("PolicePlayer", &PlayerVehicle::PolicePlayer)
        .field("PoliceEnemy", &PlayerVehicle::PoliceEnemy)
        .field("gangsterMode", &PlayerVehicle::gangsterMode)
        .field("policeMode", &PlayerVehicle::policeMode)
        .field("camera", &PlayerVehicle::camera)
        .field("playerControllPanel", &PlayerVehicle::playerControllPanel)
        .field("vehicleControllPanel", &PlayerVehicle::vehicleControllPanel)
        .field("levelCompletePanel", &PlayerVehicle::levelCompletePanel)
        .field("levelFailedPanel", &PlayerVehicle::levelFailedPanel)
        .field("conversationPanel", &PlayerVehicle::conversationPanel)
        .field("SniperLevelPopUp", &PlayerVehicle::SniperLevelPopUp)
        .field("bgFader", &PlayerVehicle::bgFader)
        .field("VehicleObj", &PlayerVehicle::VehicleObj)
        .field("PadestrainObj", &PlayerVehicle::PadestrainObj)
        .field("PickButton", &PlayerVehicle::PickButton)
        .field("ConversationHeadingText", &PlayerVehicle::ConversationHeadingText)
        .field("ConversationDescriptionText", &PlayerVehicle::ConversationDescriptionText)
        .field("CashPickupText", &PlayerVehicle::CashPickupText)
        .field("CashText", &PlayerVehicle::CashText)
        .field("levelFailedText", &PlayerVehicle::levelFailedText)
        .field("PLayerIcon", &PlayerVehicle::PLayerIcon)
        .field("crookIcon", &PlayerVehicle::crookIcon)
        .field("policeIcon", &PlayerVehicle::policeIcon)
        .field("playerCash", &PlayerVehicle::playerCash)
        .field("campaignCompleteText", &PlayerVehicle::campaignCompleteText)
        .field("freeRoamText", &PlayerVehicle::freeRoamText)
        .field("objectiveText", &PlayerVehicle::objectiveText)
        .state("Player", &PlayerVehicle::Player)
        .state("CashObj", &PlayerVehicle::CashObj)
        .state("vehicleObj", &PlayerVehicle::vehicleObj)
        .state("conversation", &PlayerVehicle::conversation)
        .state("totalKilled", &PlayerVehicle::totalKilled)
        .state("missionEnded", &PlayerVehicle::missionEnded_)
        .method("UpdatePlayerCash", &PlayerVehicle::UpdatePlayerCash)
        .method("GetInVehicle", &PlayerVehicle::GetInVehicle)
        .method("GetOutFromVehicle", &PlayerVehicle::GetOutFromVehicle)
        .method("ActiveCompletePanel", &PlayerVehicle::ActiveCompletePanel)
        .method("ActiveFailPanel", &PlayerVehicle::ActiveFailPanel)
        .method("CashPick", &PlayerVehicle::CashPick)
        .method("KilledPadestrain", &PlayerVehicle::KilledPadestrain)
        .method("ConversatioInstance", &PlayerVehicle::ConversatioInstance)
        .method("ConversationContinue", &PlayerVehicle::ConversationContinue)
        .method("PickItem", &PlayerVehicle::PickItem)
        .method("HomeClick", &PlayerVehicle::HomeClick)
        .method("Continue", &PlayerVehicle::Continue)
        .method("nextlevel", &PlayerVehicle::nextlevel);
}

void PlayerVehicle::Awake() {
    totalKilled = 0;
    // A player who failed inside an exploding car comes back on foot.
    isDrivingVehicle = false;
    // The hooks go in before ChooseSide switches on the side's object, so they are already there
    // when its missions come on. OnDestroy takes them out again, also after the early return to
    // the menu.
    MissionHooks::Install(world());
    if (!ChooseSide()) {
        world().sceneManager().LoadScene(SceneNames::kMenu);
        return;
    }
    // ChooseSide returns true only after finding a filled roster entry, so Player needs no check
    // here.
    Player->SetActive(true);
    // HUD distances count from the character unless the scene chose otherwise.
    if (HudNavigation* hud = OnRig<HudNavigation>(); hud && !hud->Player())
        hud->SetPlayer(Player.get());
    UpdatePlayerCash();
}

void PlayerVehicle::OnDestroy() { MissionHooks::Remove(world()); }

// Settles the side, then the character, and changes nothing in the scene until both are valid, so
// a failed choice leaves neither side's missions switched on by this call.
bool PlayerVehicle::ChooseSide() {
    const std::string mode = Prefs::GetString("Mode");
    const bool police = mode == kPolice;
    if (!police && mode != kCrook) {
        Log::Warn("GamePlay: no side chosen (\"Mode\" is \"{}\", not \"{}\" or \"{}\"); back to the menu", mode,
                  kPolice, kCrook);
        return false;
    }
    const auto& roster = police ? PolicePlayer : CrookPlayer;
    const auto& icons = police ? policeIcon : crookIcon;
    const int character = Prefs::GetInt("CurrentCharacter");
    // The negative test comes before the cast, which would turn -1 into a huge index. A roster of
    // three accepts 0 to 2, and an empty entry within that range is refused too.
    if (character < 0 || character >= static_cast<int>(roster.size()) || !roster[static_cast<std::size_t>(character)]) {
        Log::Warn("GamePlay: \"CurrentCharacter\" {} is not in the {} roster of {}; back to the menu", character, mode,
                  roster.size());
        return false;
    }
    const auto index = static_cast<std::size_t>(character);
    Player = roster[index];
    if (GameObject* side = (police ? policeMode : gangsterMode).get()) side->SetActive(true);
    // The icon list may be shorter than the roster; the portrait then keeps the picture it has.
    if (PLayerIcon && index < icons.size()) PLayerIcon->SetPicture(icons[index]);
    return true;
}

// Reads the stored balance afresh each time, so it must be called after a change has been saved
// for the displays to show it.
void PlayerVehicle::UpdatePlayerCash() {
    const std::string cash = std::to_string(PlayerCash::Get());
    for (const Ref<Text>& display : playerCash)
        if (display) display->text = cash;
}

// Gives nullptr both when no rig is set and when the rig lacks the component, so callers must
// check the result.
template <class C>
C* PlayerVehicle::OnRig() const {
    return camera ? camera->GetComponent<C>() : nullptr;
}

// The on-foot parts and the driving parts get opposite values from one flag, so the two cameras
// and the two control panels are not left on together.
void PlayerVehicle::SetOnFootRig(bool onFoot) {
    if (auto* c = OnRig<ThirdPersonCamera>()) c->SetEnabled(onFoot);
    if (auto* c = OnRig<LookLock>()) c->SetEnabled(onFoot);
    if (auto* c = OnRig<Crosshair>()) c->SetEnabled(onFoot);
    if (auto* c = OnRig<VehicleCamera>()) c->SetEnabled(!onFoot);
    if (playerControllPanel) playerControllPanel->SetActive(onFoot);
    if (vehicleControllPanel) vehicleControllPanel->SetActive(!onFoot);
}

// Hides the character where it stands and hands camera, HUD and controls to the vehicle. The
// character is not moved along with the car; GetOutFromVehicle brings it to the door. An object
// without a Vehicle component is still followed by the camera, but SetDriven then gets nullptr.
void PlayerVehicle::GetInVehicle(GameObject* vehicle) {
    if (!vehicle) return;
    if (Player) Player->SetActive(false);
    isDrivingVehicle = true;
    SetOnFootRig(false);
    if (VehicleCamera* follow = OnRig<VehicleCamera>()) follow->SetTarget(vehicle);
    if (HudNavigation* hud = OnRig<HudNavigation>()) hud->SetPlayer(vehicle);
    Vehicle* drivable = vehicle->GetComponent<Vehicle>();
    if (drivable) drivable->SetStatus(VehicleStatus::Player);
    VehicleKit::Of(world()).SetDriven(drivable);
    vehicleObj = vehicle;
}

void PlayerVehicle::GetOutFromVehicle(bool) {
    isDrivingVehicle = false;
    VehicleCamera* follow = OnRig<VehicleCamera>();
    // The vehicle being left is taken from the camera's target and read before SetTarget below
    // replaces it.
    GameObject* followed = follow ? follow->Target() : nullptr;
    Vehicle* left = followed ? followed->GetComponent<Vehicle>() : nullptr;
    if (Player) {
        // The character is placed before it is switched on, so it comes on at the door and not at
        // the place where it got in.
        if (left && left->doorPoint) Place(*Player, left->doorPoint->transform());
        else Log::Warn("GamePlay: the followed vehicle has no door point; the player gets out where they got in");
        Player->SetActive(true);
    }
    if (HudNavigation* hud = OnRig<HudNavigation>()) hud->SetPlayer(Player.get());
    SetOnFootRig(true);
    if (follow) follow->SetTarget(vehicleObj.get());
    VehicleKit::Of(world()).SetDriven(nullptr);
    // The rest parks the vehicle entered last. vehicleObj stays set after that, so it alone does
    // not mean the player is driving; isDrivingVehicle has to be checked with it.
    if (!vehicleObj) return;
    if (Vehicle* parked = vehicleObj->GetComponent<Vehicle>()) {
        parked->SetControls(0, 0, 0, true);
        parked->SetStatus(VehicleStatus::Empty);
    }
    if (DestroyWhenFar* far = vehicleObj->GetComponent<DestroyWhenFar>()) far->clearDistance = kClearDistance;
}

// The first result wins: a failure reported after a completion, or a second completion, gets false
// and is only logged. Nothing here clears the flag, so a new mission result needs a freshly loaded
// scene.
bool PlayerVehicle::EndMission(const std::string& what) {
    if (missionEnded_) {
        Log::Warn("GamePlay: this scene's mission has already ended; ignoring the {}", what);
        return false;
    }
    missionEnded_ = true;
    return true;
}

void PlayerVehicle::ActiveCompletePanel(int levelCash) {
    // The gate comes before any payment, so two reports of the same completion pay once.
    if (!EndMission("completion worth " + std::to_string(levelCash))) return;
    // The coroutine waits before it reads anything, so by the time the panel opens the reward and
    // the counter below have been dealt with.
    StartCoroutine(LevelComplete());
    if (CashText) CashText->text = std::to_string(levelCash);
    const std::string mode = Prefs::GetString("Mode");
    if (mode == kCrook) AdvanceSide<GangsterManager>(levelCash);
    else if (mode == kPolice) AdvanceSide<PoliceManager>(levelCash);
    else PlayerCash::Add(levelCash);
}

bool PlayerVehicle::CampaignComplete() const {
    const std::string mode = Prefs::GetString("Mode");
    if (mode == kCrook) return SideCampaignComplete<GangsterManager>();
    if (mode == kPolice) return SideCampaignComplete<PoliceManager>();
    return false;
}

// Player is empty when ChooseSide failed, which makes this false while the menu is loading.
bool PlayerVehicle::HasLiveMission() const { return Player && !missionEnded_ && !CampaignComplete(); }

Routine PlayerVehicle::LevelComplete() {
    co_await WaitForSeconds(kResultPanelDelay);
    AnalyticsService::Sdk().NewProgressionEvent(ProgressionStatus::Start, "LevelComplete");
    if (levelCompletePanel) levelCompletePanel->SetActive(true);
    if (VehicleObj) VehicleObj->SetActive(true);
    if (PadestrainObj) PadestrainObj->SetActive(true);
    // Asked after the delay, and so after AdvanceSide has raised the counter: finishing the last
    // mission can show the message on this very panel.
    if (campaignCompleteText && CampaignComplete()) {
        const std::string side = Prefs::GetString("Mode") == kPolice ? "police" : "gangster";
        campaignCompleteText->text = "Campaign complete! Every " + side + " mission is done.";
        campaignCompleteText->gameObject().SetActive(true);
    }
    UpdatePlayerCash();
    ShowAdds();
}

// The reason is written at once, ahead of the delayed panel. Neither cash nor the side's counter
// is touched, unlike on completion.
void PlayerVehicle::ActiveFailPanel(std::string msg) {
    if (!EndMission("failure \"" + msg + "\"")) return;
    if (levelFailedText) levelFailedText->text = msg;
    StartCoroutine(LevelFailed());
}

Routine PlayerVehicle::LevelFailed() {
    co_await WaitForSeconds(kResultPanelDelay);
    if (levelFailedPanel) levelFailedPanel->SetActive(true);
    AnalyticsService::Sdk().NewProgressionEvent(ProgressionStatus::Start, "LevelFailed");
    ShowAdds();
}

void PlayerVehicle::PlayFader(const std::string& state) {
    if (Animator* fader = bgFader ? bgFader->GetComponent<Animator>() : nullptr) fader->Play(state);
}

void PlayerVehicle::ShowAdds() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAdds();
}

// Any side other than the police one is announced as the gangster campaign.
void PlayerVehicle::ShowFreeRoam(const std::string& side) {
    if (!freeRoamText) return;
    freeRoamText->text = (side == kPolice ? std::string("Police") : std::string("Gangster")) +
                         " campaign complete: the city is yours to roam.";
    freeRoamText->gameObject().SetActive(true);
}

// Loads the same scene as nextlevel; the two differ only in isCountinue, which is static and so
// tells the reloaded scene which button was pressed.
void PlayerVehicle::Continue() {
    world().sceneManager().LoadSceneAsync(SceneNames::kGamePlay);
    isCountinue = true;
}

void PlayerVehicle::nextlevel() {
    world().sceneManager().LoadSceneAsync(SceneNames::kGamePlay);
    isCountinue = false;
}

void PlayerVehicle::HomeClick() {
    world().sceneManager().LoadSceneAsync(SceneNames::kMenu);
    ShowAdds();
}

// Shows the message for a pickup but does not pay it: `cash` is used for the text alone. The
// balance must already be saved when this is called, or the displays refresh to the old amount.
void PlayerVehicle::CashPick(int cash) {
    if (CashPickupText) {
        CashPickupText->text = std::to_string(cash) + "  Cash";
        CashPickupText->gameObject().SetActive(true);
    }
    UpdatePlayerCash();
    StartCoroutine(DisableCashText());
}

Routine PlayerVehicle::DisableCashText() {
    co_await WaitForSeconds(kCashTextTime);
    if (CashPickupText) CashPickupText->gameObject().SetActive(false);
}

void PlayerVehicle::ConversatioInstance(Conversation* instance) { conversation = instance; }

void PlayerVehicle::ConversationContinue() {
    if (conversation) conversation->Countinue();
}

void PlayerVehicle::PickItem() {
    if (CashObj) CashObj->SetActive(false);
    if (PickButton) PickButton->SetActive(false);
}

// Counts kills in pairs: the first opens a window of kKillWindow seconds and the second within it
// sends one unit. Kills at 0 and 30 seconds send police; with kills at 0 and 50 the count was
// cleared at 40, so the second one opens a new window.
void PlayerVehicle::KilledPadestrain() {
    ++totalKilled;
    if (totalKilled < 2) {
        StopCoroutine(killWindow_);
        killWindow_ = StartCoroutine(ResetPadestrainKill());
        return;
    }
    if (PoliceEnemy.empty()) {
        Log::Warn("GamePlay: no police unit templates in PoliceEnemy; nobody is sent");
    } else if (Player) {
        // One template is drawn at random; an empty entry sends nobody, yet the count still starts
        // over below.
        const TemplateRef& unit = Random::Element(PoliceEnemy);
        if (unit) SendPoliceUnit(*unit);
    }
    // Without this stop the old timer would run on and cut the next pair short: after kills at 0
    // and 30, a kill at 35 would be forgotten at 40 instead of 75.
    StopCoroutine(killWindow_);
    killWindow_ = {};
    totalKilled = 0;
}

void PlayerVehicle::SendPoliceUnit(const Template& unit) {
    // The player's first child marks where the police come from (behind the
    // player, at street level); a point that close would put the unit in
    // the player's lap, so such a point moves behind them. At the wheel the
    // character is left where they got in: the police come for the car.
    const bool driving = isDrivingVehicle && vehicleObj;
    const Transform& body = driving ? vehicleObj->transform() : Player->transform();
    const vec3 player = body.position();
    // At the wheel the anchor starts at the car itself, a distance of 0, so the test below moves
    // it to kPoliceDistance behind the car.
    vec3 anchor = !driving && Player->childCount() > 0 ? Player->child(0).transform().position() : player;
    if (FlatDistance(anchor, player) < kPoliceMinDistance) {
        // The forward direction is flattened to the ground. A body pointing straight up or down
        // leaves almost no length to normalize, so a fixed direction along -z is used instead.
        const vec3 back = vec3(-body.forward().x, 0, -body.forward().z);
        anchor = player + (glm::length(back) > 1e-3f ? glm::normalize(back) : vec3(0, 0, -1)) * kPoliceDistance;
    }
    const Camera* view = OnRig<Camera>();
    // The view test uses the rig's camera, or the main camera when the rig has none.
    const vec3 at = PoliceUnitPlace(player, anchor, view ? view : Camera::main());
    // Turns the unit to face the player, with x before z because yaw is measured from +z: a player
    // straight along +z gives 0 degrees, one along +x gives 90.
    const float yaw = glm::degrees(std::atan2(player.x - at.x, player.z - at.z));
    world().Instantiate(unit, at, EulerToQuat(vec3(0, yaw, 0)));
}

// Runs only if no second kill comes in time; KilledPadestrain stops it through killWindow_
// otherwise.
Routine PlayerVehicle::ResetPadestrainKill() {
    co_await WaitForSeconds(kKillWindow);
    totalKilled = 0;
}

}  // namespace sr
