/*
 * Loads the development arena from the real assets and checks that its parts work together: the
 * player's weapon numbers, and fighters that find and hurt him without any scripted help. The
 * types of every kit and platform module used here are registered before the scene is loaded.
 */
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/FighterAI.h"
#include "kits/shooter/PlayerInput.h"
#include "kits/shooter/ShooterTypes.h"
#include "kits/shooter/Weapon.h"
#include "kits/touch/TouchTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

// The development arena and the character templates it places, as shipped.
TEST(ArenaTest, ThePlayerStartsWithTheBatAndTheArenasFightersComeForHim) {
    TestWorld w(SIRENROW_ASSETS);
    RegisterPhysicsTypes(w.types);
    RegisterRenderTypes(w.types);
    RegisterAudioTypes(w.types);
    RegisterNavTypes(w.types);
    RegisterUiTypes(w.types);
    RegisterTouchTypes(w.types);
    RegisterShooterTypes(w.types);
    w.scenes().LoadSceneNow(SIRENROW_ASSETS "/scenes/dev_arena.json");
    w.Step();
    auto& input = *w.Find("/Player").GetComponent<PlayerInput>();
    EXPECT_EQ(input.currentWeapon(), 7) << "the bat, the starting weapon";
    // Switching takes effect at once: held() is read with no step in between.
    input.EquipWeapon(3);
    EXPECT_GT(input.held()->zoomFieldOfView(), 0) << "the sniper rifle sits at number 3";
    // Nobody moves the player during these seconds, so both the target and the lost health must
    // come from the fighters' own behaviour.
    w.StepSeconds(4);
    EXPECT_EQ(w.Find("/Gunman 1").GetComponent<FighterAI>()->target(), &w.Find("/Player"));
    EXPECT_LT(w.Find("/Player").GetComponent<CharacterHealth>()->health, 100);
}

}  // namespace
}  // namespace sr::test
