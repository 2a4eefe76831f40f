/*
 * Derives rectangles for blocks, junctions and road pieces from one list of centre lines and two
 * widths. Blocks, junctions and asphalt all stop at the same road edges, so they meet without
 * overlapping. The arithmetic relies on the lines being in ascending order and on there being at
 * least one.
 */
#include "city/RoadGrid.h"

#include <cmath>

namespace sr {

RoadGrid::RoadGrid(const CityLayout& layout)
    : lines_(layout.lines), width_(layout.roadWidth), ringWidth_(layout.ringWidth) {}

// The first and last lines form the ring road; the others share the inner width.
float RoadGrid::width(int i) const { return i == 0 || i == lineCount() - 1 ? ringWidth_ : width_; }

RoadGrid::Rect RoadGrid::Bounds() const {
    const float lo = lines_.front() - ringWidth_ / 2, hi = lines_.back() + ringWidth_ / 2;
    return {{lo, lo}, {hi, hi}};
}

RoadGrid::Rect RoadGrid::Block(int column, int row) const {
    return {{line(column) + width(column) / 2, line(row) + width(row) / 2},
            {line(column + 1) - width(column + 1) / 2, line(row + 1) - width(row + 1) / 2}};
}

RoadGrid::Rect RoadGrid::Junction(int column, int row) const {
    const vec2 c(line(column), line(row));
    const vec2 half(width(column) / 2, width(row) / 2);
    return {c - half, c + half};
}

RoadGrid::Rect RoadGrid::Asphalt(const Segment& s) const {
    const float half = width(s.line) / 2;
    const float start = line(s.from) + width(s.from) / 2, end = line(s.from + 1) - width(s.from + 1) / 2;
    if (s.alongZ) return {{line(s.line) - half, start}, {line(s.line) + half, end}};
    return {{start, line(s.line) - half}, {end, line(s.line) + half}};
}

// Gives 2 * n * (n - 1) segments for n lines, north-south ones first; four lines give 24.
std::vector<RoadGrid::Segment> RoadGrid::Segments() const {
    std::vector<Segment> out;
    for (bool alongZ : {true, false})
        for (int l = 0; l < lineCount(); ++l)
            for (int from = 0; from + 1 < lineCount(); ++from) out.push_back({alongZ, l, from});
    return out;
}

bool RoadGrid::OnRoad(vec2 p, float margin) const {
    const Rect all = Bounds();
    // The strips tested below have no ends, so without this check a point far outside the city but
    // in line with a road would pass.
    if (!all.Contains(p, margin)) return false;
    for (int i = 0; i < lineCount(); ++i) {
        const float reach = width(i) / 2 + margin;
        if (std::abs(p.x - line(i)) <= reach || std::abs(p.y - line(i)) <= reach) return true;
    }
    return false;
}

// Compares with a tolerance because the coordinates are floats. Callers must handle -1 before
// using the result as an index.
int RoadGrid::LineAt(float v) const {
    for (int i = 0; i < lineCount(); ++i)
        if (std::abs(line(i) - v) < 0.01f) return i;
    return -1;
}

}  // namespace sr
