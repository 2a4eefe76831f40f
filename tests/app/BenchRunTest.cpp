#include "Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <unistd.h>

namespace sr::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The headless benchmarks' short runs: each finishes and ends with its
// figures as one JSON line, its workload all there. How fast is for the
// release build on a quiet core to say, never for a test.
class BenchRunTest : public ::testing::Test {
protected:
    BenchRunTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("sirenrow-bench-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        // The city's navmesh, baked once for every test of the city.
        fs::create_directories(SIRENROW_CITY_NAVMESH_CACHE);
        fs::create_directory_symlink(SIRENROW_CITY_NAVMESH_CACHE, dir / "data" / "navmesh");
    }
    ~BenchRunTest() override { fs::remove_all(dir); }

    Json RunBench(const std::string& name) {
        Process p(SIRENROW_BINARY,
                  {"--headless", "--bench", name, "--frames", "30", "--seed", "1", "--data-dir", (dir / "data").string()},
                  {{"SDL_AUDIODRIVER", "dummy"}, {"SIRENROW_ASSETS", SIRENROW_ASSETS}}, dir);
        EXPECT_EQ(p.Wait(), 0) << p.Stderr();
        std::string out = p.Stdout();
        while (!out.empty() && out.back() == '\n') out.pop_back();
        const std::size_t lineStart = out.rfind('\n');
        return Json::parse(out.substr(lineStart == std::string::npos ? 0 : lineStart + 1));
    }

    static void ExpectFigures(const Json& line, const std::string& bench) {
        EXPECT_EQ(line["bench"], bench);
        EXPECT_EQ(line["frames"], 30);
        for (const char* key : {"median_ms", "p90_ms", "max_ms", "mean_ms", "load_ms", "peak_rss_mib"})
            EXPECT_GT(line[key].get<double>(), 0) << key;
        for (const char* share : {"physics", "crowd", "ai", "traffic", "queries", "scripts"})
            EXPECT_TRUE(line["split_ms"].contains(share)) << share;
    }

    fs::path dir;
};

TEST_F(BenchRunTest, TheSyntheticCityRunsItsWholeWorkload) {
    const Json line = RunBench("city");
    ExpectFigures(line, "city");
    EXPECT_EQ(line["scale"], 1);
    EXPECT_EQ(line["live"]["pedestrians"], 20);
    EXPECT_EQ(line["live"]["cars"], 20);
    EXPECT_EQ(line["live"]["fighters"], 10);
    EXPECT_GT(line["live"]["chasing"].get<int>(), 0);
    EXPECT_GT(line["live"]["query_hits"].get<double>(), 0);
}

TEST_F(BenchRunTest, TheShippedCityRunsWithAWaveAndFullTraffic) {
    const Json line = RunBench("gameplay");
    ExpectFigures(line, "gameplay");
    EXPECT_GE(line["live"]["fighters"].get<int>(), 10) << "the wave, none of it gone";
    EXPECT_GT(line["live"]["cars"].get<int>(), 0);
    EXPECT_GT(line["live"]["frames_driving"].get<int>(), 0);
}

TEST_F(BenchRunTest, TheTrafficAndFighterBenchmarksEndWithTheirFiguresToo) {
    const Json traffic = RunBench("traffic");
    EXPECT_EQ(traffic["bench"], "traffic");
    EXPECT_EQ(traffic["frames"], 30);
    EXPECT_GT(traffic["physics_ms"].get<double>(), 0);
    EXPECT_EQ(traffic["live"]["cars"], 20);
    const Json fighters = RunBench("fighters");
    EXPECT_EQ(fighters["bench"], "fighters");
    EXPECT_GT(fighters["ai_ms"].get<double>(), 0);
    EXPECT_EQ(fighters["live"]["fighters"], 40);
}

// A first start: the start-up scene, the menu and the city opened from a
// navmesh cache with nothing in it, which the bake shipped beside the
// program stands in for.
TEST_F(BenchRunTest, TheStartGoesThroughTheMenuIntoTheCityOnTheShippedNavmesh) {
    const Json line = RunBench("startup");
    EXPECT_EQ(line["bench"], "startup");
    EXPECT_EQ(line["window"], false);
    EXPECT_EQ(line["navmesh"], "shipped");
    EXPECT_GT(line["frames"].get<int>(), 30) << "the city's frames and those on the way there";
    for (const char* key : {"first_frame_ms", "menu_ms", "gameplay_ms", "worst_frame_ms", "peak_rss_mib"})
        EXPECT_GT(line[key].get<double>(), 0) << key;
    EXPECT_GT(line["menu_ms"].get<double>(), line["first_frame_ms"].get<double>());
    EXPECT_FALSE(fs::exists(dir / "data" / "startup-bench-navmesh")) << "the bench's empty cache is cleared after it";
}

}  // namespace
}  // namespace sr::test
