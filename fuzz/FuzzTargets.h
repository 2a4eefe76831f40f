#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace sr::fuzz {

// One reader of outside data, fed arbitrary bytes. It must return normally
// whatever the bytes: a crash, a sanitizer report, a leak or an exception
// other than the reader's own clear error is a fault.
using Target = void (*)(std::span<const std::uint8_t> data);

void SceneLoader(std::span<const std::uint8_t> data);
void TemplateLibrary(std::span<const std::uint8_t> data);
void StoreValue(std::span<const std::uint8_t> data);
void NavMeshCache(std::span<const std::uint8_t> data);
void BundleArchive(std::span<const std::uint8_t> data);

// The target of that name ("scene_loader", "template_library",
// "store_value", "navmesh_cache", "bundle_archive"), or null.
Target FindTarget(std::string_view name);

}  // namespace sr::fuzz
