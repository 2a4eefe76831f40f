/*
 * Checks how installed apps are found by looking for desktop entries in the XDG application
 * folders. The fixture points the XDG variables at a temporary tree, tests write entries into it,
 * and Application::IsAppInstalled answers from what lies there. Folder order matters: the user's
 * data home comes before the system folders, and the first match decides.
 */
#include "platform/device/Application.h"
#include "platform/device/InstalledApps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

// A throw-away XDG tree: a user data home and two system data dirs.
class InstalledAppsTest : public ::testing::Test {
protected:
    // The process id in the path keeps test processes that run at the same time out of each
    // other's trees. Both variables must be saved before setenv replaces them.
    InstalledAppsTest() {
        root = fs::temp_directory_path() / ("sirenrow-xdg-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* d : {"home/applications", "sys1/applications", "sys2/applications/kde4"})
            fs::create_directories(root / d);
        Save("XDG_DATA_HOME");
        Save("XDG_DATA_DIRS");
        setenv("XDG_DATA_HOME", (root / "home").c_str(), 1);
        setenv("XDG_DATA_DIRS", ((root / "sys1").string() + ":" + (root / "sys2").string()).c_str(), 1);
    }
    // A variable that was not set before is unset again, not left empty, so later tests in the
    // process see the original environment.
    ~InstalledAppsTest() override {
        for (const auto& [name, value] : saved)
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        fs::remove_all(root);
    }
    // Writing the same path again replaces the entry. Folders are not created here, so `relative`
    // must lie in one the constructor made.
    void Entry(const std::string& relative, const std::string& body = "[Desktop Entry]\nType=Application\nName=App\n") {
        std::ofstream(root / relative) << body;
    }
    void Save(const std::string& name) {
        // The value is copied at once, since a later setenv may invalidate the pointer that getenv
        // returned.
        const char* v = std::getenv(name.c_str());
        saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    fs::path root;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(InstalledAppsTest, AnAppIsInstalledWhenADesktopEntryCarriesItsPackageName) {
    EXPECT_FALSE(Application::IsAppInstalled("com.facebook.katana"));
    // Placed in the last folder of the search path, so the lookup has to go through all of them.
    Entry("sys2/applications/com.facebook.katana.desktop");
    EXPECT_TRUE(Application::IsAppInstalled("com.facebook.katana"));
    EXPECT_FALSE(Application::IsAppInstalled("com.facebook"));  // whole ids only
    EXPECT_FALSE(Application::IsAppInstalled("katana"));

    // A subfolder is part of the id: kde4/okular.desktop is "kde4-okular".
    Entry("sys2/applications/kde4/okular.desktop");
    EXPECT_TRUE(Application::IsAppInstalled("kde4-okular"));
    EXPECT_FALSE(Application::IsAppInstalled("okular"));
}

TEST_F(InstalledAppsTest, TheFirstDirectoryHoldingTheEntryDecides) {
    Entry("sys1/applications/org.example.Chat.desktop");
    EXPECT_TRUE(Application::IsAppInstalled("org.example.Chat"));
    // The user removed it: their hidden copy masks the system's.
    Entry("home/applications/org.example.Chat.desktop", "[Desktop Entry]\nName=Chat\nHidden=true\n");
    EXPECT_FALSE(Application::IsAppInstalled("org.example.Chat"));
    // "Hidden" in another group says nothing about the entry.
    Entry("home/applications/org.example.Chat.desktop", "[Desktop Entry]\nName=Chat\n[Desktop Action x]\nHidden=true\n");
    EXPECT_TRUE(Application::IsAppInstalled("org.example.Chat"));
}

TEST_F(InstalledAppsTest, SearchPathFollowsTheEnvironmentWithItsDefaults) {
    auto dirs = InstalledApps::ApplicationDirs();
    ASSERT_EQ(dirs.size(), 3u);
    EXPECT_EQ(dirs[0], root / "home/applications");
    EXPECT_EQ(dirs[2], root / "sys2/applications");
    // The environment is read on each call, so the change shows without any reset. With no
    // XDG_DATA_DIRS, the two standard system folders take its place.
    unsetenv("XDG_DATA_DIRS");
    setenv("XDG_DATA_HOME", "", 1);
    dirs = InstalledApps::ApplicationDirs();
    ASSERT_EQ(dirs.size(), 3u);
    EXPECT_EQ(dirs[1], fs::path("/usr/local/share/applications"));
    EXPECT_EQ(dirs[2], fs::path("/usr/share/applications"));
}

TEST_F(InstalledAppsTest, NamesThatCouldEscapeTheFolderAreNotPackages) {
    // Joined to the folder name, "../x" would lead to this existing file, so only the check of the
    // name itself can make the lookup fail.
    Entry("home/x.desktop");  // outside applications/
    for (const char* bad : {"../x", "", "a/b", "com.example game"})
        EXPECT_FALSE(Application::IsAppInstalled(bad)) << bad;
}

}  // namespace
}  // namespace sr::test
