/*
 * Keeps a provider in place at all times: LogAnalytics from construction, and again when Install
 * is given null, so sdk() can dereference unchecked. Sdk() throws std::logic_error when no world
 * is current.
 */
#include "kits/analytics/AnalyticsService.h"

#include "kits/analytics/LogAnalytics.h"
#include "platform/core/World.h"

#include <stdexcept>

namespace sr {

AnalyticsService::AnalyticsService(World&) : sdk_(std::make_unique<LogAnalytics>()) {}

AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::Install(std::unique_ptr<AnalyticsSdk> sdk) {
    sdk_ = sdk ? std::move(sdk) : std::make_unique<LogAnalytics>();
}

AnalyticsSdk& AnalyticsService::Sdk() {
    World* world = World::Current();
    if (!world) throw std::logic_error("AnalyticsService::Sdk: no current world");
    return world->GetSystem<AnalyticsService>().sdk();
}

}  // namespace sr
