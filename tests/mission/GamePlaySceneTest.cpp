/*
 * Opens the city for the crook and the police side and checks what a player finds there: the
 * character on its start point, the HUD, the result panels, cars, the developer key and walkable
 * paths. The kSides table holds what differs between the sides, so several tests run one body over
 * both. Tests reach objects by scene path and drive them by calling the controller, clicking
 * buttons or injecting touches and keys, then step the world before looking. A button that reloads
 * the city replaces every object in it, so those tests wait for a different PlayerVehicle instance
 * and look everything up again.
 */
#include "mission/CityFixture.h"
#include "kits/analytics/AnalyticsService.h"
#include "kits/hud/HudMarker.h"
#include "kits/touch/TouchButton.h"
#include "kits/touch/TouchStick.h"
#include "mission/GangsterManager.h"
#include "mission/GunStore.h"
#include "mission/MissionObjective.h"
#include "mission/PlayerVehicle.h"
#include "mission/PoliceManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/DevOverlay.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/RecordingAnalytics.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace sr::test {
namespace {

// Adds two helpers to the city fixture. Both look objects up at the moment of the call, so they
// stay usable after a reload has replaced the city.
class GamePlaySceneTest : public CityFixture {
protected:
    // Presses the button through its component, with no screen position involved. The Get In test
    // injects a touch instead, so the button's place on the screen counts there.
    void Click(std::string_view path) { w.Find(path).GetComponent<Button>()->Click(); }
    // The tolerance covers position only, height included; the facing check below has its own
    // fixed one.
    void ExpectStandsAt(GameObject& spot, float tolerance) {
        GameObject& player = *Controller().Player;
        EXPECT_NEAR(glm::distance(player.transform().position(), spot.transform().position()), 0, tolerance)
            << player.name << " is not at " << spot.Path();
        // A quaternion and its negative describe the same rotation, so the sign of the dot product
        // is dropped. The dot is the cosine of half the angle between the two, so 0.999 lets
        // through a turn of about 5 degrees.
        EXPECT_NEAR(std::abs(glm::dot(player.transform().rotation(), spot.transform().rotation())), 1, 1e-3f)
            << player.name << " does not face as " << spot.Path();
    }
};

// One row per side. Rows hold paths, member pointers and a function rather than objects, so they
// outlive every reload of the city.
struct Side {
    std::string mode;
    std::string object, other;  // the side's object and the other side's
    std::string headPart;       // what tops the side's characters
    // A pointer to a member names the field, not one controller's copy of it. It is applied to the
    // current controller as controller.*side.roster, which is why one row works for each new city.
    std::vector<Ref<GameObject>> PlayerVehicle::*roster;
    std::vector<Picture> PlayerVehicle::*icons;
    int (*missions)(const GameObject& side);  // the length of the side's campaign, from its director
};
// Each instance of this template has the same signature, so directors of different types fit the
// one function pointer in Side. The object passed in must be the one that carries the Director
// component, and a city must be loaded.
template <class Director>
int MissionsOf(const GameObject& side) {
    return static_cast<int>(side.GetComponent<Director>()->Levels.size());
}
const Side kSides[] = {
    {"Crook", "/GangsterMode", "/PoliceMode", "Body/Torso/Hair", &PlayerVehicle::CrookPlayer, &PlayerVehicle::crookIcon,
     &MissionsOf<GangsterManager>},
    {"Police", "/PoliceMode", "/GangsterMode", "Body/Torso/Hat", &PlayerVehicle::PolicePlayer, &PlayerVehicle::policeIcon,
     &MissionsOf<PoliceManager>},
};
// The roster test asserts this size before it indexes a roster by character number.
constexpr int kCharacters = 3;  // a side's roster

// Opens the city six times, once for each character of each side. The look is compared within a
// side, by collecting the colours seen so far.
TEST_F(GamePlaySceneTest, EveryCharacterOfEachSideStartsAloneAtTheFirstMissionWithItsOwnLook) {
    for (const Side& side : kSides) {
        // Declared inside the side loop, so a crook and a policeman may share a colour but two
        // characters of one side may not.
        std::set<std::tuple<float, float, float>> tops, chests, legs;
        for (int character = 0; character < kCharacters; ++character) {
            SCOPED_TRACE(side.mode + " " + std::to_string(character));
            Play(side.mode, character);
            PlayerVehicle& controller = Controller();
            const auto& roster = controller.*side.roster;
            ASSERT_EQ(roster.size(), kCharacters);
            ASSERT_EQ(controller.Player.get(), roster[character].get());
            // Both rosters are walked, not just the side being played, so a character of the other
            // side left active fails here too.
            for (const Side& any : kSides)
                for (const Ref<GameObject>& member : controller.*any.roster)
                    EXPECT_EQ(member->activeSelf(), member.get() == controller.Player.get()) << member->Path();
            EXPECT_EQ(controller.Player->tag, "Player");
            EXPECT_TRUE(w.Find(side.object).activeSelf());
            EXPECT_FALSE(w.Find(side.other).activeSelf());
            GameObject& mission = w.Find(side.object + "/Mission 0");
            EXPECT_TRUE(mission.activeSelf());
            EXPECT_FALSE(w.Find(side.object + "/Mission 1").activeSelf());
            // The start point is fetched by child index here and again below, so the name is
            // checked first in case the mission's children are reordered.
            ASSERT_EQ(mission.child(0).name, "StartPoint");
            ExpectStandsAt(mission.child(0), 1e-3f);

            const Picture& portrait = (controller.*side.icons).at(character);
            EXPECT_EQ(controller.PLayerIcon->sprite, portrait.sprite);
            EXPECT_EQ(controller.PLayerIcon->color, portrait.color);

            GameObject& player = *controller.Player;
            // Pairs each set with the part whose colour goes into it. Only the head part depends
            // on the side: Hair for crooks, Hat for police.
            for (auto [seen, part] : {std::pair{&tops, side.headPart}, std::pair{&chests, std::string("Body/Torso/Chest")},
                                      std::pair{&legs, std::string("Body/LegL/LegLMesh")}}) {
                GameObject* mesh = player.FindChild(part);
                ASSERT_NE(mesh, nullptr) << part;
                Color c = mesh->GetComponent<MeshRenderer>()->color;
                // Inserting a colour that is already in the set gives second == false. The match
                // is exact on red, green and blue; alpha is left out.
                EXPECT_TRUE(seen->insert({c.r, c.g, c.b}).second) << part << " looks like another character's";
            }
            // The portrait wears the character's shirt, so the roster reads the same on the HUD.
            Color shirt = player.FindChild("Body/Torso/Chest")->GetComponent<MeshRenderer>()->color;
            EXPECT_EQ(std::tie(portrait.color.r, portrait.color.g, portrait.color.b), std::tie(shirt.r, shirt.g, shirt.b));

            // A second of play: the start point is clear ground, not inside a wall or in the air.
            w.StepSeconds(1);
            // Sideways and vertical drift are judged apart: being pushed out of a wall shows in x
            // and z, falling or being lifted shows in y.
            vec3 drift = player.transform().position() - mission.child(0).transform().position();
            EXPECT_LT(glm::length(vec2(drift.x, drift.z)), 0.3f);
            EXPECT_NEAR(drift.y, 0, 0.3f);
            EXPECT_EQ(FirstComplaint(), "");
        }
    }
}

// Raises each panel by calling the controller, without playing a mission, then follows its button
// through the reload.
TEST_F(GamePlaySceneTest, ResultPanelsShowTheirLinesAndTheirButtonsCarryOn) {
    struct Case {
        std::string mode;
        bool complete;
        std::string button;    // pressed on the panel
        std::string next;      // the side's mission live after the reload
        std::string startsAt;  // where the player stands after the reload
    };
    // A win moves on to Mission 1 and its own start point. A failure keeps Mission 0 live but puts
    // the player at the hospital, so the mission and the standing place are given separately.
    const Case cases[] = {
        {"Crook", true, "/Canvas/Level Complete/Panel/Next", "/GangsterMode/Mission 1", "/GangsterMode/Mission 1/StartPoint"},
        {"Police", true, "/Canvas/Level Complete/Panel/Next", "/PoliceMode/Mission 1", "/PoliceMode/Mission 1/StartPoint"},
        {"Crook", false, "/Canvas/Level Failed/Panel/Continue", "/GangsterMode/Mission 0", "/Mission Points/Hospital Point"},
        {"Police", false, "/Canvas/Level Failed/Panel/Continue", "/PoliceMode/Mission 0", "/Mission Points/Hospital Point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode + (c.complete ? " complete" : " failed"));
        // Reset for every case, because the store carries cash on from one case to the next. A win
        // pays 1000 on top of 2000 and must show 3000; a failure must leave 2000.
        Prefs::SetInt("PlayerCash", 2000);
        Play(c.mode, 1);
        const std::string panel = c.complete ? "/Canvas/Level Complete" : "/Canvas/Level Failed";
        if (c.complete) Controller().ActiveCompletePanel(1000);
        else Controller().ActiveFailPanel("Your car was destroyed");
        // The panel is looked for only after this wait, so it need not open in the same frame as
        // the call.
        w.StepSeconds(1.6f);
        ASSERT_TRUE(w.Find(panel).activeInHierarchy());
        EXPECT_FALSE(w.Find(c.complete ? "/Canvas/Level Failed" : "/Canvas/Level Complete").activeSelf());
        const std::string cash = c.complete ? "3000" : "2000";
        EXPECT_EQ(w.Find("/Canvas/HUD/Cash/Amount").GetComponent<Text>()->text, cash);
        EXPECT_EQ(w.Find(panel + "/Panel/Total/Amount").GetComponent<Text>()->text, cash);
        if (c.complete) EXPECT_EQ(w.Find(panel + "/Panel/Reward/Amount").GetComponent<Text>()->text, "1000");
        else EXPECT_EQ(w.Find(panel + "/Panel/Reason").GetComponent<Text>()->text, "Your car was destroyed");
        w.StepSeconds(0.5f);  // the panel's entrance
        // Sweeps every button that is showing, the HUD's as well as the panel's. The shorter side
        // decides: a 300 by 100 button fails.
        for (Button* b : w.world().FindObjectsOfType<Button>()) {
            if (!b->gameObject().activeInHierarchy()) continue;
            Rect r = *RectTransform::ScreenRectOf(b->gameObject());
            EXPECT_GE(std::min(r.size().x, r.size().y), 120) << b->gameObject().Path();
        }

        // Kept only to tell the new controller from the old one. It must not be dereferenced after
        // the click, since the reload destroys what it points to.
        PlayerVehicle* old = &Controller();
        Click(c.button);
        // Instance() can be null between the two cities, so both conditions are needed: there is a
        // controller, and it is not the old one.
        ASSERT_TRUE(w.StepUntil([&] { return PlayerVehicle::Instance() && PlayerVehicle::Instance() != old; }));
        // Gives the new city a frame of its own before its mission and the player's place are
        // read.
        w.Step();
        EXPECT_TRUE(w.Find(c.next).activeSelf());
        ExpectStandsAt(w.Find(c.startsAt), 1e-3f);
        EXPECT_FALSE(w.Find(panel).activeSelf());
    }
}

TEST_F(GamePlaySceneTest, TheGetInButtonAtAParkedCarsDoorDrivesItAndGetOutWalksAgain) {
    Play("Police", 0);
    GameObject& player = *Controller().Player;
    GameObject& car = w.Find("/Vehicles/Parked Sedan");
    vec3 door = car.FindChild("Handle")->transform().position();
    // Takes x and z from the door handle but not its height, so the player stands near the ground
    // beside the car.
    player.transform().SetPosition({door.x, 0.05f, door.z});
    w.Step(3);
    GameObject& getIn = w.Find("/Canvas/Player Controls/Get In");
    ASSERT_TRUE(getIn.activeInHierarchy()) << "the button shows at the door";
    vec2 tap = RectTransform::ScreenRectOf(getIn)->center();
    InputSystem& input = w.world().GetSystem<InputSystem>();
    // Press and release go in with a step between them, so that the button sees them in separate
    // frames as it would a finger.
    input.InjectTouch(0, tap, TouchPhase::Began);
    w.Step();
    input.InjectTouch(0, tap, TouchPhase::Ended);
    w.Step(2);
    EXPECT_TRUE(PlayerVehicle::isDrivingVehicle);
    EXPECT_EQ(Controller().vehicleObj.get(), &car);
    // The player object is switched off while driving, not destroyed, so the reference taken at
    // the start still serves after getting out.
    EXPECT_FALSE(player.activeSelf());
    EXPECT_TRUE(w.Find("/Canvas/Vehicle Controls").activeSelf());
    EXPECT_FALSE(w.Find("/Canvas/Player Controls").activeSelf());

    Click("/Canvas/Vehicle Controls/Get Out");
    w.Step(2);
    EXPECT_FALSE(PlayerVehicle::isDrivingVehicle);
    EXPECT_TRUE(player.activeSelf());
    // Getting in is offered at the Handle, but getting out sets the player down by the DoorPoint,
    // so that is the spot measured.
    EXPECT_LT(glm::distance(player.transform().position(), car.FindChild("DoorPoint")->transform().position()), 0.5f);
    EXPECT_TRUE(w.Find("/Canvas/Player Controls").activeSelf());
    EXPECT_FALSE(w.Find("/Canvas/Vehicle Controls").activeSelf());
    EXPECT_EQ(FirstComplaint(), "");
}

TEST_F(GamePlaySceneTest, TheDeveloperKeyPlaysEachSideThroughToFreeRoaming) {
    InputSystem& input = w.world().GetSystem<InputSystem>();
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.mode);
        Prefs::SetInt("PlayerCash", 500);
        // This first opening is needed to count the missions, since the number is read from the
        // side's director in the loaded city.
        Play(side.mode, 2);
        const int missions = side.missions(w.Find(side.object));
        // The key works alike on every mission: the side's last three, each
        // through a reload of the city, reach its end without the whole
        // campaign's reloads.
        const int first = std::max(0, missions - 3);
        // With twelve missions first is 9, and the city is opened again to play indices 9, 10 and
        // 11. With three or fewer first is 0 and the city already open is used.
        if (first > 0) Play(side.mode, 2, first);
        for (int mission = first; mission < missions; ++mission) {
            SCOPED_TRACE(mission);
            ASSERT_TRUE(w.Find(side.object + "/Mission " + std::to_string(mission)).activeSelf());
            // The key is down for one step and then released, so each mission gets a fresh press.
            input.InjectKey("F9", true);
            w.Step();
            input.InjectKey("F9", false);
            w.StepSeconds(2);
            ASSERT_TRUE(w.Find("/Canvas/Level Complete").activeSelf());
            EXPECT_EQ(w.Find("/Canvas/Level Complete/Panel/Campaign Complete").activeSelf(), mission == missions - 1);
            // Cash starts at 500 and each completed mission adds 1000, so the three missions show
            // 1500, 2500 and 3500. Skipped missions pay nothing, hence the count from first.
            EXPECT_EQ(w.Find("/Canvas/HUD/Cash/Amount").GetComponent<Text>()->text,
                      std::to_string(1500 + 1000 * (mission - first)));
            PlayerVehicle* old = &Controller();
            Click("/Canvas/Level Complete/Panel/Next");
            ASSERT_TRUE(w.StepUntil([&] { return PlayerVehicle::Instance() && PlayerVehicle::Instance() != old; }));
            w.Step();
        }
        EXPECT_TRUE(w.Find("/Canvas/HUD/Free Roam").activeSelf());
        EXPECT_NE(w.Find("/Canvas/HUD/Free Roam").GetComponent<Text>()->text, "");
        // Free roaming must leave no mission of the campaign switched on, including those this
        // test skipped.
        for (int mission = 0; mission < missions; ++mission)
            EXPECT_FALSE(w.Find(side.object + "/Mission " + std::to_string(mission)).activeSelf()) << mission;
        input.InjectKey("F9", true);
        w.Step();
        input.InjectKey("F9", false);
        w.StepSeconds(2);
        EXPECT_FALSE(w.Find("/Canvas/Level Complete").activeSelf()) << "nothing left to complete";
    }
}

