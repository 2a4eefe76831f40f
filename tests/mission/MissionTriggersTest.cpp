/*
 * Moves the player through a row of trigger volumes and checks what each one does on entry:
 * failing the mission, switching objectives, opening a door, leaving for the shop, paying cash,
 * offering a bag or gaining a follower. Start must come first, because a collider has to be in the
 * physics world before it can enter anything. WalkTo then jumps straight to a spot, so volumes in
 * between are not touched. Timed effects are checked shortly before and shortly after they are
 * due.
 */
#include "kits/shooter/Formation.h"
#include "mission/BankRobberCashPick.h"
#include "mission/GunStore.h"
#include "mission/IndicatorTrigger.h"
#include "mission/MissionFixture.h"
#include "platform/animation/Animator.h"

namespace sr::test {
namespace {

// The fixture's row of trigger volumes along x (each 4 m wide): a failure
// zone for the player at 200 and one for vehicles at 210, a one-off
// objective switch at 220, a door at 230, the gun shop at 240, loose cash at
// 250, two overlapping bank bags at 260 and 262 (the first reveals a third),
// the boss to escort at 280.
class MissionTriggersTest : public MissionFixture {
protected:
    void Start(int counter = 0) {
        Play("Crook", 0, counter);
        // The player's collider joins the physics world on the first step;
        // one that appears inside a trigger never entered it.
        w.Step(2);
    }
    GameObject& Player() { return *Controller().Player; }
    // A jump, not a walk: the volumes between the old and the new place never see the player. The
    // steps give physics time to report the entry and, where there was one, the exit.
    void WalkTo(float x, float z = 0) {
        Player().transform().SetPosition({x, 0, z});
        w.Step(3);
    }
    // Has a collider like the player but another tag, so a volume that reacts to it is not looking
    // at tags.
    GameObject& Stranger() {
        GameObject& o = w.world().CreateGameObject("Pedestrian");
        o.tag = "Pedestrian";
        o.AddComponent<CapsuleCollider>();
        return o;
    }
    std::string FaderState() { return w.Find("/Canvas/Fader").GetComponent<Animator>()->currentStateName(); }
};

TEST_F(MissionTriggersTest, FailureZonesFailForTheirTagOnly) {
    Start();
    GameObject& stranger = Stranger();
    // Lets the stranger's collider join the physics world at the origin before it is moved; placed
    // in the zone directly it would not count as walking in.
    w.Step(2);
    stranger.transform().SetPosition({200, 0, 0});
    w.Step(3);
    EXPECT_FALSE(Controller().missionEnded()) << "a pedestrian walking in changes nothing";
    // The player's own zone at 200 comes last because it ends the mission, after which the
    // missionEnded checks could no longer tell the zones apart.
    WalkTo(210);
    EXPECT_FALSE(Controller().missionEnded()) << "the vehicles' zone ignores the player";
    WalkTo(200);
    EXPECT_EQ(TextAt("/Canvas/Failed/Reason"), "You left the area");
}

TEST_F(MissionTriggersTest, AnObjectiveSwitchFiresOnceAndRemovesItself) {
    Start();
    WalkTo(220);
    EXPECT_TRUE(Active("/Step2"));
    EXPECT_FALSE(Active("/Step1"));
    w.Step();
    EXPECT_EQ(w.Find("/Indicator").GetComponent<IndicatorTrigger>(), nullptr);
    // Switched back on by hand, so that a second firing would show itself by switching Step1 off
    // again.
    w.Find("/Step1").SetActive(true);
    // Well off the row at z = -60, so that going back to 220 is a new entry and not a stay.
    WalkTo(0, -60);
    WalkTo(220);
    EXPECT_TRUE(Active("/Step1")) << "a second entry does nothing";
}

TEST_F(MissionTriggersTest, ADoorOpensWhenThePlayerWalksUp) {
    Start();
    Animator& door = *w.Find("/Door").GetComponent<Animator>();
    EXPECT_FALSE(door.enabled());
    WalkTo(230);
    EXPECT_TRUE(door.enabled());
}

TEST_F(MissionTriggersTest, TheGunShopFadesOutAndOpensTheShopThreeSecondsLater) {
    Start(1);
    WalkTo(240);
    EXPECT_EQ(FaderState(), "FaderBlack");
    EXPECT_FALSE(GunStore::isVisitGunStore);
    // 2.9 s is still inside the three second fade and 0.2 s more takes it past; the flag and the
    // scene must both wait for that.
    w.StepSeconds(2.9f);
    EXPECT_EQ(w.scenes().GetActiveScene().name, "GamePlay");
    w.StepSeconds(0.2f);
    EXPECT_TRUE(GunStore::isVisitGunStore) << "set once the shop has been asked for";
    // The load takes some further steps after it has been asked for, so the test waits for the
    // scene instead of expecting it at once.
    EXPECT_TRUE(w.StepUntil([&] { return w.scenes().GetActiveScene().name == "Guns"; }));
}

TEST_F(MissionTriggersTest, LooseCashPaysFiveHundredToNineHundredNinetyNineOnce) {
    Start();
    WalkTo(250);
    // The amount is random, so it is worked back from the balance: 1000 to 1499 in the store means
    // a pickup of 500 to 999, and the pickup text must show the same difference.
    const int cash = Prefs::GetInt("PlayerCash", 500);
    EXPECT_GE(cash, 500 + 500);
    EXPECT_LE(cash, 500 + 999);
    EXPECT_EQ(TextAt("/Canvas/CashPickup"), std::to_string(cash - 500) + "  Cash");
    EXPECT_EQ(TextAt("/Canvas/Cash"), std::to_string(cash));
    w.Step();
    EXPECT_THROW(w.Find("/Cash"), std::exception) << "the pickup is gone";
}

TEST_F(MissionTriggersTest, BankBagsOfferThePickButtonAndTheLastOneEnteredIsTaken) {
    Start();
    // With volumes 4 m wide, Bag1 spans 258 to 262 and Bag2 260 to 264, so 259 lies in Bag1 alone
    // and 263.5 in Bag2 alone. The move between them leaves one bag while entering the other, and
    // the exit must not undo the entry.
    WalkTo(259);
    EXPECT_TRUE(Active("/Canvas/Pick"));
    EXPECT_EQ(Controller().CashObj.get(), &w.Find("/Bag1"));
    WalkTo(263.5f);
    EXPECT_EQ(Controller().CashObj.get(), &w.Find("/Bag2")) << "the bag entered last is the one in reach";
    WalkTo(0, -60);
    EXPECT_FALSE(Active("/Canvas/Pick"));
    EXPECT_EQ(Controller().CashObj.get(), &w.Find("/Bag2")) << "leaving keeps the bag remembered";

    // Coming back from outside makes Bag1 the last one entered again, so PickItem takes it and not
    // the remembered Bag2.
    WalkTo(259);
    Controller().PickItem();
    EXPECT_FALSE(w.Find("/Bag1").activeSelf());
    EXPECT_TRUE(Active("/Bag3")) << "taking the bag reveals the next";
    EXPECT_FALSE(Active("/Canvas/Pick"));
}

TEST_F(MissionTriggersTest, ScriptedStartsMoveThePlayerBehindTheFader) {
    struct Case {
        std::string script, spot;
    };
    for (const Case& c : {Case{"/HeliStart", "/HeliSpot"}, Case{"/ShootStart", "/ShootSpot"}}) {
        SCOPED_TRACE(c.script);
        Start();
        const quat heading = Player().transform().rotation();
        w.Find(c.script).SetActive(true);
        EXPECT_EQ(FaderState(), "FaderBlack");
        // The move is due 1 s after the script comes on: at 0.9 s the player is still more than 1
        // m from the spot, at 1.1 s on it with the screen black, and by 2.1 s the picture is
        // coming back.
        w.StepSeconds(0.9f);
        EXPECT_GT(glm::distance(Player().transform().position(), w.Find(c.spot).transform().position()), 1);
        w.StepSeconds(0.2f);
        EXPECT_NEAR(glm::distance(Player().transform().position(), w.Find(c.spot).transform().position()), 0, 1e-4f);
        EXPECT_NEAR(std::abs(glm::dot(Player().transform().rotation(), heading)), 1, 1e-5f) << "the heading is kept";
        EXPECT_EQ(FaderState(), "FaderBlack");
        w.StepSeconds(1);
        EXPECT_EQ(FaderState(), "FaderWhite");
    }
}

TEST_F(MissionTriggersTest, TheBossFollowsThePlayerOnceReached) {
    Start();
    Formation& boss = *w.Find("/Boss").GetComponent<Formation>();
    EXPECT_EQ(boss.leader(), nullptr);
    WalkTo(280);
    Formation& player = *Player().GetComponent<Formation>();
    EXPECT_TRUE(player.enabled());
    // The boss must follow the very Formation the player carries, so the addresses are compared.
    EXPECT_EQ(boss.leader(), &player);
}

}  // namespace
}  // namespace sr::test
