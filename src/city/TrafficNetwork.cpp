#include "city/TrafficNetwork.h"

#include "city/LayoutNames.h"
#include "city/ObjectDesc.h"
#include "platform/core/DataError.h"

#include <algorithm>
#include <cmath>

namespace sr {
namespace {

constexpr float kNodeHeight = 0.5f;  // metres over the road
constexpr float kNodeRadius = 0.5f;

std::string NodeId(std::size_t loop, std::size_t node) { return "loop" + std::to_string(loop) + "n" + std::to_string(node); }

// The loop's nodes counter-clockwise from its south-west corner. Each side
// runs between the edges of the junctions at its ends, so a car turning at
// a corner cuts across the junction from one road's node to the next
// road's instead of swinging out round a node in the middle of it.
struct LoopPoint {
    vec2 at;
    bool corner;  // at a junction's edge, where the loop turns
};

std::vector<LoopPoint> Perimeter(const TrafficLoop& loop, const RoadGrid& grid, float spacing) {
    const vec2 corners[] = {{loop.west, loop.south}, {loop.east, loop.south}, {loop.east, loop.north}, {loop.west, loop.north}};
    // Half the crossing road's width at a corner, for a side along x or z.
    auto inset = [&](vec2 corner, bool alongX) {
        return grid.width(grid.LineAt(alongX ? corner.x : corner.y)) / 2;
    };
    std::vector<LoopPoint> points;
    for (int side = 0; side < 4; ++side) {
        const vec2 a = corners[side], b = corners[(side + 1) % 4];
        const vec2 dir = glm::normalize(b - a);
        const bool alongX = std::abs(dir.x) > 0.5f;
        const vec2 from = a + dir * inset(a, alongX), to = b - dir * inset(b, alongX);
        const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(from, to) / spacing - 0.01f)));
        for (int k = 0; k <= steps; ++k)
            points.push_back({glm::mix(from, to, static_cast<float>(k) / static_cast<float>(steps)), k == 0 || k == steps});
    }
    return points;
}

}  // namespace

bool TrafficNetwork::Covers(const TrafficLoop& loop, const RoadGrid& grid, const RoadGrid::Segment& s) {
    const float line = grid.line(s.line), from = grid.line(s.from), to = grid.line(s.from + 1);
    if (s.alongZ)
        return (std::abs(line - loop.west) < 0.01f || std::abs(line - loop.east) < 0.01f) && from >= loop.south - 0.01f &&
               to <= loop.north + 0.01f;
    return (std::abs(line - loop.south) < 0.01f || std::abs(line - loop.north) < 0.01f) && from >= loop.west - 0.01f &&
           to <= loop.east + 0.01f;
}

void TrafficNetwork::CheckCoverage(const CityLayout& layout, const RoadGrid& grid) {
    for (const RoadGrid::Segment& s : grid.Segments()) {
        const bool covered = std::any_of(layout.loops.begin(), layout.loops.end(),
                                         [&](const TrafficLoop& loop) { return Covers(loop, grid, s); });
        if (covered) continue;
        const std::string along = s.alongZ ? "x" : "z", across = s.alongZ ? "z" : "x";
        throw DataError(layout.file + ": traffic: loops: the road at " + along + " = " + LayoutNames::Number(grid.line(s.line)) +
                        " between " + across + " = " + LayoutNames::Number(grid.line(s.from)) + " and " +
                        LayoutNames::Number(grid.line(s.from + 1)) + " lies on no loop, so no car would drive it");
    }
}

nlohmann::json TrafficNetwork::WayNodes(const CityLayout& layout, const RoadGrid& grid) {
    nlohmann::json nodes = nlohmann::json::array();
    for (std::size_t l = 0; l < layout.loops.size(); ++l) {
        const std::vector<LoopPoint> points = Perimeter(layout.loops[l], grid, layout.nodeSpacing);
        const std::size_t n = points.size();
        for (std::size_t i = 0; i < n; ++i) {
            nlohmann::json node = {{"id", NodeId(l, i)},
                                   {"name", "Loop " + std::to_string(l) + " Node " + std::to_string(i)},
                                   {"position", ObjectDesc::Vec(vec3(points[i].at.x, kNodeHeight, points[i].at.y))}};
            const int layer = points[i].corner ? layout.cornerLayer : layout.nodeLayer;
            if (layer != 0) node["layer"] = layer;
            node["components"] = nlohmann::json::array(
                {{{"type", "SphereCollider"}, {"radius", kNodeRadius}, {"isTrigger", true}},
                 {{"type", "WayNode"},
                  {"mode", "TwoWay"},
                  {"laneWidth", layout.laneWidth},
                  {"previous", std::string("#").append(NodeId(l, (i + n - 1) % n))},
                  {"next", std::string("#").append(NodeId(l, (i + 1) % n))}}});
            nodes.push_back(std::move(node));
        }
    }
    return nodes;
}

}  // namespace sr
