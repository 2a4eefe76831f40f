#pragma once

#include "mission/MissionDirector.h"

namespace sr {

// The police side's mission director.
class PoliceManager : public MissionDirector<PoliceManager> {
public:
    static constexpr std::string_view kTypeName = "PoliceManager";
    static constexpr std::string_view kSide = "Police";
    static constexpr std::string_view kCounterKey = "levelPolice";
    static constexpr float kDisableWait = 1;  // seconds before the finished mission goes off
};

}  // namespace sr
