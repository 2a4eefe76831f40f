#pragma once

#include <string_view>

namespace sr::SceneNames {

// Scene names as the scene changes use them, compared exactly as written.
inline constexpr std::string_view kMenu = "Menu";
inline constexpr std::string_view kGamePlay = "GamePlay";
inline constexpr std::string_view kGuns = "Guns";

}  // namespace sr::SceneNames
