#pragma once

#include "app/AllTypes.h"
#include "kits/adsdk/AdService.h"
#include "kits/adsdk/HouseAds.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>

namespace sr::test {

// The shipping scenes on a 1920 x 1080 screen at 160 dpi, with the shipping
// house adverts and a fresh in-memory store, as a player's first run has.
class ShippedFrontEndTest : public ::testing::Test {
protected:
    ShippedFrontEndTest() : w(SIRENROW_ASSETS) {
        RegisterAllTypes(w.types);
        Prefs::Bind(store.get());
        w.world().GetSystem<UiSystem>().SetScreen({1920, 1080}, 160);
        w.world().GetSystem<AdService>().Install(
            std::make_unique<HouseAds>(w.world(), std::filesystem::path(SIRENROW_ASSETS) / "ads" / "cards.json"));
        w.scenes().LoadBuildList();
    }
    ~ShippedFrontEndTest() override { Prefs::Bind(nullptr); }
    void Click(std::string_view path) { w.Find(path).GetComponent<Button>()->Click(); }

    std::unique_ptr<Store> store = Store::OpenInMemory();
    TestWorld w;
};

}  // namespace sr::test
