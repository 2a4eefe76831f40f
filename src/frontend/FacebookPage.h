#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>

namespace sr {

// A plain button to the maker's social page (in the social app when
// installed), with or without the advert facade.
class FacebookPage : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "FacebookPage";
    static void Reflect(TypeBuilder<FacebookPage>& t);

    void ButtonClick();
    bool checkPackageAppIsPresent(std::string package);
};

}  // namespace sr
