#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace sr {

// The splash delay loader: opens the main menu 3 s (game time) after its
// scene starts, at once, with no loading screen.
class LoadLevel : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "LoadLevel";
    static void Reflect(TypeBuilder<LoadLevel>& t);
    static constexpr float kDelay = 3;

    void nextLevel();
    void Start() override;
};

}  // namespace sr
