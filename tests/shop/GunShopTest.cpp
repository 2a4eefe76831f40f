/*
 * Exercises the gun shop in a small scene of three guns: browsing, spec bars, buying, leaving for
 * the city, and turning the model on show. GunsSelection holds the place in the list and the cash
 * while the shop is open, and Prefs carries ownership, cash and the chosen gun in and out. Tests
 * therefore set Prefs before Open. Models switch within the call that browses, while the tests run
 * a frame before they read the buttons and bars.
 */
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Image.h"
#include "shop/GunRotate.h"
#include "shop/GunsSelection.h"
#include "shop/ShopFixture.h"

namespace sr::test {
namespace {

class GunShopTest : public ShopFixture {
protected:
    GunsSelection& Shop() { return *w.Find("/Shop").GetComponent<GunsSelection>(); }
    float Bar(const char* name) { return w.Find(std::string("/Canvas/") + name).GetComponent<Image>()->fillAmount(); }
    // Loading another scene is what closes the shop, so Shop() must not be used afterwards.
    void Leave() {
        w.scenes().LoadSceneNow("GamePlay");
        w.Step();
    }
};

TEST_F(GunShopTest, OpeningMarksTheVisitAndShowsTheFirstGunWithANewPlayersCash) {
    // Stopped on purpose, so that the check below proves that opening the shop sets time running
    // again.
    Time::SetTimeScale(0);
    Open("Guns");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Prefs::GetInt("IsGunStoreVisited"), 1);
    EXPECT_EQ(Shop().currentGunNumer, 0);
    EXPECT_TRUE(Active("/Models/Pistol"));
    EXPECT_FALSE(Active("/Models/SMG"));
    EXPECT_EQ(TextAt("/Canvas/Cash"), "500");
    EXPECT_TRUE(Active("/Canvas/Start")) << "the pistol is owned from the start";
    EXPECT_FALSE(Active("/Canvas/Buy"));
    // Two numberings meet here: currentGunNumer is the place in the list, from 0, while
    // CurrentGunNumber is the player's weapon number. The pistol is place 0 and weapon 1, the SMG
    // 1 and 2, the sniper 2 and 3.
    EXPECT_EQ(Prefs::GetInt("CurrentGunNumber"), 1);
}

TEST_F(GunShopTest, NextAndPreviousWrapRoundTheList) {
    Open("Guns");
    Shop().PreviousGun();
    EXPECT_EQ(Shop().currentGunNumer, 2);
    EXPECT_TRUE(Active("/Models/Sniper"));
    EXPECT_FALSE(Active("/Models/Pistol"));
    Shop().NextGun();
    EXPECT_EQ(Shop().currentGunNumer, 0);
    Shop().NextGun();
    w.Step();
    EXPECT_TRUE(Active("/Models/SMG"));
    EXPECT_TRUE(Active("/Canvas/Buy"));
    EXPECT_FALSE(Active("/Canvas/Start"));
    EXPECT_EQ(TextAt("/Canvas/Price"), "20000");
    EXPECT_EQ(Prefs::GetInt("CurrentGunNumber"), 1) << "an unowned gun on show is not chosen";
}

TEST_F(GunShopTest, BarsShowTheSpecsLimitedToOne) {
    Open("Guns");
    EXPECT_FLOAT_EQ(Bar("Damage"), 0.5f);
    EXPECT_FLOAT_EQ(Bar("Stability"), 0.25f);
    EXPECT_FLOAT_EQ(Bar("Scope"), 0);
    Shop().NextGun();
    w.Step();
    for (const char* bar : {"Damage", "Stability", "Scope"}) EXPECT_FLOAT_EQ(Bar(bar), 1) << bar;
    Shop().NextGun();
    w.Step();
    EXPECT_FLOAT_EQ(Bar("Stability"), 0);
    EXPECT_FLOAT_EQ(Bar("Scope"), 0.9f);
}

TEST_F(GunShopTest, BuyingWithExactlyThePriceLeavesOneAndSavesGunAndCashTogether) {
    // 20000 - 20000 would leave 0, and the shop leaves 1 instead. A purchase with cash to spare is
    // plain subtraction: 4000 less the sniper's 3000 gives 1000 in a later test.
    Prefs::SetInt("PlayerCash", 20000);
    Open("Guns");
    Shop().NextGun();
    Shop().BuyGunWithCashPopUp();
    EXPECT_TRUE(Active("/Canvas/Confirm"));
    EXPECT_FALSE(Active("/Canvas/Low Cash"));
    Shop().BuyGunWithCash();
    EXPECT_EQ(Shop().gameCash(), 1);
    EXPECT_EQ(Prefs::GetInt("BoughtGun1"), 1);
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 1) << "saved with the gun, not only when the shop closes";
    w.Step();
    EXPECT_TRUE(Active("/Canvas/Start"));
    EXPECT_EQ(Prefs::GetInt("CurrentGunNumber"), 2);

    // Owned now: the buy button would open the low-cash popup, and a
    // confirmation reached anyway changes nothing.
    Shop().BuyGunWithCashPopUp();
    EXPECT_TRUE(Active("/Canvas/Low Cash"));
    Shop().BuyGunWithCash();
    EXPECT_EQ(Shop().gameCash(), 1);
    Leave();
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 1);
}

