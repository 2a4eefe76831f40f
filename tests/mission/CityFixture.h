#pragma once

#include "app/AllTypes.h"
#include "city/CityLayout.h"
#include "city/RoadGrid.h"
#include "kits/analytics/AnalyticsService.h"
#include "mission/GunStore.h"
#include "mission/PlayerVehicle.h"
#include "platform/core/JsonFile.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiSystem.h"
#include "support/RecordingAnalytics.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace sr::test {

// The shipping city, as the game builds it from the build list, with every
// game type, an in-memory store, a 1080p interface and recorded analytics.
// The flags that survive scene loads start cleared. Every test of the city
// keeps its navmesh in one cache under the build tree, so the city is baked
// once per test run (the first test to need it, CityNavMeshCache, bakes it)
// and read back everywhere else.
class CityFixture : public ::testing::Test {
public:
    // The shipping layout, read as the city generator reads it.
    static const CityLayout& Layout() {
        static const CityLayout layout = CityLayout::Parse(
            ReadJsonFile(std::filesystem::path(SIRENROW_ASSETS) / "city/siren_row.json", "city/siren_row.json"),
            "city/siren_row.json",
            [](std::string_view path) { return std::filesystem::is_regular_file(std::filesystem::path(SIRENROW_ASSETS) / path); });
        return layout;
    }
    static const RoadGrid& Roads() {
        static const RoadGrid grid(Layout());
        return grid;
    }

protected:
    CityFixture() : w(SIRENROW_ASSETS) {
        RegisterAllTypes(w.types);
        Prefs::Bind(store.get());
        w.world().GetSystem<UiSystem>().SetScreen({1920, 1080}, 160);
        w.world().GetSystem<AnalyticsService>().Install(std::make_unique<RecordingAnalytics>());
        w.world().GetSystem<NavMeshSystem>().SetCacheDirectory(SIRENROW_CITY_NAVMESH_CACHE);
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
