/*
 * Reads a layout document section by section into one CityLayout and stops at the first entry that
 * breaks a rule. Parse runs the section readers in a fixed order over the same object, since later
 * ones use what earlier ones stored: the road lines and widths decide the blocks, and blocks,
 * landmarks, loops and the pier are checked against them. The helpers read a value, test it and
 * call Fail with the key and the numbers at fault. The code after a Fail counts on it throwing, so
 * nothing there handles a bad value.
 */
#include "city/CityLayout.h"

#include "city/LayoutReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sr {
namespace {

constexpr float kMinLot = 4;  // metres of lot a block keeps inside its sidewalks

std::string Quote(std::string_view s) {
    std::string quoted;
    quoted.reserve(s.size() + 2);
    return quoted.append(1, '"').append(s).append(1, '"');
}

std::string Shown(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// Looks the path up while parsing, so a missing template is reported with its key before anything
// is built.
std::string Template(const LayoutReader& r, std::string_view key, const CityLayout::FileCheck& exists) {
    const std::string path = r.Text(key);
    if (!exists(path)) r.Fail(Quote(key) + ": no template \"" + path + "\"");
    return path;
}

std::vector<std::string> Templates(const LayoutReader& r, std::string_view key, const CityLayout::FileCheck& exists) {
    const std::vector<std::string> paths = r.Texts(key);
    if (paths.empty()) r.Fail(Quote(key) + ": expected at least one template");
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (!exists(paths[i]))
            r.Fail(Quote(key) + ": item " + std::to_string(i) + ": no template \"" + paths[i] + "\"");
    return paths;
}

// The words follow the order of the Ground enum, because the fallback goes in as an index and the
// result is cast back from one.
Ground GroundOf(const LayoutReader& r, Ground fallback) {
    return static_cast<Ground>(
        r.Choice("ground", {"paved", "grass", "lot", "plaza", "park"}, static_cast<int>(fallback)));
}

vec2 Heights(const LayoutReader& r) {
    const vec2 h = r.Pair("height");
    // Equal ends are allowed and give one fixed height. The condition is negated as a whole so
    // that a NaN fails it too.
    if (!(h.x > 0 && h.x <= h.y && h.y <= 400))
        r.Fail("\"height\": expected [lowest, highest] metres with 0 < lowest <= highest <= 400, got [" + Shown(h.x) + ", " +
               Shown(h.y) + "]");
    return h;
}

District ReadDistrict(const LayoutReader& r, const std::string& name, const CityLayout::FileCheck& exists) {
    r.Keys({"style", "ground", "walls", "roofs", "height", "templates", "containers", "trees", "hedges"});
    District d;
    d.name = name;
    // Style has no default, as it decides which of the other fields are read; the 0 passed to
    // Choice below never comes into play.
    if (!r.Has("style")) r.Fail("missing field \"style\" (houses, offices or warehouses)");
    d.style = static_cast<BuildingStyle>(r.Choice("style", {"houses", "offices", "warehouses"}, 0));
    // Indexed by style, so it keeps the order of BuildingStyle: houses stand on grass, offices on
    // paving, warehouses on a lot, unless the district names its own ground.
    const Ground defaults[] = {Ground::Grass, Ground::Paved, Ground::Lot};
    d.ground = GroundOf(r, defaults[static_cast<int>(d.style)]);
    d.walls = r.Colors("walls");
    // Offices take a height range and no roofs or templates. The other styles take roofs and
    // templates, and keep the height that District starts with.
    if (d.style != BuildingStyle::Offices) d.roofs = r.Colors("roofs");
    if (d.style == BuildingStyle::Offices) d.height = Heights(r);
    if (d.style != BuildingStyle::Offices) d.templates = Templates(r, "templates", exists);
    if (r.Has("containers")) {
        const LayoutReader c = r.Child("containers");
        c.Keys({"template", "colors", "stacks"});
        d.containers.templatePath = Template(c, "template", exists);
        d.containers.colors = c.Colors("colors");
        // A containers section without a count gives 2 stacks, while a district without the
        // section keeps 0.
        d.containers.stacks = c.Int("stacks", 2, 0, 8);
    }
    d.trees = r.Int("trees", 0, 0, 16);
    d.hedges = r.Bool("hedges", false);
    return d;
}

void ReadRoads(const LayoutReader& root, CityLayout& out) {
    const LayoutReader r = root.Child("roads");
    r.Keys({"lines", "width", "ringWidth", "laneWidth", "walkCost"});
    out.lines = r.Numbers("lines");
    out.roadWidth = r.Number("width", 14, 4, 40);
    // The fallback is the width just read, so a layout that gives no ringWidth gets a ring as wide
    // as its other roads, not the 16 m the member starts with.
    out.ringWidth = r.Number("ringWidth", out.roadWidth, 4, 40);
    out.laneWidth = r.Number("laneWidth", 3.5f, 2, 6);
    out.roadWalkCost = r.Number("walkCost", 3, 1, 100);
    // Both directions must fit the narrower road. With roads of 14 m and a ring of 16 m the limit
    // is 7 m; with a width of 6 m it is 3 m, and even the default lane of 3.5 m is refused.
    if (out.laneWidth > std::min(out.roadWidth, out.ringWidth) / 2)
        r.Fail("\"laneWidth\": a lane of " + Shown(out.laneWidth) + " m does not fit half a road of " +
               Shown(std::min(out.roadWidth, out.ringWidth)) + " m");
    // Two lines make at least one block, and CheckLines takes front() and back() without testing
    // for an empty list.
    if (out.lines.size() < 2) r.Fail("\"lines\": expected at least two road centre lines");
}

void ReadSidewalk(const LayoutReader& root, CityLayout& out) {
    // Without the section the members keep their starting values, the same 3 m and 0.2 m used as
    // fallbacks below.
    if (!root.Has("sidewalk")) return;
    const LayoutReader r = root.Child("sidewalk");
    r.Keys({"width", "height"});
    out.sidewalkWidth = r.Number("width", 3, 1, 10);
    out.sidewalkHeight = r.Number("height", 0.2f, 0.05f, 0.4f);
}

// Lines ascend and leave room for a block with its sidewalks between each pair.
void CheckLines(const LayoutReader& root, const CityLayout& out) {
    const LayoutReader r = root.Child("roads");
    // The edge is built one side at a time, turned into place round the centre.
    if (std::abs(out.lines.front() + out.lines.back()) > 0.01f)
        r.Fail("\"lines\": the first and last lines (" + Shown(out.lines.front()) + " and " + Shown(out.lines.back()) +
               ") must lie either side of 0 at the same distance");
    const auto last = out.lines.size() - 1;
    for (std::size_t i = 0; i + 1 < out.lines.size(); ++i) {
        // Half of the road on each side of the block, where the first and last lines carry the
        // ring. For lines -100, 0, 100 with a 14 m road and a 16 m ring, the first pair gives (16
        // + 14) / 2 = 15, leaving a block of 85 m. With only two lines both sides are ring.
        const float half = ((i == 0 ? out.ringWidth : out.roadWidth) + (i + 1 == last ? out.ringWidth : out.roadWidth)) / 2;
        const float block = out.lines[i + 1] - out.lines[i] - half;
        // This also enforces the ascending order: equal or descending lines make the block
        // negative, which is below any minimum. A 3 m sidewalk asks for 2 * 3 + 4 = 10 m.
        if (block < 2 * out.sidewalkWidth + kMinLot)
            r.Fail("\"lines\": items " + std::to_string(i) + " and " + std::to_string(i + 1) + " (" + Shown(out.lines[i]) +
                   " and " + Shown(out.lines[i + 1]) + ") leave a block of " + Shown(block) + " m, less than its sidewalks and " +
                   Shown(kMinLot) + " m of lot");
    }
}

void ReadDistricts(const LayoutReader& root, CityLayout& out, const CityLayout::FileCheck& exists) {
    const LayoutReader r = root.Child("districts");
    if (!r.json().is_object() || r.json().empty()) r.Fail("expected an object of districts by name");
    // nlohmann::json keeps object keys sorted, so districts end up in name order, whatever order
    // the file has. A district's position here is the index that blockDistricts stores.
    for (const auto& [name, value] : r.json().items())
        out.districts.push_back(ReadDistrict(r.Child(name), name, exists));
}

void ReadBlocks(const LayoutReader& root, CityLayout& out) {
    const LayoutReader r = root.Child("blocks");
    r.Keys({"legend", "rows"});
    const LayoutReader legend = r.Child("legend");
    if (!legend.json().is_object() || legend.json().empty()) legend.Fail("expected an object of one-letter keys and district names");
    std::vector<std::pair<char, int>> letters;
    std::string districtNames;
    for (const District& d : out.districts) districtNames += (districtNames.empty() ? "" : ", ") + d.name;
    for (const auto& [key, value] : legend.json().items()) {
        // The size counts bytes, so a letter outside ASCII is refused: in UTF-8 it takes more than
        // one.
        if (key.size() != 1) legend.Fail("\"" + key + "\": a legend key is one letter");
        const std::string name = legend.Text(key);
        auto it = std::find_if(out.districts.begin(), out.districts.end(), [&](const District& d) { return d.name == name; });
        if (it == out.districts.end())
            legend.Fail("\"" + key + "\": \"" + name + "\" is not a district (districts: " + districtNames + ")");
        // Keeps the index into districts; several letters may stand for the same district.
        letters.emplace_back(key[0], static_cast<int>(it - out.districts.begin()));
    }
    std::string known;
    for (auto [letter, district] : letters) known += (known.empty() ? "" : ", ") + std::string(1, letter);

    // The same lines run both ways, so the map is square: n + 1 lines give n rows of n blocks.
    const int n = out.blockColumns();
    const std::vector<std::string> rows = r.Texts("rows");
    if (static_cast<int>(rows.size()) != n)
        r.Fail("\"rows\": expected " + std::to_string(n) + " rows, one per block row between the road lines, got " +
               std::to_string(rows.size()));
    out.blockDistricts.assign(static_cast<std::size_t>(n), std::vector<int>(static_cast<std::size_t>(n), 0));
    for (int listed = 0; listed < n; ++listed) {
        // Rows are written as the map reads: north first.
        const int row = n - 1 - listed;
        // The centre of the row, worked out for the messages. With three rows, the first one
        // listed is row 2, between lines[2] and lines[3].
        const float z = (out.lines[static_cast<std::size_t>(row)] + out.lines[static_cast<std::size_t>(row) + 1]) / 2;
        const std::string where = "\"rows\": row " + std::to_string(listed) + " (z = " + Shown(z) + ")";
        const std::string& text = rows[static_cast<std::size_t>(listed)];
        if (static_cast<int>(text.size()) != n)
            r.Fail(where + ": expected " + std::to_string(n) + " letters, one per block, got " + std::to_string(text.size()));
        for (int column = 0; column < n; ++column) {
            const char letter = text[static_cast<std::size_t>(column)];
            auto it = std::find_if(letters.begin(), letters.end(), [&](auto& l) { return l.first == letter; });
            if (it == letters.end()) {
                const float x = (out.lines[static_cast<std::size_t>(column)] + out.lines[static_cast<std::size_t>(column) + 1]) / 2;
                r.Fail(where + ": block " + std::to_string(column) + " (x = " + Shown(x) + "): '" + std::string(1, letter) +
                       "' is not in the legend (" + known + ")");
            }
            // Column comes first, though the text is read row by row; DistrictOf indexes in the
            // same order.
            out.blockDistricts[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = it->second;
        }
    }
}

// The block whose centre is within a metre of `at`, or -1.
int BlockIndex(const std::vector<float>& lines, float at) {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (std::abs((lines[i] + lines[i + 1]) / 2 - at) < 1) return static_cast<int>(i);
    return -1;
}

void ReadLandmarks(const LayoutReader& root, CityLayout& out) {
    if (!root.Has("landmarks")) return;
    for (const LayoutReader& item : root.Items("landmarks")) {
        item.Keys({"name", "block", "ground"});
        Landmark l;
        l.name = item.Text("name");
        // The pair is a position in metres, [x, z], not column and row numbers; its y holds z.
        const vec2 block = item.Pair("block");
        l.column = BlockIndex(out.lines, block.x);
        l.row = BlockIndex(out.lines, block.y);
        if (l.column < 0 || l.row < 0)
            item.Fail("\"block\": [" + Shown(block.x) + ", " + Shown(block.y) + "] is not the centre of a block");
        l.ground = GroundOf(item, Ground::Paved);
        // One landmark per block, so the first match in LandmarkOn is the only one. The new entry
        // is added after the loop and is not compared with itself.
        for (const Landmark& other : out.landmarks)
            if (other.column == l.column && other.row == l.row)
                item.Fail("\"block\": " + other.name + " stands on that block already");
        out.landmarks.push_back(l);
    }
}

float OnLine(const LayoutReader& r, std::string_view key, const std::vector<float>& lines) {
    const float v = r.Number(key);
    // Returns the layout's own line, not the number typed, so a loop's sides equal entries of
    // lines exactly and can be compared without a tolerance.
    for (float line : lines)
        if (std::abs(line - v) < 0.01f) return line;
    std::string list;
    for (float line : lines) list += (list.empty() ? "" : ", ") + Shown(line);
    r.Fail(Quote(key) + ": " + Shown(v) + " is not a road centre line (lines: " + list + ")");
}

void ReadTraffic(const LayoutReader& root, CityLayout& out) {
    const LayoutReader r = root.Child("traffic");
    r.Keys({"nodeSpacing", "layer", "cornerLayer", "loops"});
    out.nodeSpacing = r.Number("nodeSpacing", 20, 5, 100);
    out.nodeLayer = r.Int("layer", 0, 0, 31);
    // Falls back to the layer just read, so corner nodes share the other nodes' layer unless the
    // layout separates them.
    out.cornerLayer = r.Int("cornerLayer", out.nodeLayer, 0, 31);
    for (const LayoutReader& item : r.Items("loops")) {
        item.Keys({"west", "east", "south", "north"});
        TrafficLoop loop{OnLine(item, "west", out.lines), OnLine(item, "east", out.lines), OnLine(item, "south", out.lines),
                         OnLine(item, "north", out.lines)};
        // Both sides are road lines by now, so passing this test means the loop encloses at least
        // one block each way.
        if (!(loop.west < loop.east && loop.south < loop.north))
            item.Fail("a loop needs west < east and south < north, got west " + Shown(loop.west) + ", east " + Shown(loop.east) +
                      ", south " + Shown(loop.south) + ", north " + Shown(loop.north));
        out.loops.push_back(loop);
    }
    if (out.loops.empty()) r.Fail("\"loops\": expected at least one loop");
}

void ReadFurniture(const LayoutReader& root, CityLayout& out, const CityLayout::FileCheck& exists) {
    const LayoutReader lamps = root.Child("lamps");
    lamps.Keys({"template", "spacing"});
    out.lampTemplate = Template(lamps, "template", exists);
    out.lampSpacing = lamps.Number("spacing", 30, 5, 200);
    const LayoutReader trees = root.Child("trees");
    trees.Keys({"template"});
    out.treeTemplate = Template(trees, "template", exists);
}

void ReadParkedCars(const LayoutReader& root, CityLayout& out, const CityLayout::FileCheck& exists) {
    // Without the section there are no templates, no spots and a count of 0.
    if (!root.Has("parkedCars")) return;
    const LayoutReader r = root.Child("parkedCars");
    r.Keys({"templates", "count", "spots"});
    out.parkedTemplates = Templates(r, "templates", exists);
    out.parkedCount = r.Int("count", 0, 0, 200);
    if (!r.Has("spots")) return;
    for (const LayoutReader& item : r.Items("spots")) {
        item.Keys({"at", "heading", "template"});
        ParkedSpot spot;
        spot.at = item.Pair("at");
        spot.heading = item.Number("heading", 0, -360, 360);
        // Templates refuses an empty list, so front() exists here. A spot's own template need not
        // be among the shared ones.
        spot.templatePath = item.Has("template") ? Template(item, "template", exists) : out.parkedTemplates.front();
        out.parkedSpots.push_back(spot);
    }
}

void ReadEdge(const LayoutReader& root, CityLayout& out) {
    // Leaving the section out keeps the defaults of EdgeSettings, sea and pier included. A section
    // that is present but names no pier gives none.
    if (!root.Has("edge")) return;
    const LayoutReader r = root.Child("edge");
    r.Keys({"sea", "seaLevel", "verge", "barrierHeight", "wallHeight", "pier"});
    EdgeSettings& e = out.edge;
    // The first four words follow the order of Side; "none" is index 4, which has no Side.
    const int sea = r.Choice("sea", {"east", "north", "west", "south", "none"}, 0);
    e.hasSea = sea != 4;
    // Without a sea this holds East only as a filler, so hasSea has to be tested before sea is
    // used.
    e.sea = static_cast<Side>(sea == 4 ? 0 : sea);
    e.seaLevel = r.Number("seaLevel", -1.5f, -20, -0.5f);
    e.verge = r.Number("verge", 2, 1, 10);
    e.barrierHeight = r.Number("barrierHeight", 1.1f, 0.5f, 3);
    e.wallHeight = r.Number("wallHeight", 10, 2, 40);
    // A pier given together with "none" is dropped and its fields are not read.
    e.hasPier = e.hasSea && r.Has("pier");
    if (!e.hasPier) return;
    const LayoutReader p = r.Child("pier");
    p.Keys({"at", "width", "end", "deck"});
    e.pierAt = p.Number("at", 0);
    e.pierWidth = p.Number("width", 12, 3, 40);
    e.pierEnd = p.Number("end");
    e.pierDeck = p.Number("deck", 0.2f, 0, 2);
    // Distance from the centre to the quay's outer edge. Lines ending at 200, a 16 m ring and a 2
    // m verge give 200 + 8 + 2 = 210, so the pier must reach 215.
    const float edge = out.lines.back() + out.ringWidth / 2 + e.verge;
    if (e.pierEnd < edge + 5) p.Fail("\"end\": " + Shown(e.pierEnd) + " does not reach 5 m past the quay at " + Shown(edge));
    // The absolute value covers both ends of the quay with one test. If the last line is at 200, a
    // 12 m pier fits at 190, reaching 196, but not at 195, reaching 201.
    if (std::abs(e.pierAt) + e.pierWidth / 2 > out.lines.back()) p.Fail("\"at\": the pier does not fit along the quay");
}

}  // namespace

CityLayout CityLayout::Parse(const Json& document, const std::string& file, const FileCheck& exists) {
    const LayoutReader root(document, file, "");
    root.Keys({"name", "seed", "roads", "sidewalk", "districts", "blocks", "landmarks", "traffic", "lamps", "trees",
               "parkedCars", "edge"});
    CityLayout out;
    out.file = file;
    out.name = root.Text("name", "City");
    out.seed = static_cast<std::uint64_t>(root.Int("seed", 1, 0, 2147483647));
    ReadRoads(root, out);
    ReadSidewalk(root, out);
    // Needs the road and sidewalk widths, so it follows both readers, and it precedes everything
    // that turns lines into blocks.
    CheckLines(root, out);
    ReadDistricts(root, out, exists);
    // The legend is resolved against the districts, so they have to be read first.
    ReadBlocks(root, out);
    ReadLandmarks(root, out);
    ReadTraffic(root, out);
    ReadFurniture(root, out, exists);
    ReadParkedCars(root, out, exists);
    ReadEdge(root, out);
    return out;
}

// Neither index is checked: both must lie from 0 to blockColumns() - 1. The reference points into
// this layout's districts and lasts as long as they do.
const District& CityLayout::DistrictOf(int column, int row) const {
    return districts[static_cast<std::size_t>(blockDistricts[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)])];
}

// The pointer leads into landmarks, so changing that list or destroying the layout ends its use.
const Landmark* CityLayout::LandmarkOn(int column, int row) const {
    for (const Landmark& l : landmarks)
        if (l.column == column && l.row == row) return &l;
    return nullptr;
}

}  // namespace sr
