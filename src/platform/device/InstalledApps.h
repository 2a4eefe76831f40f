#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

// Whether another app is installed, by its package name
// ("com.facebook.katana"). On Android the package manager answers; on the
// desktop, an XDG application whose desktop-file id is the package name
// (com.facebook.katana.desktop) in $XDG_DATA_HOME/applications or any of
// $XDG_DATA_DIRS/applications; the first directory holding it decides, so
// a user's copy marked Hidden=true hides the system's.
class InstalledApps {
public:
    static bool IsInstalled(std::string_view packageName);

    // The desktop search path, in precedence order, from the environment.
    static std::vector<std::filesystem::path> ApplicationDirs();
    // The desktop lookup itself, over `dirs`.
    static bool FindDesktopEntry(std::string_view packageName, const std::vector<std::filesystem::path>& dirs);

private:
    static bool ValidName(std::string_view packageName);
};

}  // namespace sr
