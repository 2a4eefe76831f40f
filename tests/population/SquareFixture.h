#pragma once

#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/ShooterTypes.h"
#include "kits/touch/TouchTypes.h"
#include "kits/vehicle/VehicleTypes.h"
#include "mission/MissionTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiTypes.h"
#include "population/PopulationTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sr::test {

// The police player's character, as shipped, on an open square with its
// camera; two walkers, a police unit and a mission enemy, all from the
// shipped templates, wait switched off for the test that wants them. The
// hero is made hard to kill, so the fighters' fire cannot end a test early.
class SquareFixture : public ::testing::Test {
protected:
    SquareFixture() : w(SIRENROW_ASSETS) {
        RegisterPhysicsTypes(w.types);
        RegisterNavTypes(w.types);
        RegisterRenderTypes(w.types);
        RegisterUiTypes(w.types);
        RegisterAudioTypes(w.types);
        RegisterAnimationTypes(w.types);
        RegisterTouchTypes(w.types);
        RegisterShooterTypes(w.types);
        RegisterVehicleTypes(w.types);
        RegisterMissionTypes(w.types);
        RegisterPopulationTypes(w.types);
        Prefs::Bind(store.get());
    }
    ~SquareFixture() override { Prefs::Bind(nullptr); }

    // Opens the square afresh with `people` (names of its objects) switched on.
    void Open(std::initializer_list<std::string> people) {
        w.Load("population/square.json");
        w.Step();
        w.Find("/Hero").GetComponent<CharacterHealth>()->health = 1e6f;
        for (const std::string& name : people) w.Find("/" + name).SetActive(true);
        w.Step();
    }
    InputSystem& input() { return w.world().GetSystem<InputSystem>(); }
    void Press(const char* key) {
        input().InjectKey(key, true);
        w.Step();
        input().InjectKey(key, false);
        w.Step();
    }

    std::unique_ptr<Store> store = Store::OpenInMemory();
    TestWorld w;
};

}  // namespace sr::test
