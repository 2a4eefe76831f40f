#pragma once

#include "app/AllTypes.h"
#include "kits/analytics/AnalyticsService.h"
#include "mission/GunStore.h"
#include "mission/PlayerVehicle.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiSystem.h"
#include "support/RecordingAnalytics.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sr::test {

// The shipping city, as the game builds it from the build list, with every
// game type, an in-memory store, a 1080p interface and recorded analytics.
// The flags that survive scene loads start cleared.
class CityFixture : public ::testing::Test {
protected:
    CityFixture() : w(SIRENROW_ASSETS) {
        RegisterAllTypes(w.types);
        Prefs::Bind(store.get());
        w.world().GetSystem<UiSystem>().SetScreen({1920, 1080}, 160);
        w.world().GetSystem<AnalyticsService>().Install(std::make_unique<RecordingAnalytics>());
        PlayerVehicle::isDrivingVehicle = false;
        PlayerVehicle::isCountinue = false;
        GunStore::isVisitGunStore = false;
        w.scenes().LoadBuildList();
    }
    ~CityFixture() override { Prefs::Bind(nullptr); }

    // Stores the side, character and counter, opens the city and runs its first frame.
    void Play(const std::string& mode, int character, int counter = 0) {
        Prefs::SetString("Mode", mode);
        Prefs::SetInt("CurrentCharacter", character);
        Prefs::SetInt(mode == "Police" ? "levelPolice" : "levelGangster", counter);
        w.log.Clear();
        w.scenes().LoadSceneNow("GamePlay");
        w.Step();
    }
    PlayerVehicle& Controller() { return *PlayerVehicle::Instance(); }
    // The first warning or error of the log, empty when there is none.
    std::string FirstComplaint() {
        for (const std::string& line : w.log.Lines())
            if (line.starts_with("warning") || line.starts_with("error")) return line;
        return "";
    }

    std::unique_ptr<Store> store = Store::OpenInMemory();
    TestWorld w;
};

}  // namespace sr::test
