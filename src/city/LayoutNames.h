#pragma once

#include <string>

namespace sr {

// How the city names its objects: by their coordinates in whole metres
// where they are whole ("Block -270 90"), so a name says where to look.
class LayoutNames {
public:
    static std::string Number(float v);
    static std::string Place(float x, float z) { return Number(x) + " " + Number(z); }
};

}  // namespace sr
