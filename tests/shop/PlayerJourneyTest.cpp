#include "app/AllTypes.h"
#include "kits/shooter/Inventory.h"
#include "kits/shooter/PlayerInput.h"
#include "mission/GangsterManager.h"
#include "mission/GunStore.h"
#include "mission/PlayerVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/device/DeviceClock.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "progress/GunOwnership.h"
#include "progress/PlayerCash.h"
#include "shop/ChestByTime.h"
#include "shop/GunsSelection.h"
#include "shop/UnlockCharcter.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

namespace sr::test {
namespace {

using namespace std::chrono_literals;

// A new player's first hours, through the shipped scenes and their own
// buttons, from an empty store: the menu, missions won in the city, the gun
// shop downtown, the gun carried on the next mission, a character bought in
// the roster and played, and the chest collected once its period is over.
// Each stop is tested alone elsewhere; this walks the seams between them.
class PlayerJourneyTest : public ::testing::Test {
protected:
    PlayerJourneyTest() : w(SIRENROW_ASSETS) {
        RegisterAllTypes(w.types);
        Prefs::Bind(store.get());
        DeviceClock::SetUtcNow(DeviceClock::UtcNowTicks());
        w.world().GetSystem<NavMeshSystem>().SetCacheDirectory(SIRENROW_CITY_NAVMESH_CACHE);
        PlayerVehicle::isDrivingVehicle = false;
        PlayerVehicle::isCountinue = false;
        GunStore::isVisitGunStore = false;
        w.scenes().LoadBuildList();
    }
    ~PlayerJourneyTest() override {
        Prefs::Bind(nullptr);
        DeviceClock::Reset();
    }

    void Click(std::string_view path) {
        ASSERT_TRUE(w.Find(path).activeInHierarchy()) << path;
        w.Find(path).GetComponent<Button>()->Click();
    }
    bool Active(std::string_view path) { return w.Find(path).activeInHierarchy(); }
    bool InScene(const char* name) { return w.scenes().GetActiveScene().name == name; }
    // Steps until a city other than `old` has run its first frame.
    bool UntilNewCity(const PlayerVehicle* old) {
        const bool reached = w.StepUntil(
            [&] { return PlayerVehicle::Instance() && PlayerVehicle::Instance() != old; }, 90s);
        w.Step();
        return reached;
    }
    PlayerVehicle& City() { return *PlayerVehicle::Instance(); }
    // The developer's completion key, as the player would press it.
    void CompleteLiveMission() {
        InputSystem& input = w.world().GetSystem<InputSystem>();
        input.InjectKey("F9", true);
        w.Step();
        input.InjectKey("F9", false);
        w.StepSeconds(2.5f);  // the complete panel comes up
    }
    // The complete panel's NEXT, until the city has opened at the next mission.
    void NextMission() {
        const PlayerVehicle* old = &City();
        Click("/Canvas/Level Complete/Panel/Next");
        ASSERT_TRUE(UntilNewCity(old));
    }
    // Opens a side's roster from the menu and waits out its staged opening.
    void OpenRoster(const std::string& side) {
        Click("/Canvas/Menu/" + side + " Panel");
        w.StepSeconds(4);
    }
    // The weapons one press of the switch button after another reaches,
    // starting from the one in hand, once round.
    std::set<int> SwitchedThrough(PlayerInput& input) {
        std::set<int> reached{input.currentWeapon()};
        for (int press = 0; press < 10; ++press) {
            input.SwitchWeapon();
            reached.insert(input.currentWeapon());
        }
        return reached;
    }

