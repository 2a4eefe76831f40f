/*
 * Plays one sniping job from pickup to payout: the player fetches the rifle, is set on the perch,
 * zooms with a key press and fires through injected mouse clicks. The order matters, since the
 * weapon is checked before the zoom and the zoom before the shots.
 */
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/PlayerInput.h"
#include "mission/MechanismsFixture.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"

namespace sr::test {
namespace {

// The yard's sniper perch stands with its deck 25 m up over (0, 300);
// "Take Position" (Level_9) moves the player onto it. The dealer ("Deal
// Wave", worth 1800) stands on the ground 100 m north of it.
class SniperPerchTest : public MechanismsFixture {};

TEST_F(SniperPerchTest, WithTheRiflePickedUpAndTheScopeOnThePlayerHitsTheDealerAHundredMetresOff) {
    Open();
    WalkTo({10, 0, -20});
    PlayerInput& hands = *Player().GetComponent<PlayerInput>();
    ASSERT_EQ(hands.currentWeapon(), 3) << "the sniper rifle from the pickup";
    w.Find("/Sniping/Take Position").SetActive(true);
    w.Find("/Sniping/Deal Wave").SetActive(true);
    w.StepSeconds(2.2f);
    EXPECT_NEAR(Player().transform().position().y, 25, 0.4f) << "on the perch";

    input().InjectKey("Z", true);
    w.Step();
    input().InjectKey("Z", false);
    w.StepSeconds(1);
    ASSERT_TRUE(hands.zoomed());
    EXPECT_NEAR(w.Find("/CameraRig").GetComponent<Camera>()->fieldOfView, 15, 0.5f) << "through the scope";

    GameObject& dealer = w.Find("/Sniping/Deal Wave/Dealer");
    const float range = glm::distance(Player().transform().position(), dealer.transform().position());
    EXPECT_GT(range, 80);
    EXPECT_LT(range, 120);
    CharacterHealth& target = *dealer.GetComponent<CharacterHealth>();
    // Read before the first shot, so the reward shows as a difference; both reads fall back to 500
    // when nothing is stored.
    const int cash = Prefs::GetInt("PlayerCash", 500);
    // A hit takes 95 and health stops at zero, so two shots kill a maxHealth of up to 190: with
    // 150 it would read 55, then 0.
    for (int shot = 0; shot < 2; ++shot) {
        ASSERT_TRUE(AimAt(dealer.transform().position() + vec3(0, 1.2f, 0)));
        input().InjectMouseButton(0, true);
        w.Step();
        input().InjectMouseButton(0, false);
        w.StepSeconds(1.3f);
        EXPECT_FLOAT_EQ(target.health, std::max(0.0f, target.maxHealth - 95 * (shot + 1))) << "shot " << shot;
    }
    EXPECT_TRUE(target.dead());
    EXPECT_EQ(Prefs::GetInt("PlayerCash", 500), cash + 1800);
}

}  // namespace
}  // namespace sr::test
