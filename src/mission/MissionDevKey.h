#pragma once

#include "platform/core/Component.h"

#include <string>

namespace sr {

// A development aid: a key that completes the live mission as if its last
// enemy had died, so the complete panel, the next mission and the end of a
// campaign can be watched without playing each mission through.
class MissionDevKey : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "MissionDevKey";
    static void Reflect(TypeBuilder<MissionDevKey>& t);

    std::string key = "F9";
    int cash = 1000;  // the reward paid

    void Update() override;
};

}  // namespace sr