// Checks paths on the navigation mesh only; nobody actually walks. One opening of the city serves
// both sides, because Find also reaches objects under the side that is switched off.
TEST_F(GamePlaySceneTest, PoliceCanWalkFromEveryStartToTheHospital) {
    Play("Crook", 0);
    vec3 hospital = w.Find("/Mission Points/Hospital Point").transform().position();
    std::vector<std::string> starts = {"/Mission Points/Gun Shop Return Point"};
    for (const Side& side : kSides)
        for (int i = 0; i < side.missions(w.Find(side.object)); ++i) starts.push_back(side.object + "/Mission " + std::to_string(i) + "/StartPoint");
    for (const std::string& start : starts) {
        std::vector<vec3> path = NavMesh::CalculatePath(w.Find(start).transform().position(), hospital, NavMesh::AllAreas);
        ASSERT_FALSE(path.empty()) << start;
        // A non-empty path does not by itself show arrival, so its last point must also lie within
        // half a unit of the hospital.
        EXPECT_LT(glm::distance(path.back(), hospital), 0.5f) << start;
    }
}

TEST_F(GamePlaySceneTest, TheSniperReminderClosesWithItsButtonAndHomeGoesBackToTheMenu) {
    Play("Police", 0);
    // The reminder is switched on by hand, so this covers its OK button and not when the game
    // chooses to show it.
    GameObject& reminder = *Controller().SniperLevelPopUp;
    reminder.SetActive(true);
    w.Step();
    Click("/Canvas/Sniper Reminder/Panel/OK");
    EXPECT_FALSE(reminder.activeSelf());

    // The fail panel is raised only to reach its Home button.
    Controller().ActiveFailPanel("Busted");
    w.StepSeconds(1.6f);
    Click("/Canvas/Level Failed/Panel/Home");
    EXPECT_TRUE(w.StepUntil([&] { return w.scenes().GetActiveScene().name == "Menu"; }));
}

