/*
 * Stores baked tiles as binary files and reads them back. A file is a fixed header (magic, format
 * version, full key, body checksum) and then the body, which Body writes and ReadTiles parses in
 * the same field order. KeyOf makes the key from the bake input and PathOf the file name from the
 * key. Load tests the header and checksum before it parses the body, and Save ends by calling
 * Prune. File times link the two: Load renews the time of a file it used, and Prune deletes by it.
 */
#include "platform/nav/NavMeshCache.h"

#include "platform/core/Log.h"

#include <DetourNavMesh.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <string_view>

namespace sr {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMagic = "SRNAVMSH";
// Raised whenever the bake or the file layout changes, so old files miss.
constexpr std::uint32_t kFormatVersion = 3;
// 8 bytes of magic, 4 of version and two 32-byte digests (key, then checksum) make 76. The parts
// are summed because they are written back to back, without struct padding.
constexpr std::size_t kHeaderSize = kMagic.size() + sizeof(std::uint32_t) + 2 * sizeof(Sha256::Digest);

class Writer {
public:
    template <class T>
    void Put(const T& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof v);
    }
    // For vectors this overload wins over the template, which would write the vector object's own
    // pointers. It writes no length: a caller that needs one puts it first.
    void Put(const std::vector<unsigned char>& v) { bytes.insert(bytes.end(), v.begin(), v.end()); }
    std::vector<unsigned char> bytes;
};

// Takes values out in the order Writer put them in. A Get that fails changes neither its target
// nor the position. The bytes are borrowed and must outlive the reader.
class Reader {
public:
    explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    template <class T>
    bool Get(T& v) {
        if (bytes_.size() - at_ < sizeof v) return false;
        std::memcpy(&v, bytes_.data() + at_, sizeof v);
        at_ += sizeof v;
        return true;
    }
    bool Get(std::vector<unsigned char>& v, std::size_t size) {
        // Tested before anything is allocated, so a wrong size costs no memory. at_ never passes
        // the end, so the subtraction cannot wrap, as at_ + size might: with 10 bytes and at_ at
        // 8, a size of 4 is refused.
        if (bytes_.size() - at_ < size) return false;
        v.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                 bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + size));
        at_ += size;
        return true;
    }
    bool done() const { return at_ == bytes_.size(); }

private:
    std::span<const unsigned char> bytes_;
    std::size_t at_ = 0;
};

// After the count come each tile's size and bytes: tiles of 100 and 50 bytes take 4 + 100 + 4 + 50
// = 158. A change of order or types here needs the same change in ReadTiles and a new
// kFormatVersion.
std::vector<unsigned char> Body(const NavMeshTiles& tiles) {
    Writer w;
    w.Put(tiles.origin);
    w.Put(tiles.tileWidth);
    w.Put(tiles.tileDepth);
    w.Put(static_cast<std::int32_t>(tiles.maxPolysPerTile));
    w.Put(static_cast<std::uint32_t>(tiles.tiles.size()));
    for (const auto& t : tiles.tiles) {
        w.Put(static_cast<std::uint32_t>(t.size()));
        w.Put(t);
    }
    // A member is not moved out on return by itself; without the move it would be copied.
    return std::move(w.bytes);
}

}  // namespace

std::optional<NavMeshTiles> NavMeshCache::ReadTiles(std::span<const unsigned char> body) {
    Reader r(body);
    NavMeshTiles tiles;
    std::int32_t maxPolys = 0;
    std::uint32_t count = 0;
    if (!r.Get(tiles.origin) || !r.Get(tiles.tileWidth) || !r.Get(tiles.tileDepth) || !r.Get(maxPolys) ||
        !r.Get(count))
        return std::nullopt;
    tiles.maxPolysPerTile = maxPolys;
    // Each tile takes at least its 4-byte size, so a count too large for the data soon ends in a
    // failed Get.
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t size = 0;
        std::vector<unsigned char> tile;
        if (!r.Get(size) || !r.Get(tile, size)) return std::nullopt;
        tiles.tiles.push_back(std::move(tile));
    }
    if (!r.done()) return std::nullopt;
    return tiles;
}

// Each array's length is hashed before its bytes, so an element that moves from the end of one
// array to the start of the next changes the key. Any new input to the bake must be added here, or
// files baked without it would still match.
NavMeshCache::Key NavMeshCache::KeyOf(const NavInputGeometry& geometry, const NavMeshSettings& s) {
    Sha256 h;
    h.UpdateValue(kFormatVersion);
    h.UpdateValue(static_cast<std::int32_t>(DT_NAVMESH_VERSION));
    for (float f : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight})
        h.UpdateValue(f);
    h.UpdateValue(static_cast<std::int32_t>(s.tileSize));
    h.UpdateValue(static_cast<std::uint64_t>(geometry.vertices.size()));
    h.Update({reinterpret_cast<const std::uint8_t*>(geometry.vertices.data()), geometry.vertices.size() * sizeof(vec3)});
    h.UpdateValue(static_cast<std::uint64_t>(geometry.indices.size()));
    h.Update({reinterpret_cast<const std::uint8_t*>(geometry.indices.data()),
              geometry.indices.size() * sizeof(std::uint32_t)});
    h.UpdateValue(static_cast<std::uint64_t>(geometry.areas.size()));
    h.Update({geometry.areas.data(), geometry.areas.size()});
    h.UpdateValue(static_cast<std::uint64_t>(geometry.solids.size()));
    for (const NavInputGeometry::Solid& solid : geometry.solids) {
        h.UpdateValue(static_cast<std::uint64_t>(solid.outline.size()));
        h.Update({reinterpret_cast<const std::uint8_t*>(solid.outline.data()), solid.outline.size() * sizeof(vec2)});
        h.UpdateValue(solid.bottom);
        h.UpdateValue(solid.top);
    }
    return h.Finish();
}

