#pragma once

#include "kits/analytics/AnalyticsSdk.h"

namespace sr {

// Keeps no events: writes each to the log, for runs without a data directory.
class LogAnalytics : public AnalyticsSdk {
public:
    void Initialize() override;
    void NewDesignEvent(const std::string& eventId) override;
    void NewProgressionEvent(ProgressionStatus status, const std::string& eventId) override;
};

}  // namespace sr
