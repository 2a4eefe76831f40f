#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshData.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <fstream>

namespace sr::fuzz {

namespace fs = std::filesystem;

namespace {

// What a game does with a mesh once it has one: look up the polygon under
// a point and draw the mesh for the developer overlay.
void Use(const NavMeshTiles& tiles) {
    std::unique_ptr<NavMeshData> data = NavMeshData::Create(tiles);
    if (!data) return;
    data->Triangulate();
    const float centre[3] = {tiles.origin.x, tiles.origin.y, tiles.origin.z};
    const float extents[3] = {50, 10, 50};
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float nearest[3];
    data->query().findNearestPoly(centre, extents, &filter, &ref, nearest);
}

}  // namespace

// The first byte chooses: the rest as a whole cache file, which its
// checksum almost always turns away, or as a file's body with a checksum
// that fits, so the tiles themselves reach the checks before Detour.
void NavMeshCache(std::span<const std::uint8_t> data) {
    QuietLog();
    if (data.empty()) return;
    const std::span<const unsigned char> rest = data.subspan(1);
    if (data[0] % 2 == 1) {
        if (auto tiles = sr::NavMeshCache::ReadTiles(rest)) Use(*tiles);
        return;
    }
    const fs::path dir = ScratchDirectory() / "navmesh";
    fs::create_directories(dir);
    const sr::NavMeshCache cache(dir);
    const sr::NavMeshCache::Key key{};
    {
        std::ofstream out(cache.PathOf(key), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(rest.data()), static_cast<std::streamsize>(rest.size()));
    }
    if (auto tiles = cache.Load(key)) Use(*tiles);
}

}  // namespace sr::fuzz
