#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace sr {

// Keeps the screen awake while its scene runs and draws the main camera at
// a fixed 9:16 aspect.
class multiRez : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "multiRez";
    static void Reflect(TypeBuilder<multiRez>& t);
    static constexpr float kAspect = 0.5625f;

    void Awake() override;
    void Start() override;
};

}  // namespace sr
