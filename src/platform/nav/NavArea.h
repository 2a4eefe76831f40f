#pragma once

namespace sr {

// Navmesh areas and area masks. Every walkable surface belongs to one area,
// 0 to kMaxArea, set by the NavigationStatic marker it is baked under (0,
// the plain walkable ground, by default). A mask has bit i set for area i,
// so the mask 1 means area 0 only and kAllAreas takes every area.
struct NavArea {
    static constexpr int kWalkable = 0;
    static constexpr int kMaxArea = 15;
    static constexpr int kAreaCount = kMaxArea + 1;
    static constexpr int kAllAreas = -1;

    static constexpr unsigned short FlagsOf(int area) { return static_cast<unsigned short>(1u << area); }
    // Detour filters on 16 flag bits, one per area.
    static constexpr unsigned short IncludeFlags(int areaMask) { return static_cast<unsigned short>(areaMask & 0xffff); }
};

}  // namespace sr
