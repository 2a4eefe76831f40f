/*
 * Turns path texts found in data into parsed templates and keeps both the resolved paths and the
 * parsed files. Load consults the remembered paths, then searches the disk through Resolve, and
 * turns to the files of a kept bundle only when the disk has no match. Preload runs the same
 * loading ahead of the build for whatever a document names. One mutex guards the three maps but is
 * released during file access and parsing, so two threads may do the same work at once; the result
 * stored first is kept.
 */
#include "platform/core/TemplateLibrary.h"

#include "platform/core/DataError.h"

#include <algorithm>
#include <set>

namespace sr {

namespace fs = std::filesystem;

namespace {

// True when `file` (resolved, links followed) lies in `folder` or below it.
bool Inside(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    // The folder is resolved too, so that both sides are compared in the same form. A folder that
    // cannot be resolved contains nothing.
    const fs::path root = fs::weakly_canonical(folder, ec);
    if (ec || root.empty()) return false;
    // Compares whole path components, not text: "/game/assets2/a.json" does not count as inside
    // "/game/assets".
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // The second test accepts a folder written with a trailing separator, whose last component is
    // empty.
    return rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
}

}  // namespace

fs::path TemplateLibrary::Resolve(std::string_view path, const fs::path& namingFile) const {
    fs::path relative(path);
    std::error_code ec;
    // Data names files inside the game's folders only: an absolute path or
    // one that climbs out with ".." could pull any file on the machine in.
    if (relative.empty() || relative.has_root_path()) return {};
    auto found = [&](const fs::path& candidate, const fs::path& folder) {
        if (!fs::is_regular_file(candidate, ec)) return fs::path{};
        // Links and ".." are followed before the folder test, so "a/../b.json" can pass while
        // "../b.json" leaves the folder and fails.
        fs::path file = fs::weakly_canonical(candidate, ec);
        return !ec && Inside(file, folder) ? file : fs::path{};
    };
    if (fs::path file = found(assetsRoot_ / relative, assetsRoot_); !file.empty()) return file;
    if (!namingFile.empty()) {
        const fs::path besideFolder = namingFile.parent_path();
        const fs::path beside = besideFolder / relative;
        if (fs::path file = found(beside, besideFolder); !file.empty()) return file;
        // Lets a file climb out of its own folder while staying under the assets:
        // "../templates/cop.json" named by "scenes/level.json" is found here.
        if (fs::path file = found(beside, assetsRoot_); !file.empty()) return file;
    }
    return {};
}

TemplateRef TemplateLibrary::Load(std::string_view path, const fs::path& namingFile) {
    // Checked before the bundle lookup as well, where joining an absolute path would drop the
    // bundle's root.
    if (fs::path(path).has_root_path())
        throw DataError("\"" + std::string(path) + "\" is not a path inside the assets folder");
    // The folder is enough for the key, since files in one folder resolve a given path alike.
    std::pair<std::string, fs::path> key(path, namingFile.parent_path());
    fs::path file;
    {
        std::lock_guard lock(mutex_);
        if (auto it = resolved_.find(key); it != resolved_.end()) file = it->second;
    }
    if (file.empty()) {
        file = Resolve(path, namingFile);
        std::lock_guard lock(mutex_);
        // Failures are not remembered, so a file that appears later can still be found.
        if (!file.empty()) resolved_.emplace(std::move(key), file);
    }
    if (file.empty()) {
        if (TemplateRef own = BundleFile(path, namingFile)) return own;
        throw DataError("no file \"" + std::string(path) + "\" under " + assetsRoot_.string() +
                        (namingFile.empty() ? "" : " or beside " + namingFile.string()));
    }
    return LoadFile(file, std::string(path));
}

TemplateRef TemplateLibrary::LoadFile(const fs::path& file, std::string displayPath) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = cache_.find(file); it != cache_.end()) return it->second;
    }
    TemplateRef parsed = Template::Parse(file, std::move(displayPath));
    std::lock_guard lock(mutex_);
    // If another thread stored the file meanwhile, its template is returned and this one dropped,
    // so callers share one object. Its displayPath is the one given by the load that was stored.
    return cache_.emplace(file, parsed).first->second;
}

void TemplateLibrary::AddBundleFiles(const std::string& bundle, const std::vector<TemplateRef>& files) {
    std::map<fs::path, TemplateRef> byFile;
    for (const TemplateRef& t : files) byFile.emplace(t->file(), t);
    std::lock_guard lock(mutex_);
    // Swaps the whole set, so entries absent from the new list disappear. Templates already handed
    // out live on through their shared pointers.
    bundleFiles_[bundle] = std::move(byFile);
}

void TemplateLibrary::RemoveBundleFiles(const std::string& bundle) {
    std::lock_guard lock(mutex_);
    if (auto it = bundleFiles_.find(bundle); it != bundleFiles_.end()) bundleFiles_.erase(it);
}

TemplateRef TemplateLibrary::BundleFile(std::string_view path, const fs::path& namingFile) {
    if (namingFile.empty()) return nullptr;
    // The first component carries the bundle's name: "bundle:city" in "bundle:city/scenes/a.json".
    const std::string root = namingFile.begin()->string();
    constexpr std::string_view kPrefix = "bundle:";
    if (!root.starts_with(kPrefix)) return nullptr;
    std::lock_guard lock(mutex_);
    auto bundle = bundleFiles_.find(std::string_view(root).substr(kPrefix.size()));
    if (bundle == bundleFiles_.end()) return nullptr;
    // Entry paths count from the bundle's root, not from the naming file's folder, and ".." is not
    // folded: "templates/cop.json" becomes "bundle:city/templates/cop.json" and must match
    // exactly.
    auto file = bundle->second.find(fs::path(root) / fs::path(path));
    return file == bundle->second.end() ? nullptr : file->second;
}

void TemplateLibrary::Preload(const Template& document, const std::function<void(float)>& progress) {
    std::vector<std::pair<std::string, fs::path>> wanted;
    std::set<std::string> seen;
    std::function<void(const Json&, const fs::path&)> scan = [&](const Json& v, const fs::path& naming) {
        if (v.is_string()) {
            const auto& s = v.get_ref<const std::string&>();
            // A text is queued once, which ends the loop when templates name each other. The
            // length test leaves out a bare ".json".
            if (s.size() > 5 && s.ends_with(".json") && seen.insert(s).second) wanted.emplace_back(s, naming);
        } else if (v.is_structured()) {
            for (const auto& item : v) scan(item, naming);
        }
    };
    scan(document.objects(), document.file());
    // Runs by index and rereads the size because scan appends to the list inside the loop, which
    // could invalidate iterators.
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        try {
            TemplateRef t = Load(wanted[i].first, wanted[i].second);
            // Templates name templates: follow them too.
            scan(t->objects(), t->file());
        } catch (const DataError&) {
            // Reported with its full context when the scene is built.
        }
        // The total grows as templates name more files, so the value can fall: after 1 of 2 (0.5),
        // a second file that names three more gives 2 of 5 (0.4). Failed files count as done.
        if (progress) progress(float(i + 1) / float(wanted.size()));
    }
}

}  // namespace sr

