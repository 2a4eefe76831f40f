#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/Gun.h"
#include "kits/shooter/PlayerInput.h"
#include "mission/MechanismsFixture.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/store/Prefs.h"

namespace sr::test {
namespace {

// The yard's helicopter hovers with its cabin floor 20 m over (0, -200),
// nose north; "Lift" (level_4) moves the player to the point added on its
// floor. Below, 24 m east, stands the gang's last man ("Air Wave", a
// helicopter wave worth 5000 whose end plays the helicopter's departure).
class HelicopterTest : public MechanismsFixture {
protected:
    void Board() {
        w.Find("/Air/Lift").SetActive(true);
        w.StepSeconds(2.2f);
    }
    // The player's feet in the helicopter's frame.
    vec3 OnBoard() {
        const Transform& heli = w.Find("/Air/Police Helicopter").transform();
        return glm::inverse(heli.rotation()) * (Player().transform().position() - heli.position());
    }
    // The same in the frame of the moving airframe.
    vec3 OnAirframe() {
        const Transform& frame = w.Find("/Air/Police Helicopter/Airframe").transform();
        return glm::inverse(frame.rotation()) * (Player().transform().position() - frame.position());
    }
    static bool InCabin(vec3 at) { return std::abs(at.x) < 1.5f && std::abs(at.z) < 2.2f; }
};

TEST_F(HelicopterTest, ThePlayerPutAboardStandsOnTheHoveringFloorAndStaysInTheCabin) {
    Open();
    Board();
    EXPECT_TRUE(InCabin(OnBoard()));
    const CharacterController& feet = *Player().GetComponent<CharacterController>();
    const Transform& floor = w.Find("/Air/Police Helicopter/Airframe").transform();
    float lowest = 1e9f, highest = -1e9f, bob = 0;
    int grounded = 0, frames = 0;
    const float rest = floor.position().y;
    // Ten seconds aboard, with the player walking into each side rail in turn.
    for (const char* key : {"D", "A", "S", "W", "D"}) {
        input().InjectKey(key, true);
        for (int frame = 0; frame < 120; ++frame, ++frames) {
            w.Step();
            const float above = Player().transform().position().y - floor.position().y;
            lowest = std::min(lowest, above);
            highest = std::max(highest, above);
            bob = std::max(bob, std::abs(floor.position().y - rest));
            grounded += feet.isGrounded();
            ASSERT_TRUE(InCabin(OnBoard())) << "walking " << key << " took the player out of the cabin";
        }
        input().InjectKey(key, false);
    }
    EXPECT_GT(bob, 0.05f) << "the helicopter bobs as it hovers";
    EXPECT_GT(lowest, -0.05f) << "never through the floor";
    EXPECT_LT(highest, 0.3f) << "never lifted off it";
    EXPECT_GT(grounded, frames * 9 / 10) << "standing, not falling";
}

TEST_F(HelicopterTest, FromTheDoorThePlayerShootsTheManBelowAndTheWaveEndsWithTheDeparture) {
    Open();
    Board();
    w.Find("/Air/Air Wave").SetActive(true);
    Player().GetComponent<PlayerInput>()->EquipWeapon(4);
    GameObject& below = w.Find("/Air/Air Wave/Gangster Below");
    const vec3 chest = below.transform().position() + vec3(0, 1.2f, 0);
    // Look toward him and step up to the open side.
    ASSERT_TRUE(AimAt(chest));
    Hold("W", 1);
    EXPECT_GT(OnBoard().x, 0.9f) << "at the rail";

    Gun& rifle = *dynamic_cast<Gun*>(Player().GetComponent<PlayerInput>()->held());
    GameObject& heli = w.Find("/Air/Police Helicopter");
    int shots = 0, onTarget = 0, onBoard = 0;
    const int listener = rifle.AddShotListener([&](Gun&, const Gun::Shot& shot) {
        ++shots;
        GameObject* hit = shot.target.get();
        for (GameObject* o = hit; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
            if (o == &below) ++onTarget;
            if (o == &heli) ++onBoard;
        }
    });
    CharacterHealth& target = *below.GetComponent<CharacterHealth>();
    const int cash = Prefs::GetInt("PlayerCash", 500);
    input().InjectMouseButton(0, true);
    for (int frame = 0; frame < 10 * 60 && !target.dead(); ++frame) AimAt(chest);
    input().InjectMouseButton(0, false);
    rifle.RemoveShotListener(listener);
    EXPECT_TRUE(target.dead()) << onTarget << " of " << shots << " shots hit him";
    EXPECT_EQ(onBoard, 0) << "no shot of " << shots << " stops in the helicopter's own rail or floor";
    w.Step();
    EXPECT_EQ(Prefs::GetInt("PlayerCash", 500), cash + 5000) << "the helicopter wave pays";
    EXPECT_EQ(heli.GetComponent<Animator>()->currentStateName(), "Depart") << "and sends the helicopter off";
    const float y = Player().transform().position().y;
    w.StepSeconds(2.5f);
    EXPECT_GT(Player().transform().position().y, y + 2) << "lifting the player out with it";
    EXPECT_TRUE(InCabin(OnAirframe()));
}

}  // namespace
}  // namespace sr::test
