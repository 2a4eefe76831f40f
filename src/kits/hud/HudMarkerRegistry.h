#pragma once

#include "platform/core/System.h"

#include <algorithm>
#include <vector>

namespace sr {

class HudMarker;
class World;

// The enabled HUD markers of a world, so the radar finds the targets to
// show without a scene search.
class HudMarkerRegistry : public System {
public:
    explicit HudMarkerRegistry(World&) {}
    void Add(HudMarker* marker) { markers_.push_back(marker); }
    void Remove(HudMarker* marker) { std::erase(markers_, marker); }
    const std::vector<HudMarker*>& markers() const { return markers_; }

private:
    std::vector<HudMarker*> markers_;
};

}  // namespace sr
