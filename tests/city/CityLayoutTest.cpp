/*
 * Turns the shipping layout JSON into a CityBuilder and checks both the parsed grid and the
 * objects generated from it. The error tests start from the same good layout, change it in memory
 * and look for telling pieces in the DataError text. ShippingLayout reads the file afresh on each
 * call, so one test's edits cannot reach another. The last test goes in through a scene's
 * generator entry instead, where the message must also name the scene and the object.
 */
#include "city/CityBuilder.h"
#include "city/CityLayout.h"
#include "city/CityTypes.h"
#include "platform/core/DataError.h"
#include "platform/core/JsonFile.h"
#include "platform/core/ObjectBuilder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sr::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Serves both as the path under the assets directory and as the name that the error messages must
// begin with.
const std::string kLayout = "city/siren_row.json";

Json ShippingLayout() { return ReadJsonFile(fs::path(SIRENROW_ASSETS) / kLayout, kLayout); }

bool HasFile(std::string_view path) { return fs::is_regular_file(fs::path(SIRENROW_ASSETS) / path); }

CityBuilder BuilderOf(const Json& layout) { return CityBuilder(CityLayout::Parse(layout, kLayout, HasFile)); }

// Builds the shipping layout with one change; the message of the error it
// gives, or "" when it builds.
std::string ErrorOf(const std::function<void(Json&)>& change) {
    // Parsing and building both happen inside the try, so a DataError from either is returned.
    // Another kind of exception is not caught and fails the test instead of passing for a message.
    Json layout = ShippingLayout();
    change(layout);
    try {
        BuilderOf(layout).Build(CityBuilder::Part::City);
    } catch (const DataError& e) {
        return e.what();
    }
    return "";
}

TEST(CityLayout, TheShippingLayoutHasTheCityOfThePlan) {
    const CityBuilder builder = BuilderOf(ShippingLayout());
    const CityLayout& layout = builder.layout();
    ASSERT_EQ(layout.lines.size(), 11u);
    EXPECT_EQ(layout.lines.front(), -300);
    EXPECT_EQ(layout.lines.back(), 300);
    EXPECT_EQ(builder.grid().width(0), 16) << "the ring road";
    EXPECT_EQ(builder.grid().width(5), 14);
    // The road lines lie 60 apart, so column 4 spans x = -60 to 0 and row 5 spans z = 0 to 60.
    // Half a 14-wide road comes off each side: 60 - 7 - 7 = 46.
    const RoadGrid::Rect block = builder.grid().Block(4, 5);  // x = -30, z = 30
    EXPECT_EQ(block.centre(), vec2(-30, 30));
    EXPECT_EQ(block.size(), vec2(46, 46));
    // Districts by column: residential west, downtown centre, harbour east.
    const std::pair<int, const char*> columns[] = {{0, "residential"}, {2, "residential"}, {3, "downtown"},
                                                   {6, "downtown"},    {7, "harbour"},     {9, "harbour"}};
    for (auto [column, district] : columns)
        for (int row = 0; row < 10; ++row) EXPECT_EQ(layout.DistrictOf(column, row).name, district) << column << ", " << row;
    // The numbers are grid column and row, counted from the west and from the south: 4, 5 is the
    // block centred on (-30, 30). A name may stand on more than one block, as Park does.
    const std::tuple<const char*, int, int> landmarks[] = {
        {"Police Station", 4, 5}, {"Gun Shop", 4, 4}, {"Bank", 5, 4}, {"Plaza", 5, 5}, {"Hospital", 2, 5},
        {"Park", 1, 4}, {"Park", 1, 3}, {"Safe House", 0, 6}, {"Warehouse", 8, 4}, {"Garage", 7, 3}, {"Container Yard", 8, 5}};
    for (auto [name, column, row] : landmarks) {
        const Landmark* l = layout.LandmarkOn(column, row);
        ASSERT_NE(l, nullptr) << name;
        EXPECT_EQ(l->name, name);
    }
    EXPECT_TRUE(layout.edge.hasSea);
    EXPECT_EQ(layout.edge.sea, Side::East);
    EXPECT_EQ(layout.edge.pierEnd, 390);
}

TEST(CityLayout, TheRadarDrawsEveryRoadLineAcrossTheCity) {
    const CityBuilder builder = BuilderOf(ShippingLayout());
    const Json city = builder.Build(CityBuilder::Part::City);
    // Points into city, which therefore has to stay alive and unchanged while map is used.
    const Json* map = nullptr;
    for (const Json& object : city)
        if (object.value("name", "") == "Radar Roads") map = &object;
    ASSERT_NE(map, nullptr);
    const Json& roads = (*map)["components"][0]["roads"];
    ASSERT_EQ(roads.size(), 22u) << "eleven lines each way";
    const RoadGrid::Rect bounds = builder.grid().Bounds();
    // The first line is the west ring road, north to south across the whole city.
    EXPECT_EQ(roads[0]["from"], Json::array({-300, bounds.min.y}));
    EXPECT_EQ(roads[0]["to"], Json::array({-300, bounds.max.y}));
    EXPECT_EQ(roads[0]["width"], 16);
    // Line 5 east-west is the z = 0 road through downtown.
    EXPECT_EQ(roads[11]["from"], Json::array({bounds.min.x, 0}));
    EXPECT_EQ(roads[11]["width"], 14);
}