TEST_F(GunShopTest, TooLittleCashOpensTheLowCashPopupAndBuysNothing) {
    // One short of the sniper's price of 3000.
    Prefs::SetInt("PlayerCash", 2999);
    Open("Guns");
    Shop().PreviousGun();
    Shop().BuyGunWithCashPopUp();
    EXPECT_TRUE(Active("/Canvas/Low Cash"));
    EXPECT_FALSE(Active("/Canvas/Confirm"));
    // Called past the popup on purpose: the purchase checks the cash itself and does not rely on
    // the button having done so.
    Shop().BuyGunWithCash();
    EXPECT_FALSE(Prefs::HasKey("BoughtGun2"));
    EXPECT_EQ(Shop().gameCash(), 2999);
}

TEST_F(GunShopTest, AGunBoughtEarlierShowsTheStartButtonAndBecomesTheChoice) {
    // Ownership is keyed by place in the list, so BoughtGun2 is the sniper, whose weapon number 3
    // becomes the choice below.
    Prefs::SetInt("BoughtGun2", 1);
    Prefs::SetInt("BoughtGun0", 0);  // a stored 0 does not undo a gun owned from the start
    Open("Guns");
    EXPECT_TRUE(Active("/Canvas/Start"));
    Shop().PreviousGun();
    w.Step();
    EXPECT_TRUE(Active("/Canvas/Start"));
    EXPECT_FALSE(Active("/Canvas/Buy"));
    EXPECT_EQ(Prefs::GetInt("CurrentGunNumber"), 3);
    Shop().PreviousGun();  // the SMG, not owned: the choice stays
    w.Step();
    EXPECT_EQ(Prefs::GetInt("CurrentGunNumber"), 3);
}

TEST_F(GunShopTest, TheCashHeldInTheShopIsSavedWhenItCloses) {
    Prefs::SetInt("PlayerCash", 4000);
    Open("Guns");
    Shop().PreviousGun();
    Shop().BuyGunWithCash();
    EXPECT_EQ(Shop().gameCash(), 1000);
    // Closing writes the shop's own figure over the stored one, so cash that other code stores
    // during a visit is lost.
    Prefs::SetInt("PlayerCash", 9);  // the shop's own figure wins when it closes
    Leave();
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 1000);
}

TEST_F(GunShopTest, StartFadesToBlackAndLoadsTheCityTwoSecondsLater) {
    Open("Guns");
    Shop().LoadLevel();
    w.Step();
    Animator& fade = *w.Find("/Canvas/Fade").GetComponent<Animator>();
    EXPECT_TRUE(fade.gameObject().activeInHierarchy());
    EXPECT_TRUE(fade.IsInState("FaderBlack"));
    w.StepSeconds(1.9f);
    EXPECT_EQ(w.scenes().GetActiveScene().name, "Guns");
    ASSERT_TRUE(w.StepUntil([&] { return w.scenes().GetActiveScene().name == "GamePlay"; }));
    // World time also counts the frames before LoadLevel, so this is a lower bound; the check at
    // 1.9 s is what rules out an early load.
    EXPECT_GE(w.world().time().time, 2.0);
}

TEST_F(GunShopTest, DraggingTurnsTheModelAndLettingGoKeepsTheTurnButNotTheMove) {
    Open("Guns");
    GameObject& model = w.Find("/Models/Pistol");
    GunRotate& spin = *model.GetComponent<GunRotate>();
    const quat start = model.transform().localRotation();
    w.Step(60);
    EXPECT_GT(std::abs(glm::angle(model.transform().localRotation() * glm::inverse(start))), glm::radians(10.0f))
        << "idle spin at 15 degrees a second";

    // The idle turn has to end first, or it would add to the 20 degrees measured for the drag.
    spin.rotationStop();
    EXPECT_TRUE(spin.check2);
    const quat stopped = model.transform().localRotation();
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // 1e-5 allows about half a degree.
    EXPECT_NEAR(glm::dot(stopped, start), 1, 1e-5) << "stopping puts the first orientation back";

    w.world().GetSystem<InputSystem>().InjectAxis("Mouse X", 10);
    w.Step();
    spin.OnDrag({});
    EXPECT_TRUE(spin.check);
    const quat dragged = model.transform().localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(dragged * glm::inverse(stopped))), 20, 0.01) << "10 units x 2 degrees";
    // Stands for a model shifted during the drag; letting go must put the position back to
    // spin.pos and leave the rotation alone.
    model.transform().SetLocalPosition(model.transform().localPosition() + vec3(0, 0.3f, 0));
    spin.OnPointerUp({});
    EXPECT_FALSE(spin.check);
    EXPECT_EQ(model.transform().localPosition(), spin.pos);
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(model.transform().localRotation(), dragged)), 1, 1e-5) << "the turn stays";
    w.world().GetSystem<InputSystem>().InjectAxis("Mouse X", 0);
}

TEST_F(GunShopTest, AModelThatEasesBackReturnsToItsFirstOrientation) {
    Open("Guns");
    Shop().PreviousGun();
    GameObject& model = w.Find("/Models/Sniper");
    GunRotate& spin = *model.GetComponent<GunRotate>();
    w.Step();
    spin.rotationStop();
    // A quarter turn away from the rest orientation, set after rotationStop so that easing back,
    // not the idle spin, moves the model.
    model.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), vec3(0, 1, 0)) * spin.rot);
    w.StepSeconds(3);
    // The looser 1e-3 accepts about five degrees of remaining turn, as easing only draws near its
    // goal.
    EXPECT_NEAR(std::abs(glm::dot(model.transform().localRotation(), spin.rot)), 1, 1e-3);
}

}  // namespace
}  // namespace sr::test
