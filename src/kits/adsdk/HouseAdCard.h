#pragma once

#include "platform/core/Math.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sr {

// One promotional card of the house adverts, read from a cards file:
//   { "cards": [ { "title": "...", "text": "...", "icon": "Gun",
//                  "color": [r, g, b] }, ... ] }
// "icon" names an interface sprite (default "Play"), "color" is the card's
// accent in 0..1 (default green).
struct HouseAdCard {
    std::string title;
    std::string text;
    std::string icon = "Play";
    Color color{0.18f, 0.8f, 0.443f, 1};

    // Throws DataError naming the file, the card and the key.
    static std::vector<HouseAdCard> Load(const std::filesystem::path& file, const std::string& displayPath);
};

}  // namespace sr
