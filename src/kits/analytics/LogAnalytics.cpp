/*
 * Turns each analytics call into one info line in the log and stores nothing; a progression status
 * is printed as its number, so Fail appears as 3.
 */
#include "kits/analytics/LogAnalytics.h"

#include "platform/core/Log.h"

namespace sr {

void LogAnalytics::Initialize() { Log::Info("analytics: events go to the log only"); }

void LogAnalytics::NewDesignEvent(const std::string& eventId) { Log::Info("analytics: design event {}", eventId); }

void LogAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& eventId) {
    Log::Info("analytics: progression event {} status {}", eventId, static_cast<int>(status));
}

}  // namespace sr
