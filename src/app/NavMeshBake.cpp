// navmesh_bake ASSETS SCENE OUTPUT: bakes the navmesh of a build-list scene,
// as each side opens it, into OUTPUT as the game's navmesh cache holds it.
// The build runs it on the shipped city, so that a first start finds the
// bake beside the program instead of making it.
#include "app/AllTypes.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/store/Prefs.h"
#include "platform/store/Store.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

namespace {

int Bake(const std::filesystem::path& assets, const std::string& scene, const std::filesystem::path& output) {
    const std::unique_ptr<sr::Store> store = sr::Store::OpenInMemory();
    sr::Prefs::Bind(store.get());
    struct Unbind {
        ~Unbind() { sr::Prefs::Bind(nullptr); }
    } unbind;
    sr::TypeRegistry types;
    sr::RegisterAllTypes(types);
    for (const char* side : {"Police", "Crook"}) {
        sr::Prefs::SetString("Mode", side);
        sr::Prefs::SetInt("CurrentCharacter", 0);
        sr::World world(types, assets);
        world.MakeCurrent();
        sr::NavMeshSystem& nav = world.GetSystem<sr::NavMeshSystem>();
        nav.SetCacheDirectory(output);
        world.sceneManager().LoadBuildList();
        world.sceneManager().LoadSceneNow(scene);
        if (!nav.navMesh()) {
            std::fprintf(stderr, "navmesh_bake: %s has no navmesh as the %s see it\n", scene.c_str(), side);
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: navmesh_bake ASSETS SCENE OUTPUT\n");
        return 2;
    }
    sr::Log::SetConsoleQuiet(true);
    try {
        return Bake(argv[1], argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "navmesh_bake: %s\n", e.what());
        return 1;
    }
}
