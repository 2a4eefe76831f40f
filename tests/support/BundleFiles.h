#pragma once

#include "platform/content/BundleManifest.h"
#include "platform/core/Sha256.h"

#include <zip.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sr::test {

// Hand-made bundle archives, including ones the game's own packer would
// never write (a tampered entry, a name that climbs out, an unlisted file).
struct BundleFiles {
    using Entry = std::pair<std::string, std::string>;  // name, bytes

    static std::string Sha256Of(const std::string& bytes) {
        return Sha256::Hex(Sha256::Of({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
    }

    // A manifest that lists `entries` with their true hashes.
    static BundleManifest ManifestFor(const std::string& name, const std::vector<Entry>& entries,
                                      std::vector<std::string> scenes, std::vector<std::string> templates) {
        BundleManifest m;
        m.name = name;
        m.scenes = std::move(scenes);
        m.templates = std::move(templates);
        for (const auto& [entry, bytes] : entries) m.entries[entry] = Sha256Of(bytes);
        return m;
    }

    static void WriteZip(const std::filesystem::path& file, const std::vector<Entry>& entries) {
        std::filesystem::remove(file);
        int error = 0;
        zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
        if (!zip) throw std::runtime_error("cannot create " + file.string());
        for (const auto& [name, bytes] : entries) {
            zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
            if (!source || zip_file_add(zip, name.c_str(), source, 0) < 0) throw std::runtime_error("cannot add " + name);
        }
        if (zip_close(zip) != 0) throw std::runtime_error("cannot write " + file.string());
    }

    static constexpr const char* kScene = R"({"name": "HarbourLights", "objects": [{"name": "Pier Lamp"}]})";
    static constexpr const char* kLantern = R"({"name": "lantern", "objects": [{"name": "Festival Lantern"}]})";

    // A good bundle: one scene, one template, and its manifest.
    static std::vector<Entry> GoodEntries() { return Entries("harbour_lights", kScene, kLantern); }

    // A good bundle called `name` holding scenes/<scene name>.json and templates/lantern.json.
    static std::vector<Entry> Entries(const std::string& name, const std::string& scene, const std::string& lantern) {
        std::string sceneName = nlohmann::json::parse(scene).at("name").get<std::string>();
        std::string scenePath = "scenes/" + sceneName + ".json";
        std::vector<Entry> entries{{scenePath, scene}, {"templates/lantern.json", lantern}};
        BundleManifest m = ManifestFor(name, entries, {scenePath}, {"templates/lantern.json"});
        entries.emplace_back("manifest.json", m.ToJson().dump());
        return entries;
    }
};

}  // namespace sr::test
