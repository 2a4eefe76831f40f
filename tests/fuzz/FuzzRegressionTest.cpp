#include "FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

// Every input a fuzzer once broke a reader with is kept under
// fixtures/fuzz/<target>/ and replayed here, in the sanitizer build, so a
// fault once mended stays mended.
class FuzzRegressionTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FuzzRegressionTest, EveryKeptInputIsReadWithoutAFault) {
    const fs::path dir = fs::path(SIRENROW_FIXTURES) / "fuzz" / GetParam();
    const fuzz::Target target = fuzz::FindTarget(GetParam());
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        target(bytes);
        ++replayed;
    }
    RecordProperty("inputs", replayed);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressionTest,
                         ::testing::Values("scene_loader", "template_library", "store_value", "navmesh_cache",
                                           "bundle_archive"));

}  // namespace
}  // namespace sr::test