    std::unique_ptr<Store> store = Store::OpenInMemory();
    TestWorld w;
};

TEST_F(PlayerJourneyTest, FromAFreshStoreThroughTheCityTheGunShopTheRosterAndTheChest) {
    // The menu: the crook side's free character into the city.
    w.scenes().LoadSceneNow("Menu");
    w.Step();
    EXPECT_EQ(PlayerCash::Get(), 500);
    ChestByTime* chest = w.world().FindObjectOfType<ChestByTime>();
    ASSERT_TRUE(chest);
    const double chestHours = chest->timeInHours;
    EXPECT_FALSE(chest->unlocked());
    OpenRoster("Crook");
    Click("/Canvas/Crook Roster/Card 0");
    ASSERT_TRUE(UntilNewCity(nullptr));
    EXPECT_EQ(City().Player.get(), City().CrookPlayer[0].get());

    // Two missions won: 500 + 1000 + 1000.
    for (int mission = 1; mission <= 2; ++mission) {
        SCOPED_TRACE("mission " + std::to_string(mission));
        CompleteLiveMission();
        EXPECT_EQ(Prefs::GetInt(std::string(GangsterManager::kCounterKey)), mission);
        NextMission();
    }
    EXPECT_EQ(PlayerCash::Get(), 2500);
    EXPECT_TRUE(w.Find("/Mission Points/Gun Shop Entrance/Attention Marker").activeInHierarchy())
        << "the shop is pointed out until it has been visited";

    // Downtown, in through the gun shop's door.
    City().Player->transform().SetPosition(w.Find("/Mission Points/Gun Shop Entrance").transform().position());
    ASSERT_TRUE(w.StepUntil([&] { return InScene("Guns"); }, 30s));
    w.Step();
    EXPECT_EQ(Prefs::GetInt("IsGunStoreVisited"), 1);
    GunsSelection& shop = *w.world().FindObjectOfType<GunsSelection>();
    Click("/Canvas/Next");
    w.Step();
    const GunsSetting uzi = *shop.currentGun();  // a copy: the shop goes with its scene
    ASSERT_FALSE(uzi.Bought);
    ASSERT_GE(PlayerCash::Get(), uzi.gunCashPrice) << "two missions pay for the first gun";
    Click("/Canvas/Buy");
    Click("/Canvas/Buy Popup/Panel/Yes");
    w.Step();
    EXPECT_EQ(Prefs::GetInt(GunOwnership::Key(1)), 1);
    EXPECT_EQ(PlayerCash::Get(), 2500 - uzi.gunCashPrice);
    EXPECT_EQ(Prefs::GetInt("CurrentGunNumber"), uzi.PlayerGunIndex);
    Click("/Canvas/Start");
    ASSERT_TRUE(UntilNewCity(nullptr));

    // Back at the shop's door for the third mission, the new gun in hand.
    EXPECT_LT(glm::distance(City().Player->transform().position(),
                            w.Find("/Mission Points/Gun Shop Return Point").transform().position()),
              0.5f);
    EXPECT_FALSE(w.Find("/Mission Points/Gun Shop Entrance/Attention Marker").activeInHierarchy());
    PlayerInput& input = *City().Player->GetComponent<PlayerInput>();
    EXPECT_EQ(input.currentWeapon(), uzi.PlayerGunIndex);
    const int carried = City().Player->GetComponent<Inventory>()->count();
    std::set<int> owned;
    for (int weapon = 1; weapon <= carried; ++weapon)
        if (GunOwnership::Owned(weapon)) owned.insert(weapon);
    EXPECT_TRUE(owned.contains(uzi.PlayerGunIndex));
    EXPECT_EQ(SwitchedThrough(input), owned) << "switching reaches every owned weapon and nothing else";
    CompleteLiveMission();
    EXPECT_EQ(Prefs::GetInt(std::string(GangsterManager::kCounterKey)), 3);
    EXPECT_EQ(PlayerCash::Get(), 3500 - uzi.gunCashPrice);

    // Home to the menu, after the chest's period: collected, and locked again.
    NextMission();
    Click("/Canvas/Pause/Pause Button");
    w.Step();
    Click("/Canvas/Pause/Pause Panel/Home Button");
    ASSERT_TRUE(w.StepUntil([&] { return InScene("Menu"); }, 30s));
    DeviceClock::Advance(std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::duration<double, std::ratio<3600>>(chestHours)) +
                         2s);
    w.StepSeconds(2);
    chest = w.world().FindObjectOfType<ChestByTime>();
    ASSERT_TRUE(chest->unlocked());
    const int beforeChest = PlayerCash::Get();
    const std::string lockedUntil = Prefs::GetString(ChestByTime::kKey);
    chest->unlockedObject->FindChild("Collect")->GetComponent<Button>()->Click();
    w.Step();
    EXPECT_EQ(PlayerCash::Get(), beforeChest + chest->rewardCash);
    EXPECT_NE(Prefs::GetString(ChestByTime::kKey), lockedUntil) << "locked for a new period";
    EXPECT_FALSE(chest->unlocked());

    // The roster's second crook, bought with what the city and the chest paid, and played.
    OpenRoster("Crook");
    const std::string card = "/Canvas/Crook Roster/Card 1";
    const int price = w.Find(card).GetComponent<UnlockCharcter>()->Price;
    ASSERT_GE(PlayerCash::Get(), price);
    Click(card + "/Buy");
    EXPECT_EQ(PlayerCash::Get(), beforeChest + chest->rewardCash - price);
    OpenRoster("Crook");
    Click(card);
    ASSERT_TRUE(UntilNewCity(nullptr));
    EXPECT_EQ(Prefs::GetInt("CurrentCharacter"), 1);
    EXPECT_EQ(City().Player.get(), City().CrookPlayer[1].get());
    EXPECT_TRUE(City().Player->activeInHierarchy());

    for (const std::string& line : w.log.Lines())
        EXPECT_FALSE(line.starts_with("error") || line.starts_with("warning")) << line;
}

}  // namespace
}  // namespace sr::test
