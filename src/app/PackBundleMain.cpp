// sirenrow-pack-bundle SOURCE_DIR ARCHIVE.zip: packs the content bundle
// described by SOURCE_DIR/bundle.json ({"name", "scenes": [...],
// "templates": [...]}, paths relative to SOURCE_DIR) into a bundle archive
// with its manifest. The build runs it for every folder of assets/bundles/.
#include "platform/content/AssetBundle.h"
#include "platform/content/BundleArchive.h"
#include "platform/content/BundleError.h"
#include "platform/core/DataError.h"
#include "platform/core/JsonFile.h"

#include <cstdio>
#include <exception>

namespace {

std::vector<std::string> Names(const nlohmann::json& doc, const char* key) {
    if (!doc.contains(key)) return {};
    if (!doc[key].is_array()) throw sr::DataError(std::string("bundle.json: \"") + key + "\" must be a list of paths");
    std::vector<std::string> names;
    for (const auto& item : doc[key]) {
        if (!item.is_string()) throw sr::DataError(std::string("bundle.json: \"") + key + "\" must be a list of paths");
        names.push_back(item.get<std::string>());
    }
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sirenrow-pack-bundle SOURCE_DIR ARCHIVE.zip\n");
        return 1;
    }
    try {
        std::filesystem::path source = argv[1];
        nlohmann::json doc = sr::ReadJsonFile(source / "bundle.json", (source / "bundle.json").string());
        if (!doc.is_object() || !doc.contains("name") || !doc["name"].is_string())
            throw sr::DataError("bundle.json: expected {\"name\", \"scenes\", \"templates\"}");
        sr::BundleManifest manifest;
        manifest.name = doc["name"].get<std::string>();
        manifest.scenes = Names(doc, "scenes");
        manifest.templates = Names(doc, "templates");
        sr::BundleArchive::Pack(manifest, source, argv[2]);
        // Read it back as the game will, so a bundle the game would refuse never ships.
        sr::AssetBundle(sr::BundleArchive::ReadFile(argv[2], manifest.name), manifest.name);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sirenrow-pack-bundle: %s\n", e.what());
        return 2;
    }
    return 0;
}