TEST_F(GamePlaySceneTest, TheHudTellsThePlayerWhatToDoAndWhereToGo) {
    Play("Crook", 0, 1);
    w.Step();
    // Taken before the extra step is added, so the final count can be compared with it however
    // many markers the mission has of its own.
    const int missionMarkers = w.CountNamed("Objective Marker");  // the mission's own steps
    // A step of the live mission as a campaign writes one: an objective
    // text and a marker with no canvas element of its own, at the bank door.
    GameObject& step = w.world().CreateGameObject("Bank Door");
    step.SetParent(&w.Find("/GangsterMode/Mission 1"), false);
    // Placed after parenting, so the position does not depend on how the new parent affects it.
    step.transform().SetPosition({30, 0.2f, -9});
    step.AddComponent<MissionObjective>()->text = "*Reach* the bank";
    step.AddComponent<HudMarker>();
    w.Step();

    GameObject& line = w.Find("/Canvas/HUD/Objective");
    ASSERT_TRUE(line.activeInHierarchy());
    // Reads the laid-out text rather than the raw string: the asterisks must be gone, leaving
    // "Reach the bank", with their word marked as emphasis and the rest plain.
    std::optional<TextLayout> layout = line.GetComponent<Text>()->Layout();
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->lines.size(), 1u);
    EXPECT_EQ(layout->lines[0].text, "Reach the bank");
    EXPECT_TRUE(layout->lines[0].glyphs.front().emphasis) << "the key word is picked out";
    EXPECT_FALSE(layout->lines[0].glyphs.back().emphasis);

    GameObject* marker = step.GetComponent<HudMarker>()->ownMarker();
    ASSERT_NE(marker, nullptr) << "made from the rig's marker template";
    EXPECT_EQ(marker->Path(), "/Canvas/HUD/Markers/Objective Marker");
    const std::string& distance = marker->FindChild("Distance")->GetComponent<Text>()->text;
    float metres = glm::distance(Controller().Player->transform().position(), step.transform().position());
    // The label shows whole metres, rounded to the nearest: 41.6 must read "42 m". The distance is
    // the straight line, height included.
    EXPECT_EQ(distance, std::to_string(static_cast<int>(std::lround(metres))) + " m");

    w.world().Destroy(&step);
    // Leaves time for the step's removal to reach the HUD, which must also drop the marker it
    // made.
    w.Step(2);
    EXPECT_EQ(w.CountNamed("Objective Marker"), missionMarkers);
    // The line may be hidden or already show another objective; only the destroyed step's words
    // must be gone.
    EXPECT_TRUE(!line.activeSelf() || line.GetComponent<Text>()->text != "*Reach* the bank");
    EXPECT_EQ(FirstComplaint(), "");
}

