// Writes starting inputs for the targets whose input is binary:
//   fuzz_seeds navmesh_cache DIR   small baked navmeshes, as file bodies and whole files
//   fuzz_seeds store_value DIR     store files and rows of each kind
//   fuzz_seeds bundle_archive DIR  packed bundles, whole and cut short
// (The text targets start from the game's own scene and template files.)

#include "platform/content/BundleArchive.h"
#include "platform/geometry/Primitives.h"
#include "platform/nav/NavInputGeometry.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"

#include <glm/gtc/matrix_transform.hpp>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using sr::vec3;

// The mode byte goes in front of the payload because the navmesh and store targets choose by its
// parity: 0 makes them treat the rest as a whole file, 1 as a body or a single row.
void Write(const fs::path& file, unsigned char mode, const std::vector<unsigned char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.put(static_cast<char>(mode));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reads to the end of the stream; a file that cannot be opened gives an empty vector rather than
// an error.
std::vector<unsigned char> Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each variant is baked, saved through the real cache and read back, so the seeds have exactly the
// layout the cache writes.
int NavMeshSeeds(const fs::path& dir) {
    const fs::path scratch = dir / "scratch";
    fs::create_directories(scratch);
    int made = 0;
    for (int variant = 0; variant < 3; ++variant) {
        sr::NavInputGeometry g;
        // The floor's x dimension is 8, 12 and 16 for variants 0, 1 and 2, so each bake starts
        // from different geometry.
        g.AddMesh(sr::Primitives::Box(vec3(8 + 4 * variant, 1, 8)), glm::translate(glm::mat4(1), vec3(0, -0.5f, 0)));
        if (variant > 0) g.AddMesh(sr::Primitives::Box(vec3(0.4f, 3, 5)), glm::translate(glm::mat4(1), vec3(0, 1.5f, 1)));
        sr::NavMeshSettings settings;
        if (variant == 2) settings.tileSize = 0;
        auto tiles = sr::NavMeshBuilder::Bake(g, settings);
        // A variant that does not bake, or below does not save, is skipped and left out of the
        // count, so the total can be less than six.
        if (!tiles) continue;
        const sr::NavMeshCache cache(scratch);
        const sr::NavMeshCache::Key key = sr::NavMeshCache::KeyOf(g, settings);
        if (!cache.Save(key, *tiles)) continue;
        std::vector<unsigned char> file = Read(cache.PathOf(key));
        // Header: magic, version, key, checksum.
        constexpr std::size_t kHeader = 8 + 4 + 32 + 32;
        Write(dir / ("whole-" + std::to_string(variant)), 0, file);
        // The header is 8 + 4 + 32 + 32 = 76 bytes, so the body starts at byte 76. Under mode 1 it
        // goes straight to ReadTiles, with no checksum to match. If the cache's header changes,
        // this sum must change with it.
        Write(dir / ("body-" + std::to_string(variant)), 1,
              std::vector<unsigned char>(file.begin() + kHeader, file.end()));
        made += 2;
    }
    // Only the seeds may stay in the folder; the cache's own files would otherwise lie among them.
    fs::remove_all(scratch);
    return made;
}

int StoreSeeds(const fs::path& dir) {
    const fs::path file = dir / "prefs.sqlite";
    {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // The value column has no declared type, so SQLite keeps each value in the class it was
        // written with: 3.0 stays a real under the type "int", and the long number in quotes stays
        // text.
        sqlite3_exec(db,
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                     "INSERT INTO prefs VALUES('PlayerCash', 'int', 7000), ('Mode', 'text', 'Police'),"
                     "('levelPolice', 'int', 3.0), ('UnlockChestTime', 'text', '638400000000000000'),"
                     "('Volume', 'float', 0.5);",
                     nullptr, nullptr, nullptr);
        // Closed before the file is read back, so that the bytes copied into the seed are those of
        // a finished database.
        sqlite3_close(db);
    }
    Write(dir / "file", 0, Read(file));
    fs::remove(file);
    // One row: its type text, a zero, the storage class (0 int .. 4 null), the value's bytes.
    const std::pair<const char*, std::string> rows[] = {
        {"row-int", std::string("int\0\0", 5) + std::string("\x58\x1b\0\0\0\0\0\0", 8)},
        {"row-real", std::string("int\0\1", 5) + std::string("\0\0\0\0\0\x58\xbb\x40", 8)},
        {"row-text", std::string("int\0\2", 5) + "7000"},
        {"row-blob", std::string("text\0\3", 6) + "abc"},
        {"row-null", std::string("float\0\4", 7)},
    };
    // The row strings are built with explicit lengths because they contain zeros, at which a plain
    // C string would end. WriteOneRow takes them apart again: in row-blob the type "text" ends at
    // index 4, the next byte, 3, picks a blob, and "abc" is left as the value. In row-null nothing
    // follows the storage byte.
    for (const auto& [name, bytes] : rows) Write(dir / name, 1, std::vector<unsigned char>(bytes.begin(), bytes.end()));
    return 1 + static_cast<int>(std::size(rows));
}

int BundleSeeds(const fs::path& dir) {
    const fs::path scratch = dir / "scratch";
    fs::create_directories(scratch / "scenes");
    fs::create_directories(scratch / "templates");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before Pack reads it.
    std::ofstream(scratch / "scenes" / "pier.json") << R"({"name": "Pier", "objects": [{"name": "Post", "template": "templates/post.json"}]})";
    std::ofstream(scratch / "templates" / "post.json") << R"({"name": "Post", "objects": [{"name": "Post"}]})";
    sr::BundleManifest manifest;
    manifest.name = "seed";
    manifest.scenes = {"scenes/pier.json"};
    manifest.templates = {"templates/post.json"};
    sr::BundleArchive::Pack(manifest, scratch, scratch / "seed.zip");
    // Held in memory, since the scratch folder with the archive is removed next and all three
    // seeds are cut from this copy.
    const std::vector<unsigned char> whole = Read(scratch / "seed.zip");
    fs::remove_all(scratch);
    // Unlike Write, this puts no mode byte in front: the seeds are the archive's own first bytes,
    // up to the given size.
    const auto write = [&](const std::string& name, std::size_t size) {
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(whole.data()), static_cast<std::streamsize>(size));
    };
    write("whole.zip", whole.size());
    write("half.zip", whole.size() / 2);
    // The sizes are unsigned, so this needs an archive of at least 22 bytes.
    write("tail-cut.zip", whole.size() - 22);
    return 3;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds navmesh_cache|store_value|bundle_archive DIR\n");
        return 1;
    }
    const std::string target = argv[1];
    const fs::path dir = argv[2];
    fs::create_directories(dir);
    // A maker returns how many files it wrote, and zero is a valid answer, so an unknown target is
    // marked by -1.
    const int made = target == "navmesh_cache"    ? NavMeshSeeds(dir)
                     : target == "store_value"    ? StoreSeeds(dir)
                     : target == "bundle_archive" ? BundleSeeds(dir)
                                                  : -1;
    if (made < 0) {
        std::fprintf(stderr, "fuzz_seeds: no seeds for %s\n", target.c_str());
        return 1;
    }
    std::printf("fuzz_seeds: %d inputs for %s in %s\n", made, target.c_str(), dir.c_str());
    return 0;
}
