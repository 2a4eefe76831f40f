#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

const nlohmann::json* FindObject(const nlohmann::json& objects, const std::string& name) {
    for (const auto& o : objects) {
        if (o["name"] == name) return &o;
        if (const nlohmann::json* found = FindObject(o["children"], name)) return found;
    }
    return nullptr;
}

// The real program, headless, driven by a script that presses the start
// panel's button as a player would: once through a path with no button
// (a warning), once for real (the panel hides), once more on the hidden
// button (refused, as a player could not press it).
TEST(UiScriptedRunTest, AScriptPressesTheStartPanelsButton) {
    const fs::path dir = fs::temp_directory_path() / ("sirenrow-ui-run-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path snapshot = dir / "snapshot.json", log = dir / "log.txt";
    const std::string command = std::string("env SDL_AUDIODRIVER=dummy ") + SIRENROW_BINARY +
                                " --headless --frames 30 --scene " +
                                (fs::path(SIRENROW_FIXTURES) / "ui" / "start_panel.json").string() + " --script " +
                                (fs::path(SIRENROW_FIXTURES) / "ui" / "press_play.json").string() +
                                " --data-dir " + (dir / "data").string() + " --snapshot " + snapshot.string() +
                                " > " + log.string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::ifstream in(snapshot);
    nlohmann::json snap = nlohmann::json::parse(in);
    const nlohmann::json* panel = FindObject(snap["objects"], "Start Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ((*panel)["activeSelf"], false);

    std::ifstream logIn(log);
    std::string text((std::istreambuf_iterator<char>(logIn)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"/Canvas/Start Panel/Play Button/Label:Button\" has no such operation"), std::string::npos)
        << text;
    EXPECT_NE(text.find("button \"/Canvas/Start Panel/Play Button\" ignores the click: its object is inactive"),
              std::string::npos)
        << text;
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace sr::test
