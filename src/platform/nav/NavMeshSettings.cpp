/*
 * Checks bake settings field by field and returns the text for the first rule that fails, or an
 * empty string when they all hold.
 */
#include "platform/nav/NavMeshSettings.h"

#include "platform/nav/NavMeshTiles.h"

namespace sr {

std::string NavMeshSettings::Problem() const {
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(cellSize > 0)) return "cellSize must be above 0";
    if (!(cellHeight > 0)) return "cellHeight must be above 0";
    if (!(agentRadius >= 0)) return "agentRadius must not be negative";
    if (!(agentHeight > 0)) return "agentHeight must be above 0";
    if (!(agentMaxClimb >= 0)) return "agentMaxClimb must not be negative";
    if (!(agentMaxSlope >= 0 && agentMaxSlope < 90)) return "agentMaxSlope must be in [0, 90)";
    if (tileSize < 0 || (tileSize > 0 && tileSize < 16)) return "tileSize must be 0 or at least 16 cells";
    // 16 cells of 0.03 m pass the count test above but make a tile 0.48 m wide, which is refused
    // here.
    if (tileSize > 0 && static_cast<float>(tileSize) * cellSize < NavMeshTiles::kMinTileSize)
        return "tiles must be at least 0.5 m wide (tileSize x cellSize)";
    return {};
}

}  // namespace sr
