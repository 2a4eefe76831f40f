/*
 * Resolves paths to files and keeps each parsed file in a map, so that later loads share one
 * Template. Load goes through Resolve to LoadFile, and Preload runs Load over the paths a document
 * names to fill the map ahead of the build. The mutex guards only the map; Resolve reads just the
 * root folder path and needs no lock.
 */
#include "platform/core/TemplateLibrary.h"

#include "platform/core/DataError.h"

#include <set>

namespace sr {

namespace fs = std::filesystem;

fs::path TemplateLibrary::Resolve(std::string_view path, const fs::path& namingFile) const {
    fs::path relative(path);
    std::error_code ec;
    if (relative.is_absolute()) return fs::is_regular_file(relative, ec) ? relative : fs::path{};
    fs::path underAssets = assetsRoot_ / relative;
    // The canonical form lets spellings such as "a/../b.json" and "b.json" share one cache key.
    if (fs::is_regular_file(underAssets, ec)) return fs::weakly_canonical(underAssets, ec);
    if (!namingFile.empty()) {
        fs::path beside = namingFile.parent_path() / relative;
        if (fs::is_regular_file(beside, ec)) return fs::weakly_canonical(beside, ec);
    }
    return {};
}

TemplateRef TemplateLibrary::Load(std::string_view path, const fs::path& namingFile) {
    fs::path file = Resolve(path, namingFile);
    if (file.empty())
        throw DataError("no file \"" + std::string(path) + "\" under " + assetsRoot_.string() +
                        (namingFile.empty() ? "" : " or beside " + namingFile.string()));
    return LoadFile(file, std::string(path));
}

TemplateRef TemplateLibrary::LoadFile(const fs::path& file, std::string displayPath) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = cache_.find(file); it != cache_.end()) return it->second;
    }
    // Parsed without the lock, so a slow read does not hold up other threads. Two threads may
    // parse the same file at once; emplace keeps the first result and hands it to both. A parse
    // that throws caches nothing.
    TemplateRef parsed = Template::Parse(file, std::move(displayPath));
    std::lock_guard lock(mutex_);
    return cache_.emplace(file, parsed).first->second;
}

void TemplateLibrary::Preload(const Template& document, const std::function<void(float)>& progress) {
    std::vector<std::pair<std::string, fs::path>> wanted;
    std::set<std::string> seen;
    std::function<void(const Json&, const fs::path&)> scan = [&](const Json& v, const fs::path& naming) {
        if (v.is_string()) {
            const auto& s = v.get_ref<const std::string&>();
            // The suffix alone is five characters, so a name must come before it. seen admits a
            // text once, which also ends the loop when templates name each other.
            if (s.size() > 5 && s.ends_with(".json") && seen.insert(s).second) wanted.emplace_back(s, naming);
        } else if (v.is_structured()) {
            for (const auto& item : v) scan(item, naming);
        }
    };
    scan(document.objects(), document.file());
    // scan appends to wanted during this loop, so it goes by index and reads the size anew each
    // turn.
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        try {
            TemplateRef t = Load(wanted[i].first, wanted[i].second);
            // Templates name templates: follow them too.
            scan(t->objects(), t->file());
        } catch (const DataError&) {
            // Reported with its full context when the scene is built.
        }
        if (progress) progress(float(i + 1) / float(wanted.size()));
    }
}

}  // namespace sr

