/*
 * Keeps what the targets share for a whole process: the quiet log, one world and one scratch
 * folder. The world and the folder are made on first use and then reused by later inputs.
 */
#include "FuzzWorld.h"

#include "platform/core/CoreTypes.h"
#include "platform/core/Log.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

#include <unistd.h>

#include <cstdlib>

namespace sr::fuzz {

void QuietLog() {
    Log::SetConsoleQuiet(true);
    Log::Logger().set_level(spdlog::level::off);
}

World& SharedWorld() {
    static TypeRegistry types;
    static World& world = [] () -> World& {
        QuietLog();
        RegisterCoreTypes(types);
        RegisterPhysicsTypes(types);
        RegisterRenderTypes(types);
        RegisterUiTypes(types);
        RegisterNavTypes(types);
        // Made after the types are registered, and static like the registry, which was constructed
        // first and so is destroyed after the world.
        static World w(types, SIRENROW_ASSETS);
        return w;
    }();
    return world;
}

const std::filesystem::path& ScratchDirectory() {
    static const std::filesystem::path dir = [] {
        // The process id keeps fuzzers running side by side out of each other's files.
        auto d = std::filesystem::temp_directory_path() / ("sirenrow-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchDirectory(), ignored);
        });
        return d;
    }();
    return dir;
}

}  // namespace sr::fuzz
