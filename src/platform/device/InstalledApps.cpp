/*
 * Checks the name, then asks the platform: through JNI on Android, elsewhere by searching the XDG
 * application directories for a matching desktop file. The desktop search goes through the
 * directories in order and stops at the first that holds the entry, whose Hidden flag then settles
 * the answer. Nothing is cached, so each call reads the environment and the disk again.
 */
#include "platform/device/InstalledApps.h"

#include "platform/core/Log.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#ifdef __ANDROID__
#include <SDL.h>
#include <jni.h>
#endif

namespace sr {

namespace {

namespace fs = std::filesystem;

// The desktop-file id of a file below an applications directory: its path
// with "/" turned into "-" (kde4/okular.desktop is kde4-okular.desktop).
std::string DesktopId(const fs::path& relative) {
    // generic_string uses "/" on every platform, which the replacement below relies on.
    std::string id = relative.generic_string();
    for (char& c : id)
        if (c == '/') c = '-';
    return id;
}

// True for a [Desktop Entry] with Hidden=true: the entry has been deleted.
bool IsHidden(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    bool inEntry = false;
    while (std::getline(in, line)) {
        // getline leaves the "\r" of a CRLF file, which would spoil both exact comparisons below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Each group header switches the flag on or off, so a Hidden=true under a later group does
        // not count.
        if (!line.empty() && line.front() == '[') inEntry = line == "[Desktop Entry]";
        else if (inEntry && line == "Hidden=true") return true;
    }
    // A file that cannot be opened yields no lines and so counts as not hidden.
    return false;
}

// The entry with desktop-file id `id` under `dir`, or an empty path.
fs::path EntryIn(const fs::path& dir, const std::string& id) {
    std::error_code ec;
    fs::path direct = dir / id;
    // The cheap, common case: the file lies directly in `dir` under its id. The tree is walked
    // only when this misses.
    if (fs::is_regular_file(direct, ec)) return direct;
    if (!fs::is_directory(dir, ec)) return {};
    for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // Depth 0 was covered by the direct lookup. Skipping a directory here does not stop the
        // iterator from descending into it.
        if (it.depth() == 0 || !it->is_regular_file(ec)) continue;
        // For the id kde4-okular.desktop the direct lookup misses, but kde4/okular.desktop at
        // depth 1 turns into the same id and matches.
        if (DesktopId(fs::relative(it->path(), dir, ec)) == id) return it->path();
    }
    return {};
}

#ifdef __ANDROID__
bool AndroidHasPackage(std::string_view packageName) {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) return false;
    bool found = false;
    jclass contextClass = env->GetObjectClass(activity);
    jmethodID getManager = env->GetMethodID(contextClass, "getPackageManager", "()Landroid/content/pm/PackageManager;");
    jobject manager = env->CallObjectMethod(activity, getManager);
    if (manager) {
        jclass managerClass = env->GetObjectClass(manager);
        jmethodID getInfo =
            env->GetMethodID(managerClass, "getPackageInfo", "(Ljava/lang/String;I)Landroid/content/pm/PackageInfo;");
        jstring name = env->NewStringUTF(std::string(packageName).c_str());
        jobject info = env->CallObjectMethod(manager, getInfo, name, 0);
        // NameNotFoundException means "not installed": clear it and answer no.
        if (env->ExceptionCheck()) env->ExceptionClear();
        else found = info != nullptr;
        // Local references otherwise last until the thread returns to Java, so repeated calls from
        // a long-running native loop would pile them up.
        if (info) env->DeleteLocalRef(info);
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(managerClass);
        env->DeleteLocalRef(manager);
    }
    env->DeleteLocalRef(contextClass);
    env->DeleteLocalRef(activity);
    return found;
}
#endif

}  // namespace

bool InstalledApps::ValidName(std::string_view packageName) {
    if (packageName.empty()) return false;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold. Refusing "/" keeps the name a single path component when EntryIn joins it to a
    // directory.
    for (char c : packageName)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

std::vector<fs::path> InstalledApps::ApplicationDirs() {
    std::vector<fs::path> dirs;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The user's directory goes first so that it takes precedence. With neither variable set it is
    // left out.
    if (dataHome && *dataHome) dirs.push_back(fs::path(dataHome) / "applications");
    else if (home && *home) dirs.push_back(fs::path(home) / ".local/share/applications");
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    std::stringstream parts(list);
    for (std::string dir; std::getline(parts, dir, ':');)
        if (!dir.empty()) dirs.push_back(fs::path(dir) / "applications");
    return dirs;
}

bool InstalledApps::FindDesktopEntry(std::string_view packageName, const std::vector<fs::path>& dirs) {
    std::string id = std::string(packageName) + ".desktop";
    // Returns at the first directory with an entry, even a hidden one; going on would let the
    // system's copy undo the user's deletion.
    for (const fs::path& dir : dirs)
        if (fs::path entry = EntryIn(dir, id); !entry.empty()) return !IsHidden(entry);
    return false;
}

bool InstalledApps::IsInstalled(std::string_view packageName) {
    if (!ValidName(packageName)) {
        Log::Warn("device: \"{}\" is not a package name", packageName);
        return false;
    }
#ifdef __ANDROID__
    return AndroidHasPackage(packageName);
#else
    return FindDesktopEntry(packageName, ApplicationDirs());
#endif
}

}  // namespace sr
