#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace sr {

// The leaderboard button's handler: the game has no leaderboard yet, so a
// click does nothing.
class ShowLeaderBoard : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "ShowLeaderBoard";
    static void Reflect(TypeBuilder<ShowLeaderBoard>& t);

    void Clicked() {}
};

}  // namespace sr
