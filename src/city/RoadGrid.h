#pragma once

#include "city/CityLayout.h"

#include <vector>

namespace sr {

// The geometry of a layout's road grid: centre lines the same both ways,
// the outer two the ring road. Line i runs north-south at x = line(i) and
// east-west at z = line(i); block (column, row) lies between lines column
// and column + 1 across x and row and row + 1 across z, inside the roads'
// edges. All in metres, on the ground plane (x, z).
class RoadGrid {
public:
    explicit RoadGrid(const CityLayout& layout);

    struct Rect {
        vec2 min{0}, max{0};
        vec2 centre() const { return (min + max) * 0.5f; }
        vec2 size() const { return max - min; }
        bool Contains(vec2 p, float margin = 0) const {
            return p.x >= min.x - margin && p.x <= max.x + margin && p.y >= min.y - margin && p.y <= max.y + margin;
        }
    };

    // The road between two neighbouring junctions: along the line `line`,
    // from cross line `from` to `from + 1`; alongZ for a north-south road.
    struct Segment {
        bool alongZ = true;
        int line = 0;
        int from = 0;
    };

    int lineCount() const { return static_cast<int>(lines_.size()); }
    int blockCount() const { return lineCount() - 1; }
    float line(int i) const { return lines_[static_cast<std::size_t>(i)]; }
    float width(int i) const;
    // The city inside the outer edges of the ring road.
    Rect Bounds() const;
    Rect Block(int column, int row) const;
    // The asphalt of a segment, between the junctions at its ends.
    Rect Asphalt(const Segment& s) const;
    Rect Junction(int column, int row) const;
    std::vector<Segment> Segments() const;
    // Whether a point lies on asphalt (a road or a junction), seen from
    // above, with `margin` metres of kerb counted in (negative: kept off).
    bool OnRoad(vec2 p, float margin = 0) const;
    // The line at `v` (within a centimetre), or -1.
    int LineAt(float v) const;

private:
    std::vector<float> lines_;
    float width_, ringWidth_;
};

}  // namespace sr
