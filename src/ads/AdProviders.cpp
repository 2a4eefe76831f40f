#include "ads/AdProviders.h"

#include "ads/AdsSettings.h"
#include "kits/adsdk/AdService.h"
#include "kits/adsdk/HouseAds.h"
#include "kits/adsdk/NoAdverts.h"
#include "kits/analytics/AnalyticsService.h"
#include "kits/analytics/SqliteAnalytics.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace sr {

void InstallAdProviders(World& world, const std::filesystem::path& dataDir) {
    AdsSettings settings = AdsSettings::Load(world.assetsRoot());
    if (settings.adProvider == "house")
        world.GetSystem<AdService>().Install(std::make_unique<HouseAds>(world, world.assetsRoot() / "ads" / "cards.json"));
    else
        world.GetSystem<AdService>().Install(std::make_unique<NoAdverts>());
    // Opened here rather than by the facade, which only the start-up scene
    // holds: a run started in another scene would otherwise drop every event.
    auto analytics = std::make_unique<SqliteAnalytics>(dataDir / "analytics.sqlite");
    analytics->Initialize();
    world.GetSystem<AnalyticsService>().Install(std::move(analytics));
    Log::Info("adverts: provider \"{}\"", settings.adProvider);
}

}  // namespace sr
