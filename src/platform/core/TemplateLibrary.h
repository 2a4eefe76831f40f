#pragma once

#include "platform/core/Template.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sr {

// Finds and caches parsed scene and template files. A path in data is looked
// up under the assets folder first, then beside the file that names it; it
// must stay inside one of those folders (no absolute paths, no climbing out
// with ".."). Files of a content bundle, known as "bundle:<name>/<entry>",
// find the other files of their bundle by entry path while it is kept.
// Safe to use from the scene loader's worker thread.
class TemplateLibrary {
public:
    explicit TemplateLibrary(std::filesystem::path assetsRoot) : assetsRoot_(std::move(assetsRoot)) {}

    // The file a data path names, or empty when it exists in neither place
    // or would lie outside them.
    std::filesystem::path Resolve(std::string_view path, const std::filesystem::path& namingFile) const;
    // Parses (once) and returns the file; throws DataError.
    TemplateRef Load(std::string_view path, const std::filesystem::path& namingFile);
    TemplateRef LoadFile(const std::filesystem::path& file, std::string displayPath);
    // Loads every "….json" path that a document names, at any depth, so that
    // building it later needs no file access. Errors are left for the build.
    void Preload(const Template& document, const std::function<void(float)>& progress = {});

    // A kept bundle's scenes and templates, each known by its own file();
    // a bundle added again replaces its earlier files.
    void AddBundleFiles(const std::string& bundle, const std::vector<TemplateRef>& files);
    void RemoveBundleFiles(const std::string& bundle);

    const std::filesystem::path& assetsRoot() const { return assetsRoot_; }

private:
    // The file of the same bundle as `namingFile` at entry `path`, if any.
    TemplateRef BundleFile(std::string_view path, const std::filesystem::path& namingFile);

    std::filesystem::path assetsRoot_;
    std::mutex mutex_;
    std::map<std::filesystem::path, TemplateRef> cache_;
    std::map<std::string, std::map<std::filesystem::path, TemplateRef>, std::less<>> bundleFiles_;  // by bundle
    // Each data path once resolved, by the folder of the file naming it: a
    // big scene names the same few templates thousands of times, and each
    // resolution walks the file system to stay inside the asset folders.
    std::map<std::pair<std::string, std::filesystem::path>, std::filesystem::path, std::less<>> resolved_;
};

}  // namespace sr
