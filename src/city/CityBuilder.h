#pragma once

#include "city/CityLayout.h"
#include "city/RoadGrid.h"

#include <nlohmann/json.hpp>

namespace sr {

// Turns a checked layout into object descriptions for the scene loader, in
// parts that go under different objects of the scene: the city itself
// (ground, roads, blocks and their buildings, trees, lamps, the edge), the
// way nodes of the traffic, and the parked cars. The same layout always
// gives the same objects: every random choice is drawn from the layout's
// seed, place by place.
class CityBuilder {
public:
    enum class Part { City, TrafficNodes, ParkedCars };

    // Throws DataError, naming the layout file and entry, for what the
    // layout's fields cannot tell on their own: a road no traffic loop
    // drives, a parked car off the roads.
    explicit CityBuilder(CityLayout layout);

    const CityLayout& layout() const { return layout_; }
    const RoadGrid& grid() const { return grid_; }
    // A list of object descriptions.
    nlohmann::json Build(Part part) const;

private:
    nlohmann::json City() const;

    CityLayout layout_;
    RoadGrid grid_;
};

}  // namespace sr
