#pragma once

#include "mission/MissionDirector.h"

namespace sr {

// The gangster side's mission director.
class GangsterManager : public MissionDirector<GangsterManager> {
public:
    static constexpr std::string_view kTypeName = "GangsterManager";
    static constexpr std::string_view kSide = "Crook";
    static constexpr std::string_view kCounterKey = "levelGangster";
    static constexpr float kDisableWait = 2;  // seconds before the finished mission goes off
};

}  // namespace sr
