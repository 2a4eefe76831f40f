#pragma once

namespace sr {

// Holder of the fixed build positions of the game's scenes.
class Constants {
public:
    enum class Scene { Splash = 0, MainMenu = 1, Gameplay = 2 };
};

}  // namespace sr
