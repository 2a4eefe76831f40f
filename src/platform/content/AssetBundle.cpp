/*
 * Parses a bundle's scenes and templates up front and serves them until it is unloaded. The
 * constructor either parses every listed entry or throws, so no half-read bundle exists. Unload
 * flips the loaded flag, which stops LoadAsset, and then tells its keeper once.
 */
#include "platform/content/AssetBundle.h"

#include "platform/content/BundleError.h"

#include <stdexcept>

namespace sr {

namespace {

TemplateRef ParseEntry(const BundleArchive& archive, const std::string& entry, const std::string& label) {
    try {
        std::filesystem::path file = std::filesystem::path("bundle:" + archive.manifest().name) / entry;
        // For a manifest named "city", the entry "scenes/x.json" is labelled "city/scenes/x.json".
        return Template::ParseText(*archive.Entry(entry), file, archive.manifest().name + "/" + entry);
    } catch (const std::exception& e) {
        throw BundleError("bundle \"" + label + "\": entry \"" + entry + "\" is not a usable scene or template: " +
                          e.what());
    }
}

}  // namespace

AssetBundle::AssetBundle(const BundleArchive& archive, const std::string& label) : name_(archive.manifest().name) {
    for (const std::string& entry : archive.manifest().scenes) {
        scenePaths_.push_back(entry);
        // Pushed in step with scenePaths_, so one index serves both lists.
        scenes_.push_back(ParseEntry(archive, entry, label));
    }
    for (const std::string& entry : archive.manifest().templates)
        templates_.emplace(entry, ParseEntry(archive, entry, label));
}

TemplateRef AssetBundle::LoadAsset(std::string_view name) const {
    if (!loaded_) return nullptr;
    // Entries are tried in path order and the first match by any of the three names wins.
    for (const auto& [entry, document] : templates_) {
        std::filesystem::path path(entry);
        if (entry == name || path.stem() == name || document->name() == name) return document;
    }
    return nullptr;
}

std::vector<TemplateRef> AssetBundle::documents() const {
    std::vector<TemplateRef> all = scenes_;
    for (const auto& [entry, document] : templates_) all.push_back(document);
    return all;
}

void AssetBundle::Unload() {
    if (!loaded_) return;
    // Cleared before the callback, so a nested Unload returns at once.
    loaded_ = false;
    // The keeper may drop the last hold on this bundle: nothing of it is
    // touched after the call.
    auto onUnload = std::move(onUnload_);
    if (onUnload) onUnload(*this);
}

}  // namespace sr
