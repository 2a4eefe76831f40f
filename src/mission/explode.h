#pragma once

#include "platform/core/Component.h"

namespace sr {

// A loose part of a wreck: each time its object comes on it is thrown along
// its own forward direction by its body.
class explode : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "explode";
    static void Reflect(TypeBuilder<explode>& t);

    float force = 100;  // newtons, applied for one physics step

    void OnEnable() override;
};

}  // namespace sr
