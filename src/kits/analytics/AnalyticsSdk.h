#pragma once

#include <string>

namespace sr {

enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };

// An analytics provider as the game sees it. Calls never fail and never
// throw: losing an event must not cost the player anything.
class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    virtual void Initialize() = 0;
    virtual void NewDesignEvent(const std::string& eventId) = 0;
    virtual void NewProgressionEvent(ProgressionStatus status, const std::string& eventId) = 0;
};

}  // namespace sr