TEST_F(GamePlaySceneTest, TheHudsWidgetsNeitherOverlapNorEnterTheBannerStrip) {
    // Set before the city opens so that the player starts armed, which the Ammo widget needs in
    // order to show.
    Prefs::SetInt("CurrentGunNumber", 1);
    Play("Police", 0, 1);
    GameObject& step = w.world().CreateGameObject("Objective");
    step.SetParent(&w.Find("/PoliceMode/Mission 1"), false);
    step.AddComponent<MissionObjective>()->text = "*Reach* the bank";
    // These widgets appear only on occasion. Forcing them on together tests the most crowded HUD.
    for (const char* shown : {"/Canvas/HUD/Pick Button", "/Canvas/HUD/Cash Pickup", "/Canvas/Player Controls/Get In"})
        w.Find(shown).SetActive(true);
    w.Step();
    ASSERT_TRUE(w.Find("/Canvas/Player Controls/Ammo").activeInHierarchy()) << "a pistol in hand";

    // The bottom banner is a full-width strip 110 units high (1080p: pixels).
    constexpr float kBannerTop = 110;
    // Compares each widget with those placed before it, so every pair is checked once. A failed
    // ASSERT inside leaves only this lambda: the rest of the list is skipped, but the test goes
    // on.
    auto check = [&](const std::vector<std::string>& widgets) {
        std::vector<std::pair<std::string, Rect>> placed;
        for (const std::string& path : widgets) {
            GameObject& o = w.Find(path);
            ASSERT_TRUE(o.activeInHierarchy()) << path;
            Rect r = *RectTransform::ScreenRectOf(o);
            EXPECT_GE(r.min.y, kBannerTop) << path << " reaches into the banner strip";
            EXPECT_GE(r.min.x, 0) << path;
            EXPECT_LE(r.max.x, 1920) << path;
            EXPECT_LE(r.max.y, 1080) << path;
            // The minimum size applies only to widgets that take touches; a label or the radar may
            // be smaller.
            if (o.GetComponent<Button>() || o.GetComponent<TouchButton>() || o.GetComponent<TouchStick>()) {
                EXPECT_GE(std::min(r.size().x, r.size().y), 120) << path << " is too small to touch";
            }
            for (const auto& [other, o2] : placed) {
                // Two rectangles are apart if one ends before the other begins along either axis.
                // Shared edges are allowed: spans of 0 to 100 and 100 to 200 do not overlap.
                bool apart = r.max.x <= o2.min.x || o2.max.x <= r.min.x || r.max.y <= o2.min.y || o2.max.y <= r.min.y;
                EXPECT_TRUE(apart) << path << " overlaps " << other;
            }
            placed.emplace_back(path, r);
        }
    };
    const std::vector<std::string> hud = {"/Canvas/HUD/Radar", "/Canvas/HUD/Portrait", "/Canvas/HUD/Health",
                                          "/Canvas/HUD/Cash", "/Canvas/HUD/Objective", "/Canvas/HUD/Cash Pickup",
                                          "/Canvas/HUD/Pick Button"};
    std::vector<std::string> onFoot = hud;
    for (const char* c : {"Stick", "Attack", "Ammo", "Aim", "Jump", "Reload", "Melee", "Zoom", "Switch", "Get In"})
        onFoot.push_back(std::string("/Canvas/Player Controls/") + c);
    check(onFoot);

    // The walking and driving controls take turns on the screen, so each set is checked against
    // the HUD in its own pass. They are swapped by hand, without entering a car.
    w.Find("/Canvas/Player Controls").SetActive(false);
    w.Find("/Canvas/Vehicle Controls").SetActive(true);
    w.Step();
    std::vector<std::string> driving = hud;
    for (const char* c : {"Stick", "Get Out", "Driving Hint"}) driving.push_back(std::string("/Canvas/Vehicle Controls/") + c);
    check(driving);
}

}  // namespace
}  // namespace sr::test