NavMeshCache::NavMeshCache(fs::path directory) : directory_(std::move(directory)) {}

// The name holds 32 of the key's 64 hex digits, so keys that share their first 16 bytes share a
// file; Load settles that with the full key in the header.
fs::path NavMeshCache::PathOf(const Key& key) const {
    return directory_ / ("navmesh-" + Sha256::Hex(key).substr(0, 32) + ".bin");
}

std::optional<NavMeshTiles> NavMeshCache::Load(const Key& key) const {
    const fs::path path = PathOf(key);
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (status.type() != fs::file_type::regular) {
        Log::Warn("navmesh cache {} is not a file: ignored, baking again", path.string());
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // Read straight into memory left unfilled: zeroing a city's megabytes
    // first would cost as much as the read.
    std::size_t size = 0;
    std::unique_ptr<unsigned char[]> bytes;
    if (in) {
        // The stream was opened at its end, so its position is the file's size. tellg gives -1 on
        // failure, which is clamped to 0 before it can become a huge allocation.
        size = static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0));
        bytes = std::make_unique_for_overwrite<unsigned char[]>(size);
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes.get()), static_cast<std::streamsize>(size));
    }
    auto unusable = [&](std::string_view why) -> std::optional<NavMeshTiles> {
        Log::Warn("navmesh cache {} {}: ignored, baking again", path.string(), why);
        return std::nullopt;
    };
    if (!in) return unusable("cannot be read");
    // The size test comes first: it keeps the magic comparison and the header reads below inside
    // the buffer. An empty file stops here.
    if (size < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), bytes.get()))
        return unusable("is not a navmesh cache file");
    Reader header({bytes.get() + kMagic.size(), kHeaderSize - kMagic.size()});
    std::uint32_t version = 0;
    Key storedKey{}, checksum{};
    header.Get(version);
    header.Get(storedKey);
    header.Get(checksum);
    if (version != kFormatVersion) return unusable("has another format version");
    if (storedKey != key) return unusable("was baked from other input");
    std::span<const unsigned char> body(bytes.get() + kHeaderSize, size - kHeaderSize);
    if (Sha256::Of(body) != checksum) return unusable("is damaged (checksum mismatch)");
    std::optional<NavMeshTiles> tiles = ReadTiles(body);
    if (!tiles) return unusable("is malformed");
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);  // used: keep it longest
    return tiles;
}

bool NavMeshCache::Save(const Key& key, const NavMeshTiles& tiles) const {
    const fs::path path = PathOf(key);
    std::error_code ec;
    // The error goes unchecked because opening the file below then fails and is reported.
    fs::create_directories(directory_, ec);
    const std::vector<unsigned char> body = Body(tiles);
    Writer w;
    w.bytes.assign(kMagic.begin(), kMagic.end());
    w.Put(kFormatVersion);
    w.Put(key);
    w.Put(Sha256::Of(body));
    w.Put(body);
    // A name of this writer's own: test runs and a game started twice may
    // bake the same city at once, and each must rename a whole file.
    static std::atomic<unsigned> writes{0};
    // The process id separates processes and the counter separates saves within one, as in
    // "navmesh-<key>.bin.4321-0.part". Prune knows leftovers by the .part ending.
    std::string suffix(".");
    suffix.append(std::to_string(::getpid())).append("-").append(std::to_string(writes++)).append(".part");
    const fs::path temp = fs::path(path).concat(suffix);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(w.bytes.data()), static_cast<std::streamsize>(w.bytes.size()));
        if (!out) {
            Log::Warn("navmesh cache {} cannot be written; the bake is kept in memory only", temp.string());
            fs::remove(temp, ec);
            return false;
        }
    }
    // The temporary file lies in the same directory, so the rename stays on one file system and
    // replaces an older file in one step.
    fs::rename(temp, path, ec);
    if (ec) {
        Log::Warn("navmesh cache {} cannot be renamed into place: {}", path.string(), ec.message());
        fs::remove(temp, ec);
        return false;
    }
    Prune();
    return true;
}

void NavMeshCache::Prune() const {
    struct Entry {
        fs::file_time_type used;
        fs::path path;
    };
    std::vector<Entry> files;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (const fs::directory_entry& e : fs::directory_iterator(directory_, ec)) {
        const std::string name = e.path().filename().string();
        if (!name.starts_with("navmesh-")) continue;
        // What a writer that died mid-write left behind; a live write is
        // far younger than this.
        if (name.ends_with(".part")) {
            if (now - e.last_write_time(ec) > std::chrono::hours(1)) fs::remove(e.path(), ec);
            continue;
        }
        if (!name.ends_with(".bin")) continue;
        files.push_back({e.last_write_time(ec), e.path()});
    }
    if (files.size() <= kKeptFiles) return;
    // Newest first: with 10 files, those at 8 and 9 go, the two used longest ago.
    std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return a.used > b.used; });
    for (std::size_t i = kKeptFiles; i < files.size(); ++i) fs::remove(files[i].path, ec);
}

}  // namespace sr
