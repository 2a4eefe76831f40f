/*
 * Builds the scene entries for parked cars as one JSON array. The layout's fixed spots are placed
 * unconditionally, then random cars are tried against everything placed so far, so the spots must
 * come first. Both kinds pass through one helper, which numbers repeated names and records
 * positions. CheckSpots is separate, and Build does not call it.
 */
#include "city/ParkedCars.h"

#include "city/CityRandom.h"
#include "city/LayoutNames.h"
#include "city/ObjectDesc.h"
#include "platform/core/DataError.h"

#include <cctype>
#include <filesystem>
#include <map>

namespace sr {
namespace {

constexpr int kSalt = 7;
constexpr int kAttemptsPerCar = 20;

}  // namespace

// Only the file stem counts, so templates of the same file name in different folders share a
// display name. Each underscore or hyphen becomes a space and capitalises the next letter.
std::string ParkedCars::NameOf(const std::string& templatePath) {
    std::string stem = std::filesystem::path(templatePath).stem().string(), name;
    bool upper = true;
    for (char c : stem) {
        if (c == '_' || c == '-') {
            name += ' ';
            upper = true;
        } else {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        }
    }
    return name;
}

void ParkedCars::CheckSpots(const CityLayout& layout, const RoadGrid& grid) {
    for (std::size_t i = 0; i < layout.parkedSpots.size(); ++i) {
        const vec2 at = layout.parkedSpots[i].at;
        // The margin of -1 shrinks the road by a metre on each side, so on a road 10 m wide a spot
        // may lie up to 4 m from the centre line.
        if (!grid.OnRoad(at, -1))
            throw DataError(layout.file + ": parkedCars: spots item " + std::to_string(i) + ": [" + LayoutNames::Number(at.x) + ", " + LayoutNames::Number(at.y) +
                            "] is not on a road (a car must stand a metre inside the kerb)");
    }
}

nlohmann::json ParkedCars::Build(const CityLayout& layout, const RoadGrid& grid) {
    nlohmann::json cars = nlohmann::json::array();
    std::map<std::string, int> seen;
    std::vector<vec2> taken;
    auto place = [&](const std::string& model, vec2 at, float heading) {
        std::string name = NameOf(model);
        // The first car of a name stays bare and later ones are numbered from 2: "Parked Sedan",
        // then "Parked Sedan 2".
        const int n = ++seen[name];
        if (n > 1) name.append(" ").append(std::to_string(n));
        cars.push_back(ObjectDesc::Instance(name, model, vec3(at.x, kDropHeight, at.y), heading));
        taken.push_back(at);
    };
    for (const ParkedSpot& spot : layout.parkedSpots) place(spot.templatePath, spot.at, spot.heading);

    const std::vector<RoadGrid::Segment> segments = grid.Segments();
    // All draws share one generator, so adding or reordering a draw moves the cars that follow.
    CityRandom random = CityRandom::For(layout.seed, 0, 0, kSalt);
    for (int car = 0; car < layout.parkedCount; ++car) {
        // A car that finds no room in its attempts is dropped, so a crowded city may get fewer
        // than parkedCount.
        for (int attempt = 0; attempt < kAttemptsPerCar; ++attempt) {
            const RoadGrid::Segment& s = random.Pick(segments);
            const RoadGrid::Rect r = grid.Asphalt(s);
            const float start = (s.alongZ ? r.min.y : r.min.x) + kClearOfEnds, end = (s.alongZ ? r.max.y : r.max.x) - kClearOfEnds;
            // Asphalt of 20 m or less has no room between its two clearances: 18 m gives a start
            // of 10 and an end of 8. The attempt is still spent.
            if (end <= start) continue;
            const float along = random.Range(start, end);
            const bool farSide = random.Chance(0.5f);
            const float offset = (grid.width(s.line) / 2 - kKerbGap) * (farSide ? 1.0f : -1.0f);
            const vec2 at = s.alongZ ? vec2(grid.line(s.line) + offset, along) : vec2(along, grid.line(s.line) + offset);
            bool clear = true;
            for (vec2 other : taken) clear = clear && glm::distance(other, at) >= kSpacing;
            if (!clear) continue;
            // Traffic keeps left: a north-south road's east side goes south, an
            // east-west road's north side goes east.
            const float heading = s.alongZ ? (farSide ? 180.0f : 0.0f) : (farSide ? 90.0f : -90.0f);
            place(random.Pick(layout.parkedTemplates), at, heading);
            break;
        }
    }
    return cars;
}

}  // namespace sr
