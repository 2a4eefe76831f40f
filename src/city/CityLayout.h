#pragma once

#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

// What the buildings of a district's blocks are.
enum class BuildingStyle { Houses, Offices, Warehouses };
// What a block's lot inside its sidewalk ring is.
enum class Ground { Paved, Grass, Lot, Plaza, Park };

struct ContainerSettings {
    std::string templatePath;
    std::vector<Color> colors;
    int stacks = 0;  // per block
};

struct District {
    std::string name;
    BuildingStyle style = BuildingStyle::Offices;
    Ground ground = Ground::Paved;
    std::vector<Color> walls;
    std::vector<Color> roofs;
    vec2 height{10, 10};                 // metres, offices and warehouses
    std::vector<std::string> templates;  // houses or warehouses
    ContainerSettings containers;
    int trees = 0;  // per block
    bool hedges = false;
};

struct Landmark {
    std::string name;
    int column = 0, row = 0;  // the block it stands on
    Ground ground = Ground::Paved;
};

// A closed loop of way nodes round a rectangle of road centre lines.
struct TrafficLoop {
    float west = 0, east = 0, south = 0, north = 0;
};

struct ParkedSpot {
    vec2 at{0};
    float heading = 0;  // degrees, 0 faces north (+z)
    std::string templatePath;
};

enum class Side { East, North, West, South };

struct EdgeSettings {
    Side sea = Side::East;
    bool hasSea = true;
    float seaLevel = -1.5f;      // metres
    float verge = 2;             // metres of pavement beyond the ring road
    float barrierHeight = 1.1f;  // metres
    float wallHeight = 10;       // metres
    bool hasPier = true;
    float pierAt = 0;      // across the sea side, metres
    float pierWidth = 12;  // metres
    float pierEnd = 390;   // how far out, metres from the city's centre
    float pierDeck = 0.2f; // height of the deck, metres
};

// A city layout file (assets/city/*.json), read and checked: the road grid,
// the blocks and their districts, the landmark blocks left free, the traffic
// loops, the street furniture, the parked cars and the edge. See
// docs/city.md for every field with its unit and default.
class CityLayout {
public:
    using Json = nlohmann::json;
    // Whether a data path names a file (templates the city uses).
    using FileCheck = std::function<bool(std::string_view)>;

    // Throws DataError naming `file` and the entry at fault.
    static CityLayout Parse(const Json& document, const std::string& file, const FileCheck& exists);

    std::string file;
    std::string name;
    std::uint64_t seed = 0;

    std::vector<float> lines;  // road centre lines, the same both ways, ascending
    float roadWidth = 14, ringWidth = 16, laneWidth = 3.5f;
    float roadWalkCost = 3;  // what a metre of road costs walkers, against 1 on a sidewalk
    float sidewalkWidth = 3, sidewalkHeight = 0.2f;

    std::vector<District> districts;
    // The district of each block, by column (west to east) then row (south to north).
    std::vector<std::vector<int>> blockDistricts;
    std::vector<Landmark> landmarks;

    float nodeSpacing = 20;
    int nodeLayer = 0;
    int cornerLayer = 0;  // the nodes at a corner's junction edges, where cars turn
    std::vector<TrafficLoop> loops;

    std::string lampTemplate;
    float lampSpacing = 30;
    std::string treeTemplate;

    std::vector<std::string> parkedTemplates;
    int parkedCount = 0;
    std::vector<ParkedSpot> parkedSpots;

    EdgeSettings edge;

    int blockColumns() const { return static_cast<int>(lines.size()) - 1; }
    const District& DistrictOf(int column, int row) const;
    // The landmark on a block, or nullptr.
    const Landmark* LandmarkOn(int column, int row) const;
};

}  // namespace sr
