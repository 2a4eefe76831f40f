#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/ui/Image.h"
#include "progress/MonoSingleton.h"

#include <string>
#include <vector>

namespace sr {

class Conversation;
class GameObject;
class Text;

// The gameplay scene's one controller. At creation it picks the player's
// character from the stored side and roster position and switches that
// side's missions on; it moves the player between walking and driving,
// keeps the cash displays current, sends police after too many pedestrian
// kills, and runs the two ends of a mission: paying and advancing the side's
// counter on completion, showing the reason on failure. The result panels'
// buttons reload the city or go back to the menu.
class PlayerVehicle : public MonoSingleton<PlayerVehicle> {
public:
    static constexpr std::string_view kTypeName = "PlayerVehicle";
    static void Reflect(TypeBuilder<PlayerVehicle>& t);

    static constexpr float kResultPanelDelay = 1.5f;  // seconds from a result to its panel
    static constexpr float kCashTextTime = 2;         // seconds a cash pickup message stays up
    static constexpr float kKillWindow = 40;          // seconds within which a second kill calls the police
    static constexpr float kClearDistance = 20;       // metres: a vehicle left behind goes once this far away
    // A police unit appears on the navmesh within kPoliceSearchRadius of the
    // player's first child, at least kPoliceMinDistance from the player and
    // out of the camera's view; a first child nearer than that is replaced
    // by a point kPoliceDistance behind the player.
    static constexpr float kPoliceMinDistance = 15;   // metres, seen from above
    static constexpr float kPoliceDistance = 25;      // metres
    static constexpr float kPoliceSearchRadius = 4;   // metres

    // Process-wide: they survive the reload of the scene.
    static inline bool isDrivingVehicle = false;  // the player is in a vehicle
    static inline bool isCountinue = false;       // the reload continues after a failure

    // --- set in the scene ---------------------------------------------------
    std::vector<Ref<GameObject>> CrookPlayer;   // the gangster roster's characters, in roster order
    std::vector<Ref<GameObject>> PolicePlayer;  // the police roster's characters, in roster order
    std::vector<TemplateRef> PoliceEnemy;       // police units sent after pedestrian killers
    Ref<GameObject> gangsterMode;               // holds the gangster director and missions
    Ref<GameObject> policeMode;                 // holds the police director and missions
    Ref<GameObject> camera;  // rig: third-person camera, look lock, crosshair, vehicle camera, HUD navigation
    Ref<GameObject> playerControllPanel;   // on-foot controls
    Ref<GameObject> vehicleControllPanel;  // driving controls
    Ref<GameObject> levelCompletePanel;
    Ref<GameObject> levelFailedPanel;
    Ref<GameObject> conversationPanel;  // the briefing dialogue
    Ref<GameObject> SniperLevelPopUp;   // "take the sniper" reminder
    Ref<GameObject> bgFader;            // full-screen fader: animator states "FaderBlack", "FaderWhite"
    Ref<GameObject> VehicleObj;         // the vehicles, activated when a mission completes
    Ref<GameObject> PadestrainObj;      // the pedestrians, activated when a mission completes
    Ref<GameObject> PickButton;
    Ref<Text> ConversationHeadingText;
    Ref<Text> ConversationDescriptionText;
    Ref<Text> CashPickupText;
    Ref<Text> CashText;         // the complete panel's reward line
    Ref<Text> levelFailedText;  // the failed panel's reason
    Ref<Image> PLayerIcon;      // the chosen character's portrait
    std::vector<Picture> crookIcon;
    std::vector<Picture> policeIcon;
    std::vector<Ref<Text>> playerCash;  // every cash display
    // Shown on the complete panel when the side's last mission is done, and
    // on the HUD when a later visit finds nothing left to play.
    Ref<Text> campaignCompleteText;
    Ref<Text> freeRoamText;
    // The HUD's objective line, which the mission's MissionObjective objects
    // fill (inactive in the file: hidden while no objective is on).
    Ref<Text> objectiveText;

    // --- run time -----------------------------------------------------------
    Ref<GameObject> Player;      // the chosen character
    Ref<GameObject> CashObj;     // the cash bag within reach
    Ref<GameObject> vehicleObj;  // the vehicle entered last
    Ref<Conversation> conversation;  // the briefing the dialogue's continue button drives
    int totalKilled = 0;         // kills in the current kill window

    void UpdatePlayerCash();
    void GetInVehicle(GameObject* vehicle);
    void GetOutFromVehicle(bool isBlast);
    void ActiveCompletePanel(int levelCash);
    void ActiveFailPanel(std::string msg);
    void CashPick(int cash);
    void KilledPadestrain();
    void ConversatioInstance(Conversation* instance);
    void ConversationContinue();
    void PickItem();
    void HomeClick();
    void Continue();
    void nextlevel();

    // Whether a completion or a failure has been reported in this scene.
    bool missionEnded() const { return missionEnded_; }
    // A mission is being played: a character was chosen, the side has one
    // left, and this scene's has not ended yet.
    bool HasLiveMission() const;
    // Called by the side's director when the campaign has nothing left.
    void ShowFreeRoam(const std::string& side);
    // Plays an animator state ("FaderBlack", "FaderWhite") on the fader.
    void PlayFader(const std::string& state);

    void Awake() override;
    void OnDestroy() override;

private:
    Routine LevelComplete();
    Routine LevelFailed();
    Routine DisableCashText();
    Routine ResetPadestrainKill();
    void SendPoliceUnit(const Template& unit);

    bool ChooseSide();
    bool EndMission(const std::string& what);
    template <class C>
    C* OnRig() const;
    void SetOnFootRig(bool onFoot);
    bool CampaignComplete() const;
    void ShowAdds();

    Coroutine killWindow_;
    bool missionEnded_ = false;
};

}  // namespace sr
