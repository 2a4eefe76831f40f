#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace sr {

// "See our other games?": yes opens the maker's store page and hides the
// popup, but only with the advert facade (without it the popup stays); no
// hides it. Its scene name carries a leading underscore, which C++ keeps
// for itself in a class name.
class MoreGames : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "_MoreGames";
    static void Reflect(TypeBuilder<MoreGames>& t);

    void btnYes();
    void btnNo();
};

}  // namespace sr
