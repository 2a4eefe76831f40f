/*
 * Prepares a world with the popup scene for the menu and popup tests, with an in-memory store
 * behind Prefs and a scripted advert SDK in place of a real one. Types, store and SDK are set up
 * before the scene loads, because its components may need them as they start. No AdsManager exists
 * until a test calls AddFacade, so both situations can be tested.
 */
#pragma once

#include "ads/AdsManager.h"
#include "ads/AdsTypes.h"
#include "frontend/FrontendTypes.h"
#include "kits/adsdk/AdService.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/GameObject.h"
#include "platform/device/Application.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiTypes.h"
#include "support/ScriptedAdSdk.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace sr::test {

// The menu's intro and buttons, the confirmation popups and the two
// persistent popup services, with the links of fixtures/frontend/config.
class PopupsFixture : public ::testing::Test {
protected:
    PopupsFixture() : world(std::filesystem::path(SIRENROW_FIXTURES) / "frontend") {
        RegisterUiTypes(world.types);
        RegisterAudioTypes(world.types);
        RegisterAnimationTypes(world.types);
        RegisterAdsTypes(world.types);
        RegisterFrontendTypes(world.types);
        Prefs::Bind(store.get());
        auto scripted = std::make_unique<ScriptedAdSdk>();
        // Taken before ownership moves to AdService; the pointer is valid only as long as the
        // service keeps this SDK.
        sdk = scripted.get();
        world.world().GetSystem<AdService>().Install(std::move(scripted));
        world.Load("frontend/Popups.json");
        world.Step();
    }
    ~PopupsFixture() override { Prefs::Bind(nullptr); }
    void AddFacade() {
        GameObject& holder = world.world().CreateGameObject("AdsManager");
        holder.AddComponent<AdsManager>();
        // Gives the new manager a frame to start before a test relies on it.
        world.Step();
    }
    bool Shown(std::string_view path) { return world.Find(path).activeSelf(); }
    // Counts over the SDK's whole call list, so the number grows through a test and is not reset
    // between checks.
    int Interstitials() const {
        return static_cast<int>(std::count(sdk->calls.begin(), sdk->calls.end(), "ShowInterstitial"));
    }

    std::unique_ptr<Store> store = Store::OpenInMemory();
    TestWorld world;
    ScriptedAdSdk* sdk = nullptr;
};

}  // namespace sr::test
