#pragma once

#include "ads/AdsManager.h"
#include "ads/AdsTypes.h"
#include "frontend/FrontendTypes.h"
#include "kits/adsdk/AdService.h"
#include "kits/analytics/AnalyticsService.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/device/DeviceClock.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "shop/ShopTypes.h"
#include "support/RecordingAnalytics.h"
#include "support/ScriptedAdSdk.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {

// The shop fixtures: a gun shop of three guns, and a menu with the chest,
// the free-cash offer and a roster of three cards (plus one sharing a name).
class ShopFixture : public ::testing::Test {
protected:
    ShopFixture() : w(std::filesystem::path(SIRENROW_FIXTURES) / "shop") {
        RegisterUiTypes(w.types);
        RegisterAnimationTypes(w.types);
        RegisterAdsTypes(w.types);
        RegisterFrontendTypes(w.types);
        RegisterShopTypes(w.types);
        Prefs::Bind(store.get());
        w.world().GetSystem<AnalyticsService>().Install(std::make_unique<RecordingAnalytics>());
        auto scripted = std::make_unique<ScriptedAdSdk>();
        sdk = scripted.get();
        w.world().GetSystem<AdService>().Install(std::move(scripted));
        w.scenes().LoadBuildList();
    }
    // The body runs before the members are destroyed, so Prefs lets go of the store while it still
    // exists.
    ~ShopFixture() override {
        Prefs::Bind(nullptr);
        DeviceClock::Reset();
    }

    // The step gives the new scene's objects their first frame before the test looks at them.
    void Open(const char* scene) {
        w.scenes().LoadSceneNow(scene);
        w.Step();
    }
    const std::string& TextAt(std::string_view path) { return w.Find(path).GetComponent<Text>()->text; }
    bool Active(std::string_view path) { return w.Find(path).activeInHierarchy(); }
    AdsManager& AddAdverts() {
        GameObject& holder = w.world().CreateGameObject("AdsManager");
        // Keeps the holder through scene loads, so a test can call this before Open.
        w.world().DontDestroyOnLoad(holder);
        return *holder.AddComponent<AdsManager>();
    }

    std::unique_ptr<Store> store = Store::OpenInMemory();
    TestWorld w;
    // Borrowed: taken before the move, and valid only while the world's AdService keeps the
    // provider.
    ScriptedAdSdk* sdk = nullptr;
};

}  // namespace sr::test
