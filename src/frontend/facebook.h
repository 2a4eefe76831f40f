#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>

namespace sr {

// "Visit our page?": yes opens the maker's social page (in the social app
// when installed), only with the advert facade, and the popup stays; no
// hides it.
class facebook : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "facebook";
    static void Reflect(TypeBuilder<facebook>& t);

    void btnYes();
    void FacebookClick();
    void btnNo();
    bool checkPackageAppIsPresent(std::string package);
};

}  // namespace sr
