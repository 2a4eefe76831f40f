/*
 * Keeps an advert provider in place from construction on, pumps it each frame with unscaled time,
 * and lets callers without a World at hand reach it through the current one.
 */
#include "kits/adsdk/AdService.h"

#include "kits/adsdk/NoAdverts.h"
#include "platform/core/World.h"

#include <stdexcept>

namespace sr {

AdService::AdService(World&) : sdk_(std::make_unique<NoAdverts>()) {}

AdService::~AdService() = default;

void AdService::BeginFrame(World& world) { sdk_->Pump(world.time().unscaledTime); }

// Null brings back NoAdverts, so sdk() can dereference unchecked.
void AdService::Install(std::unique_ptr<AdSdk> sdk) { sdk_ = sdk ? std::move(sdk) : std::make_unique<NoAdverts>(); }

AdSdk& AdService::Sdk() {
    World* world = World::Current();
    if (!world) throw std::logic_error("AdService::Sdk: no current world");
    return world->GetSystem<AdService>().sdk();
}

}  // namespace sr
