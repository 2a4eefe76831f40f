/*
 * Finds a target by comparing the name with each entry of a fixed table; an unlisted name gives
 * null, on which the fuzzer's entry aborts.
 */
#include "FuzzTargets.h"

#include <utility>

namespace sr::fuzz {

Target FindTarget(std::string_view name) {
    constexpr std::pair<std::string_view, Target> kTargets[] = {
        {"scene_loader", SceneLoader},
        {"template_library", TemplateLibrary},
        {"store_value", StoreValue},
        {"navmesh_cache", NavMeshCache},
        {"bundle_archive", BundleArchive},
    };
    for (const auto& [n, target] : kTargets)
        if (n == name) return target;
    return nullptr;
}

}  // namespace sr::fuzz
