#pragma once

#include "kits/analytics/AnalyticsSdk.h"
#include "platform/core/System.h"

#include <memory>

namespace sr {

// The world's analytics provider. The app installs the queue in the data
// directory; until then events only reach the log.
class AnalyticsService : public System {
public:
    explicit AnalyticsService(World& world);
    ~AnalyticsService() override;

    void Install(std::unique_ptr<AnalyticsSdk> sdk);
    AnalyticsSdk& sdk() { return *sdk_; }

    // The current world's provider.
    static AnalyticsSdk& Sdk();

private:
    std::unique_ptr<AnalyticsSdk> sdk_;
};

}  // namespace sr