TEST(CityLayout, TheSameLayoutBuildsTheSameObjectsAndEachBlockDrawsOnItsOwn) {
    const Json layout = ShippingLayout();
    // Every build gets its own builder, so nothing carries over from the first to the second.
    // Comparing the dumped text checks the order of the objects as well as their contents.
    for (CityBuilder::Part part : {CityBuilder::Part::City, CityBuilder::Part::TrafficNodes, CityBuilder::Part::ParkedCars})
        EXPECT_EQ(BuilderOf(layout).Build(part).dump(), BuilderOf(layout).Build(part).dump()) << static_cast<int>(part);

    // Another seed gives another city; a block changed to another district
    // changes that block only.
    Json reseeded = layout;
    reseeded["seed"] = 99;
    EXPECT_NE(BuilderOf(reseeded).Build(CityBuilder::Part::City).dump(), BuilderOf(layout).Build(CityBuilder::Part::City).dump());
    Json edited = layout;
    // This copies the row out of the JSON, so the edited string has to be written back. Text rows
    // run from north to south: row 0 is z = 270, which is row 9 of the grid.
    std::string row = edited["blocks"]["rows"][0];
    row[3] = 'R';  // x = -90, z = 270: downtown to residential
    edited["blocks"]["rows"][0] = row;
    const Json before = BuilderOf(layout).Build(CityBuilder::Part::City);
    const Json after = BuilderOf(edited).Build(CityBuilder::Part::City);
    // Gives a copy of the group's children, or a null Json when there is no such group. Null has
    // size 0, so a missing group leaves changed at 0 and the final check fails.
    auto buildings = [](const Json& city) {
        for (const Json& group : city)
            if (group["name"] == "Buildings") return group["children"];
        return Json();
    };
    const Json b0 = buildings(before), b1 = buildings(after);
    ASSERT_EQ(b0.size(), b1.size());
    int changed = 0;
    // Blocks are compared by position. If they all drew from one shared random sequence, the edit
    // could shift the draws of the blocks after it, and changed would rise above 1.
    for (std::size_t i = 0; i < b0.size(); ++i) {
        if (b0[i] == b1[i]) continue;
        ++changed;
        EXPECT_EQ(b1[i]["name"], "Block -90 270");
    }
    EXPECT_EQ(changed, 1);
}

struct BrokenLayout {
    const char* what;
    std::function<void(Json&)> change;
    std::vector<const char*> mentions;
    // GoogleTest calls this to print the parameter; without it, a failure would show the raw bytes
    // of the struct.
    friend void PrintTo(const BrokenLayout& c, std::ostream* os) { *os << c.what; }
};

class CityLayoutErrors : public ::testing::TestWithParam<BrokenLayout> {};

TEST_P(CityLayoutErrors, NameTheFileAndTheEntry) {
    const BrokenLayout& c = GetParam();
    const std::string message = ErrorOf(c.change);
    // An empty message means that the broken layout built, so there is no text to search and the
    // test stops here.
    ASSERT_FALSE(message.empty()) << c.what << ": it built";
    EXPECT_EQ(message.rfind(kLayout + ": ", 0), 0u) << message;
    for (const char* m : c.mentions) EXPECT_NE(message.find(m), std::string::npos) << c.what << ": " << message;
}

