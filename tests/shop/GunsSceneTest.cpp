/*
 * Checks the shipped Guns scene as data and as a working screen: its list against GunOwnership,
 * its prices against what a campaign pays, and a purchase made through the real buttons. Prefs
 * runs on a store in memory, and Enter is kept out of the constructor so that a test can set cash,
 * or make the store refuse a key, before the shop reads anything.
 */
#include "app/AllTypes.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/GunOwnership.h"
#include "shop/GunRotate.h"
#include "shop/GunsSelection.h"
#include "support/RefusingStore.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <set>

namespace sr::test {
namespace {

// The shipped gun shop, as a new player walks in.
class GunsSceneTest : public ::testing::Test {
protected:
    // Types are registered and Prefs is bound before any scene loads, since the components of a
    // scene need both.
    GunsSceneTest() : w(SIRENROW_ASSETS) {
        RegisterAllTypes(w.types);
        Prefs::Bind(store.get());
        w.scenes().LoadBuildList();
    }
    void Enter() {
        w.scenes().LoadSceneNow("Guns");
        w.Step();
    }
    // Prefs holds a plain pointer to the store, so it is unbound before the members are destroyed.
    ~GunsSceneTest() override { Prefs::Bind(nullptr); }
    GunsSelection& Shop() { return *w.world().FindObjectOfType<GunsSelection>(); }

    // Declared before w, so it is destroyed after it: the world never outlives the store.
    std::unique_ptr<Store> store = Store::OpenInMemory();
    TestWorld w;
};

TEST_F(GunsSceneTest, SellsEveryWeaponOfTheCityInItsPlaceWithThePistolFree) {
    Enter();
    const auto& guns = Shop().gunsSetting;
    // An ASSERT, because the loop indexes kShopWeapons with places taken from guns.
    ASSERT_EQ(guns.size(), GunOwnership::kShopWeapons.size());
    // A set drops repeats, so two guns with the same three stats would make it smaller than the
    // list.
    std::set<std::vector<float>> statLines;
    for (std::size_t i = 0; i < guns.size(); ++i) {
        SCOPED_TRACE(guns[i].gunName);
        EXPECT_EQ(guns[i].PlayerGunIndex, GunOwnership::kShopWeapons[i]);
        EXPECT_EQ(guns[i].Bought, static_cast<int>(i) == GunOwnership::kFreeShopPlace);
        // Free and owned go together both ways: a priced gun must not start owned, and an unowned
        // one must not cost 0.
        EXPECT_EQ(guns[i].gunCashPrice == 0, guns[i].Bought);
        ASSERT_TRUE(guns[i].GunPrefeb);
        EXPECT_TRUE(guns[i].GunPrefeb->GetComponent<GunRotate>());
        EXPECT_EQ(guns[i].GunPrefeb->activeSelf(), i == 0);
        statLines.insert({guns[i].gunSpecs.demage, guns[i].gunSpecs.stability, guns[i].gunSpecs.scope});
    }
    EXPECT_EQ(statLines.size(), guns.size()) << "no two guns read alike";
    EXPECT_EQ(Prefs::GetInt("IsGunStoreVisited"), 1);
}

// A campaign pays about 25000 over its missions: the first gun is within
// reach after two of them (500 to start, 500 and 800 earned), the last only
// near the end.
TEST_F(GunsSceneTest, PricesArePacedOverACampaign) {
    Enter();
    int cheapest = INT_MAX, total = 0;
    for (const auto& gun : Shop().gunsSetting) {
        // The owned gun costs 0 and would otherwise become the cheapest.
        if (gun.Bought) continue;
        cheapest = std::min(cheapest, gun.gunCashPrice);
        total += gun.gunCashPrice;
    }
    // 500 + 500 + 800 = 1800 is the cash after two missions, and 500 + 500 = 1000 after one, so
    // the cheapest price has to lie between them.
    EXPECT_LE(cheapest, 1800);
    EXPECT_GT(cheapest, 1000) << "not bought after a single mission";
    EXPECT_GE(total, 18000);
    EXPECT_LE(total, 26000);
}

TEST_F(GunsSceneTest, ANewPlayerCanBrowseAndBuyThroughTheButtons) {
    // Enough for the second gun at 1500, which leaves the 100 checked below.
    Prefs::SetInt("PlayerCash", 1600);
    Enter();
    w.Find("/Canvas/Next").GetComponent<Button>()->Click();
    w.Step();
    ASSERT_TRUE(w.Find("/Canvas/Buy").activeInHierarchy());
    w.Find("/Canvas/Buy").GetComponent<Button>()->Click();
    ASSERT_TRUE(w.Find("/Canvas/Buy Popup").activeInHierarchy());
    w.Find("/Canvas/Buy Popup/Panel/Yes").GetComponent<Button>()->Click();
    w.Step();
    EXPECT_FALSE(w.Find("/Canvas/Buy Popup").activeInHierarchy());
    EXPECT_TRUE(w.Find("/Canvas/Start").activeInHierarchy());
    EXPECT_EQ(Prefs::GetInt("BoughtGun1"), 1);
    EXPECT_EQ(Prefs::GetInt("CurrentGunNumber"), 2);
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 100);
    w.Find("/Canvas/Start").GetComponent<Button>()->Click();
    ASSERT_TRUE(w.StepUntil([&] { return w.scenes().GetActiveScene().name == "GamePlay"; }, std::chrono::seconds(60)));
}

// A purchase the store refuses is not only logged: the popup service the
// game starts with tells the player, over the shop, and closes by itself.
TEST_F(GunsSceneTest, APurchaseTheStoreRefusesIsToldToThePlayer) {
    // Built over the fixture's store and declared in the test, so it goes before that store does.
    RefusingStore onDisk("sirenrow-gun-notice", store.get());
    Prefs::SetInt("PlayerCash", 1600);
    onDisk.Refuse("BoughtGun1");

    // The popup service comes with Startup and has to outlive the change to Guns, where its notice
    // is looked up.
    w.scenes().LoadSceneNow("Startup");
    w.Step();
    Enter();
    GameObject& notice = w.Find("/Popup Service/Notice");
    EXPECT_FALSE(notice.activeInHierarchy());
    w.Find("/Canvas/Next").GetComponent<Button>()->Click();
    w.Step();
    w.Find("/Canvas/Buy").GetComponent<Button>()->Click();
    w.Find("/Canvas/Buy Popup/Panel/Yes").GetComponent<Button>()->Click();
    w.Step();
    EXPECT_TRUE(w.log.Contains("could not be saved as bought"));
    // Gun and payment stand or fall together: with the gun's key refused, the cash must stay as it
    // was.
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 1600);
    ASSERT_TRUE(notice.activeInHierarchy());
    EXPECT_EQ(w.Find("/Popup Service/Notice/Heading").GetComponent<Text>()->text, "NOT SAVED");
    EXPECT_EQ(w.Find("/Popup Service/Notice/Text").GetComponent<Text>()->text,
              "The purchase could not be saved, so nothing was paid.");
    EXPECT_TRUE(w.Find("/Canvas/Buy").activeInHierarchy()) << "the gun is still for sale";
    // Long enough for the notice to have closed without a click.
    w.StepSeconds(3.5);
    EXPECT_FALSE(notice.activeInHierarchy());
}

}  // namespace
}  // namespace sr::test
