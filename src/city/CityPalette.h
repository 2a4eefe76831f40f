#pragma once

#include "platform/core/Math.h"

namespace sr {

// The city's fixed colours (sRGB), from the art sheet.
struct CityPalette {
    static constexpr Color kAsphalt{0.227f, 0.247f, 0.267f, 1};   // #3A3F44
    static constexpr Color kSidewalk{0.722f, 0.737f, 0.761f, 1};  // #B8BCC2
    static constexpr Color kGrass{0.416f, 0.659f, 0.310f, 1};     // #6AA84F
    static constexpr Color kLot{0.55f, 0.56f, 0.57f, 1};          // harbour concrete
    static constexpr Color kPlaza{0.74f, 0.71f, 0.66f, 1};        // warm paving
    static constexpr Color kPath{0.80f, 0.76f, 0.68f, 1};         // gravel and garden paths
    static constexpr Color kHedge{0.25f, 0.47f, 0.22f, 1};
    static constexpr Color kConcrete{0.68f, 0.68f, 0.66f, 1};     // barriers, quay
    static constexpr Color kWall{0.60f, 0.58f, 0.55f, 1};         // the city wall
    static constexpr Color kWater{0.184f, 0.435f, 0.494f, 1};     // #2F6F7E
    static constexpr Color kDeck{0.52f, 0.42f, 0.31f, 1};         // pier planks
    static constexpr Color kRail{0.90f, 0.90f, 0.88f, 1};
    static constexpr Color kHinterland{0.36f, 0.40f, 0.36f, 1};   // beyond the wall, seen only from above
    static constexpr Color kDoor{0.36f, 0.24f, 0.16f, 1};
};

}  // namespace sr
