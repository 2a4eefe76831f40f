#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

// The manifest.json at the root of a bundle archive:
//   { "name": "harbour_lights", "format": 1,
//     "scenes": ["scenes/x.json"], "templates": ["templates/y.json"],
//     "entries": { "scenes/x.json": "<sha-256 hex>", ... } }
// "entries" lists every other file of the archive with its SHA-256; the
// scenes and templates are entries too.
struct BundleManifest {
    static constexpr std::string_view kEntryName = "manifest.json";
    static constexpr int kFormat = 1;

    std::string name;
    int format = kFormat;
    std::vector<std::string> scenes;
    std::vector<std::string> templates;
    std::map<std::string, std::string> entries;  // name -> lower-case hex SHA-256

    // Throws BundleError naming `label` (where the bundle came from).
    static BundleManifest Parse(const std::string& text, const std::string& label);
    nlohmann::json ToJson() const;

    // Relative, forward slashes, no "." or ".." part, no empty part, no
    // drive or control character: a name that cannot point outside.
    static bool IsSafeEntryName(std::string_view name);
};

}  // namespace sr