// The cases edit the shipping layout, and several values are near misses. A loop's east at 50
// falls between the road lines at 0 and 60. The landmark at [-30, 0] has a block's x but a road's
// z. [-30, 30] is a block centre, so it is wrong for a parked car, and for a second landmark it is
// already taken.
INSTANTIATE_TEST_SUITE_P(
    Table, CityLayoutErrors,
    ::testing::Values(
        BrokenLayout{"unknown field", [](Json& l) { l["citySize"] = 700; }, {"\"citySize\"", "fields:"}},
        BrokenLayout{"a road line off centre", [](Json& l) { l["roads"]["lines"].back() = 310; }, {"roads", "\"lines\"", "300", "310"}},
        BrokenLayout{"lines too close", [](Json& l) { l["roads"]["lines"][1] = -280; }, {"roads", "\"lines\"", "items 0 and 1", "-280"}},
        BrokenLayout{"a road too narrow", [](Json& l) { l["roads"]["width"] = 2; }, {"roads", "\"width\"", "[4, 40]", "got 2"}},
        BrokenLayout{"lanes wider than the road",
                     [](Json& l) {
                         // A width of 10 is within the allowed [4, 40], so the road itself passes
                         // and the lanes are what fails: two lanes of 6 need 12.
                         l["roads"]["width"] = 10;
                         l["roads"]["laneWidth"] = 6;
                     },
                     {"roads", "\"laneWidth\"", "does not fit"}},
        BrokenLayout{"a style that is none", [](Json& l) { l["districts"]["harbour"]["style"] = "docks"; },
                     {"districts: harbour", "\"style\"", "\"docks\"", "houses, offices, warehouses"}},
        BrokenLayout{"a colour that is none", [](Json& l) { l["districts"]["downtown"]["walls"][1] = "#GG0000"; },
                     {"districts: downtown", "\"walls\"", "item 1", "#GG0000"}},
        BrokenLayout{"a missing template", [](Json& l) { l["districts"]["residential"]["templates"][0] = "templates/city/igloo.json"; },
                     {"districts: residential", "\"templates\"", "templates/city/igloo.json"}},
        BrokenLayout{"a letter not in the legend",
                     [](Json& l) {
                         // The error gives positions as well as indices: row 2 is 270 - 2 * 60 =
                         // 150 in z, and letter 4 is -270 + 4 * 60 = -30 in x.
                         std::string row = l["blocks"]["rows"][2];
                         row[4] = 'Q';
                         l["blocks"]["rows"][2] = row;
                     },
                     {"blocks", "row 2 (z = 150)", "block 4 (x = -30)", "'Q'", "D, H, R"}},
        BrokenLayout{"a row too short", [](Json& l) { l["blocks"]["rows"][5] = "RRRDDDDHH"; }, {"blocks", "row 5", "10 letters"}},
        BrokenLayout{"a row missing", [](Json& l) { l["blocks"]["rows"].erase(0); }, {"blocks", "\"rows\"", "10 rows"}},
        BrokenLayout{"a legend naming no district", [](Json& l) { l["blocks"]["legend"]["H"] = "harbor"; },
                     {"blocks: legend", "\"harbor\"", "districts: downtown, harbour, residential"}},
        BrokenLayout{"a landmark off the blocks", [](Json& l) { l["landmarks"][0]["block"] = Json::array({-30, 0}); },
                     {"landmarks item 0", "\"block\"", "[-30, 0]"}},
        BrokenLayout{"two landmarks on one block", [](Json& l) { l["landmarks"][1]["block"] = Json::array({-30, 30}); },
                     {"landmarks item 1", "Police Station"}},
        BrokenLayout{"a loop off the roads", [](Json& l) { l["traffic"]["loops"][3]["east"] = 50; },
                     {"traffic: loops item 3", "\"east\"", "50", "not a road centre line"}},
        BrokenLayout{"a loop turned inside out", [](Json& l) { l["traffic"]["loops"][1]["west"] = -180; },
                     {"traffic: loops item 1", "west < east"}},
        BrokenLayout{"a road no loop drives", [](Json& l) { l["traffic"]["loops"].erase(2); },
                     {"traffic: loops", "x = -180", "z = -300 and -240", "no car"}},
        BrokenLayout{"a parked car on a block", [](Json& l) { l["parkedCars"]["spots"][0]["at"] = Json::array({-30, 30}); },
                     {"parkedCars: spots item 0", "[-30, 30]", "not on a road"}},
        BrokenLayout{"a pier that ends at the quay", [](Json& l) { l["edge"]["pier"]["end"] = 311; },
                     {"edge: pier", "\"end\"", "311"}},
        BrokenLayout{"a sea on no side", [](Json& l) { l["edge"]["sea"] = "up"; }, {"edge", "\"sea\"", "\"up\""}}));

// A scene's City entry with bad settings fails the load with the scene
// file, the object and the generator named, before any object is made.
TEST(CityGenerator, BadSettingsFailTheSceneLoad) {
    TestWorld w(SIRENROW_ASSETS);
    RegisterCityTypes(w.types);
    // The last case uses a field that is valid in the layout file but not in the scene's entry,
    // where it must be refused and not silently ignored.
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {R"({"type": "City"})", {"missing field \"layout\""}},
        {R"({"type": "City", "layout": "city/nowhere.json"})", {"city/nowhere.json"}},
        {R"({"type": "City", "layout": "city/siren_row.json", "part": "trees"})", {"\"part\"", "\"trees\"", "trafficNodes"}},
        {R"({"type": "City", "layout": "city/siren_row.json", "seed": 4})", {"unknown field \"seed\""}},
    };
    for (const auto& [settings, mentions] : cases) {
        SCOPED_TRACE(settings);
        std::string message;
        try {
            // The settings are spliced into a scene with a single object, Town, which gives the
            // path /Town expected below. Parsing shares the try with building, so a DataError from
            // either is caught.
            auto doc = Template::ParseText(std::string(R"({"objects":[{"name":"Town","generator":)") + settings + "}]}",
                                           "bad.json", "scenes/bad.json");
            ObjectBuilder(w.world(), w.scenes().templates()).BuildAll(*doc);
        } catch (const DataError& e) {
            message = e.what();
        }
        // A failure here ends the whole test, so the settings after one that wrongly loads are not
        // tried.
        ASSERT_FALSE(message.empty());
        for (const char* m : std::vector<const char*>{"scenes/bad.json", "\"/Town\"", "City"})
            EXPECT_NE(message.find(m), std::string::npos) << message;
        for (const char* m : mentions) EXPECT_NE(message.find(m), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace sr::test
