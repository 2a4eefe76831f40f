#pragma once

#include "ads/AdsTypes.h"
#include "kits/adsdk/AdService.h"
#include "kits/analytics/AnalyticsService.h"
#include "kits/hud/HudTypes.h"
#include "kits/shooter/ShooterTypes.h"
#include "kits/vehicle/VehicleTypes.h"
#include "mission/GunStore.h"
#include "mission/MissionTypes.h"
#include "mission/PlayerVehicle.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "support/RecordingAnalytics.h"
#include "support/ScriptedAdSdk.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sr::test {

// The mission fixture city: two characters per side, five missions per side
// (start points at x = 10k + 1, z = 20 for the gangsters and -20 for the
// police, turned 15k degrees), a hospital, a gun shop, one car, the panels.
// Every test starts from a fresh process state: the flags that survive
// scene loads are cleared.
class MissionFixture : public ::testing::Test {
protected:
    MissionFixture() : w(std::filesystem::path(SIRENROW_FIXTURES) / "mission") {
        RegisterPhysicsTypes(w.types);
        RegisterAnimationTypes(w.types);
        RegisterRenderTypes(w.types);
        RegisterUiTypes(w.types);
        RegisterShooterTypes(w.types);
        RegisterVehicleTypes(w.types);
        RegisterHudTypes(w.types);
        RegisterAdsTypes(w.types);
        RegisterMissionTypes(w.types);
        Prefs::Bind(store.get());
        auto recording = std::make_unique<RecordingAnalytics>();
        analytics = recording.get();
        w.world().GetSystem<AnalyticsService>().Install(std::move(recording));
        auto scripted = std::make_unique<ScriptedAdSdk>();
        sdk = scripted.get();
        w.world().GetSystem<AdService>().Install(std::move(scripted));
        PlayerVehicle::isDrivingVehicle = false;
        PlayerVehicle::isCountinue = false;
        GunStore::isVisitGunStore = false;
        w.scenes().LoadBuildList();
    }
    ~MissionFixture() override { Prefs::Bind(nullptr); }

    // Stores the side, the character and the side's counter, then opens the
    // city and runs its first frame.
    void Play(const std::string& mode, int character = 0, int counter = 0) {
        Prefs::SetString("Mode", mode);
        Prefs::SetInt("CurrentCharacter", character);
        Prefs::SetInt(CounterKey(mode), counter);
        w.scenes().LoadSceneNow("GamePlay");
        w.Step();
    }
    static std::string CounterKey(const std::string& mode) { return mode == "Police" ? "levelPolice" : "levelGangster"; }
    // Reloads through a button's asynchronous load and runs the new city's first frame.
    void WaitForReload() {
        PlayerVehicle* old = &Controller();
        ASSERT_TRUE(w.StepUntil([&] { return PlayerVehicle::Instance() && PlayerVehicle::Instance() != old; }));
        w.Step();
    }

    PlayerVehicle& Controller() { return *PlayerVehicle::Instance(); }
    GameObject& Mission(const std::string& mode, int index) {
        return w.Find((mode == "Police" ? "/PoliceMode/Mission " : "/GangsterMode/Mission ") + std::to_string(index));
    }
    GameObject& StartPoint(const std::string& mode, int index) { return Mission(mode, index).child(0); }
    const std::string& TextAt(std::string_view path) { return w.Find(path).GetComponent<Text>()->text; }
    bool Active(std::string_view path) { return w.Find(path).activeInHierarchy(); }

    std::unique_ptr<Store> store = Store::OpenInMemory();
    TestWorld w;
    RecordingAnalytics* analytics = nullptr;
    ScriptedAdSdk* sdk = nullptr;
};

// Both sides, for the cases that must hold for each.
struct Side {
    std::string mode;
    float disableWait;  // seconds until the finished mission is switched off
};
inline const Side kSides[] = {{"Crook", 2}, {"Police", 1}};

}  // namespace sr::test
