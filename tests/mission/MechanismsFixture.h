#pragma once

#include "app/AllTypes.h"
#include "kits/shooter/ThirdPersonCamera.h"
#include "kits/analytics/AnalyticsService.h"
#include "mission/GunStore.h"
#include "mission/PlayerVehicle.h"
#include "platform/input/InputSystem.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "support/RecordingAnalytics.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace sr::test {

// The mission pieces' yard (tests/fixtures/mission/mechanisms/Yard.json):
// flat open ground with the gameplay controller, a crook player built from
// the shipping template and the camera rig, and each piece placed in an area
// of its own, built from the shipping templates under assets/. The flags
// that survive scene loads start cleared.
class MechanismsFixture : public ::testing::Test {
protected:
    MechanismsFixture() : w(SIRENROW_ASSETS) {
        RegisterAllTypes(w.types);
        Prefs::Bind(store.get());
        w.world().GetSystem<AnalyticsService>().Install(std::make_unique<RecordingAnalytics>());
        PlayerVehicle::isDrivingVehicle = false;
        PlayerVehicle::isCountinue = false;
        GunStore::isVisitGunStore = false;
    }
    ~MechanismsFixture() override { Prefs::Bind(nullptr); }

    // Opens the yard as the crook side's first mission and lets the
    // player's collider join the physics world (one that appears inside a
    // trigger never entered it).
    void Open(const std::string& file = "mission/mechanisms/Yard.json") {
        Prefs::SetString("Mode", "Crook");
        Prefs::SetInt("CurrentCharacter", 0);
        Prefs::SetInt("levelGangster", 0);
        w.Load(file);
        w.Step(3);
    }

    PlayerVehicle& Controller() { return *PlayerVehicle::Instance(); }
    GameObject& Player() { return *Controller().Player; }
    InputSystem& input() { return w.world().GetSystem<InputSystem>(); }
    bool Active(std::string_view path) { return w.Find(path).activeInHierarchy(); }
    std::string FailReason() { return w.Find("/Canvas/Failed/Reason").GetComponent<Text>()->text; }
    // The warnings and errors logged so far.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> out;
        for (const std::string& line : w.log.Lines())
            if (line.starts_with("warning") || line.starts_with("error")) out.push_back(line);
        return out;
    }
    // Stands the player at `at` and lets the triggers hear it.
    void WalkTo(vec3 at) {
        Player().transform().SetPosition(at);
        w.Step(3);
    }
    // Gets into `vehicle` as the get-in button does.
    void GetIn(GameObject& vehicle) {
        Controller().GetInVehicle(&vehicle);
        w.Step();
    }
    // Turns the view (as the look control does) until the crosshair covers
    // `point`; false if it cannot.
    bool AimAt(vec3 point) {
        ThirdPersonCamera& view = *w.Find("/CameraRig").GetComponent<ThirdPersonCamera>();
        for (int frame = 0; frame < 120; ++frame) {
            w.Step();
            const vec3 to = glm::normalize(point - view.transform().position());
            const float yaw = glm::degrees(std::atan2(to.x, to.z));
            const float pitch = glm::degrees(-std::asin(to.y));
            auto turn = [&] { return std::remainder(yaw - view.yaw(), 360.0f); };
            auto tilt = [&] { return pitch - view.pitch(); };
            if (std::abs(turn()) < 0.02f && std::abs(tilt()) < 0.02f) return true;
            // The view turns slower through a scope; a few nudges find the angle.
            for (int nudge = 0; nudge < 20; ++nudge) view.Look(vec2(turn(), -tilt()) / view.lookSpeed);
        }
        return false;
    }
    // Holds `key` down for `seconds` of the game.
    void Hold(const char* key, float seconds) {
        input().InjectKey(key, true);
        w.StepSeconds(seconds);
        input().InjectKey(key, false);
        w.Step();
    }

    std::unique_ptr<Store> store = Store::OpenInMemory();
    TestWorld w;
};

}  // namespace sr::test
