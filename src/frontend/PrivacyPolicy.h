#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace sr {

// "Read our privacy policy?": yes opens it and hides the popup, but only
// with the advert facade (without it nothing happens); no hides it.
class PrivacyPolicy : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "PrivacyPolicy";
    static void Reflect(TypeBuilder<PrivacyPolicy>& t);

    void btnYes();
    void btnNo();
};

}  // namespace sr
