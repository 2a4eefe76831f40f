/*
 * Turns a stored count of missions won into the line shown on a text element, read afresh from
 * Prefs at every enable.
 */
#include "frontend/CampaignProgress.h"

#include "platform/core/TypeRegistry.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace sr {

void CampaignProgress::Reflect(TypeBuilder<CampaignProgress>& t) {
    t.field("counterKey", &CampaignProgress::counterKey)
        .field("missionCount", &CampaignProgress::missionCount)
        .field("text", &CampaignProgress::text);
}

std::string CampaignProgress::Line(int won) const {
    // Tested before the one is added, so with 12 missions a count of 11 gives "Mission 12 of 12"
    // and 12 gives "Campaign complete".
    if (won >= missionCount) return "Campaign complete";
    std::string line = "Mission ";
    // A negative stored count reads as none won, giving mission 1.
    line += std::to_string(std::max(won, 0) + 1);
    line += " of ";
    line += std::to_string(missionCount);
    return line;
}

void CampaignProgress::OnEnable() {
    if (text) text->text = Line(Prefs::GetInt(counterKey));
}

}  // namespace sr
