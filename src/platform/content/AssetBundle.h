#pragma once

#include "platform/content/BundleArchive.h"
#include "platform/core/Template.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sr {

// A content bundle in memory: its scenes and object templates, parsed and
// ready. While loaded, its scenes open by name through the scene manager;
// Unload withdraws them. Objects already created from its templates or
// scenes live on, since they hold no part of the bundle.
class AssetBundle {
public:
    // Parses every scene and template the manifest lists; throws
    // BundleError naming the bundle and the entry that is not a usable
    // scene or template file.
    AssetBundle(const BundleArchive& archive, const std::string& label);

    const std::string& name() const { return name_; }
    // The scene entries, as the manifest lists them ("scenes/x.json").
    const std::vector<std::string>& GetAllScenePaths() const { return scenePaths_; }
    const std::vector<TemplateRef>& scenes() const { return scenes_; }
    // The template called `name`: its entry path ("templates/lamp.json"),
    // its file name without the extension ("lamp"), or the "name" inside
    // it. nullptr when the bundle has none, or once it is unloaded.
    TemplateRef LoadAsset(std::string_view name) const;

    // Every scene and template it holds, each known by its own file().
    std::vector<TemplateRef> documents() const;

    bool isLoaded() const { return loaded_; }
    void Unload();

    // --- for the bundle system that keeps it ---
    void SetOnUnload(std::function<void(AssetBundle&)> onUnload) { onUnload_ = std::move(onUnload); }

private:
    std::string name_;
    std::vector<std::string> scenePaths_;
    std::vector<TemplateRef> scenes_;
    std::map<std::string, TemplateRef> templates_;  // by entry path
    bool loaded_ = true;
    std::function<void(AssetBundle&)> onUnload_;
};

}  // namespace sr