namespace sr::test {
namespace {

// On a phone-shaped screen and on a 16:9 one, the HUD's fixed parts, the
// desktop key hint (or the touch stick) and the developer overlay never
// cover one another, and nothing of the HUD reaches into the banner strip.
TEST_F(GamePlaySceneTest, TheHudPartsNeverOverlapAndStayAboveTheBanner) {
    Play("Crook", 0);
    // The overlay is shown on purpose, so that its panel has to find room beside the HUD.
    w.world().GetSystem<UiSystem>().devOverlay().SetVisible(true);
    w.Step();
    for (vec2 screen : {vec2(1920, 1080), vec2(2400, 1080)}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)));
        w.world().GetSystem<UiSystem>().SetScreen(screen, 160);
        // The rectangles below are read after a step, so that the canvas has taken up the new
        // screen size.
        w.Step();
        // Pixels per canvas unit, from the height alone. Both screens are 1080 high, so the strip
        // is 110 pixels on each; at 2160 it would be 220.
        const float unit = screen.y / 1080;
        struct Part {
            std::string name;
            Rect rect;
        };
        std::vector<Part> parts;
        // Unlike the test above, this one does not ask whether a part is showing, so hidden parts
        // count as well. Keep Key Hint ahead of Stick: the exemption below matches them in that
        // order only.
        for (const char* path : {"/Canvas/HUD/Portrait", "/Canvas/HUD/Health", "/Canvas/HUD/Cash", "/Canvas/HUD/Radar",
                                 "/Canvas/HUD/Objective", "/Canvas/Pause/Pause Button", "/Canvas/Key Hint",
                                 "/Canvas/Player Controls/Stick"})
            parts.push_back({path, *RectTransform::ScreenRectOf(w.Find(path))});
        // The overlay gives its own rectangle, as it is not looked up by path like the canvas
        // parts.
        parts.push_back({"developer overlay", w.world().GetSystem<UiSystem>().devOverlay().PanelRect(screen, 6)});
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_GE(parts[i].rect.min.y, 110 * unit) << parts[i].name << " reaches into the banner strip";
            // Starting at i + 1 checks each pair once: nine parts make 36 pairs, 35 without the
            // exempt one.
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                // The stick and the key hint share the corner: only one of them shows.
                if (parts[i].name.ends_with("Key Hint") && parts[j].name.ends_with("Stick")) continue;
                const Rect& a = parts[i].rect;
                const Rect& b = parts[j].rect;
                const bool apart = a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
                EXPECT_TRUE(apart) << parts[i].name << " overlaps " << parts[j].name;
            }
        }
    }
}

}  // namespace
}  // namespace sr::test
