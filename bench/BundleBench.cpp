// What opening a content bundle costs: a 5 MB archive of twenty entries
// (hard to compress, as textures and meshes would be) read from memory and
// from disk, each entry unpacked and checked against its SHA-256, as a
// download is before it goes into the cache. Run the release build:
//   build/release/bench/bundle_bench
#include "platform/content/BundleArchive.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

using namespace sr;
namespace fs = std::filesystem;

constexpr int kEntries = 20;
constexpr std::size_t kEntryBytes = 5 * 1024 * 1024 / kEntries;

struct Bundle {
    Bundle() {
        folder = fs::temp_directory_path() / ("sirenrow-bundle-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder / "src" / "templates");
        std::mt19937 random(7);
        BundleManifest manifest;
        manifest.name = "bench";
        for (int i = 0; i < kEntries; ++i) {
            std::string name = "templates/part_" + std::to_string(i) + ".json";
            std::string bytes(kEntryBytes, '\0');
            for (char& c : bytes) c = static_cast<char>('a' + random() % 26);
            std::ofstream(folder / "src" / name, std::ios::binary) << bytes;
            manifest.templates.push_back(name);
        }
        archive = folder / "bench.zip";
        BundleArchive::Pack(manifest, folder / "src", archive);
        std::ifstream in(archive, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        bytes = s.str();
    }
    ~Bundle() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    fs::path folder;
    fs::path archive;
    std::string bytes;
};

Bundle& Shared() {
    static Bundle bundle;
    return bundle;
}

void BM_ReadAndVerifyFromMemory(benchmark::State& state) {
    const std::string& bytes = Shared().bytes;
    for (auto _ : state) {
        BundleArchive archive =
            BundleArchive::Read({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, "bench");
        benchmark::DoNotOptimize(archive.manifest().entries.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kEntries * kEntryBytes);
    state.counters["archiveBytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadAndVerifyFromMemory)->Unit(benchmark::kMillisecond);

void BM_ReadAndVerifyFromDisk(benchmark::State& state) {
    const fs::path& file = Shared().archive;
    for (auto _ : state) {
        BundleArchive archive = BundleArchive::ReadFile(file, "bench");
        benchmark::DoNotOptimize(archive.manifest().entries.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kEntries * kEntryBytes);
}
BENCHMARK(BM_ReadAndVerifyFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
