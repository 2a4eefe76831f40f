#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace sr {

class Text;

// A side's place in its campaign on the menu's side panel: "Mission 4 of
// 12" while missions remain (the stored counter is the number won), then
// "Campaign complete".
class CampaignProgress : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "CampaignProgress";
    static void Reflect(TypeBuilder<CampaignProgress>& t);

    std::string counterKey;  // "levelPolice" or "levelGangster"
    int missionCount = 12;   // missions in the side's campaign
    Ref<Text> text;

    // The line for `won` missions won out of `missionCount`.
    std::string Line(int won) const;

    void OnEnable() override;
};

}  // namespace sr
