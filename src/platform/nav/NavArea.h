#pragma once

namespace sr {

// Navmesh areas and area masks. Area 0 is the walkable ground; a mask has
// bit i set for area i, so the mask 1 means "walkable" and kAllAreas takes
// every area.
struct NavArea {
    static constexpr int kWalkable = 0;
    static constexpr int kAllAreas = -1;

    static constexpr unsigned short FlagsOf(int area) { return static_cast<unsigned short>(1u << area); }
    // Detour filters on 16 flag bits: the areas a mask can name.
    static constexpr unsigned short IncludeFlags(int areaMask) { return static_cast<unsigned short>(areaMask & 0xffff); }
};

}  // namespace sr
