#pragma once

#include "kits/analytics/AnalyticsSdk.h"

#include <string>
#include <vector>

namespace sr::test {

// An analytics provider for tests: keeps each call as a line such as
// "Initialize", "design Menu" or "progression 1 RewardedVideo".
class RecordingAnalytics : public AnalyticsSdk {
public:
    std::vector<std::string> events;
    void Initialize() override { events.push_back("Initialize"); }
    void NewDesignEvent(const std::string& id) override { events.push_back("design " + id); }
    void NewProgressionEvent(ProgressionStatus status, const std::string& id) override {
        events.push_back("progression " + std::to_string(static_cast<int>(status)) + " " + id);
    }
};

}  // namespace sr::test
