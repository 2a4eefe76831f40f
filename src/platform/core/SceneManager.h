#pragma once

#include "platform/core/AsyncOperation.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/TemplateLibrary.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sr {

class GameObject;
class World;

// The build list and scene changes. Every change replaces every loaded scene
// except the persistent one; the swap happens at the end of the frame, so
// the frame that asked for it finishes in the old scene. An asynchronous
// load's objects are built a few pieces a frame once its file is parsed, and
// switched in at the frame after, so a big scene never stalls one frame with
// all of its construction.
class SceneManager {
public:
    struct BuildEntry {
        std::string name;  // the scene file's own "name"
        std::string path;  // as written in build.json, relative to the assets folder
        std::filesystem::path file;
    };

    explicit SceneManager(World& world);
    ~SceneManager();

    // Reads assets/build.json: {"scenes": ["scenes/Startup.json", ...]}.
    // Throws DataError naming the file and the entry.
    void LoadBuildList();
    const std::vector<BuildEntry>& buildList() const { return buildList_; }
    int BuildIndexOf(std::string_view name) const;

    // Queue a swap to a build-list name or position; false (with a log line)
    // when the scene is unknown.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // Reads and parses off the main thread; nullptr when the scene is unknown.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // Replaces the loaded scenes with a build-list name or a scene file path
    // right now. Throws DataError; on error the loaded scenes are untouched.
    void LoadSceneNow(std::string_view nameOrFile);
    // Builds a file's objects into the persistent scene (the --script file).
    void LoadPersistent(const std::filesystem::path& file);

    // Scenes from outside the build list, such as those of a loaded content
    // bundle: they open by name (a build-list name comes first) until
    // withdrawn. Adding a scene of a name already added replaces it.
    void AddScene(TemplateRef document);
    void RemoveScene(std::string_view name);
    bool HasScene(std::string_view name) const;

    Scene GetActiveScene() const;
    TemplateLibrary& templates() { return templates_; }

    // The message of the last scene change that failed, for the command line.
    const std::optional<std::string>& lastError() const { return lastError_; }

    // Frame-loop steps.
    void PollLoads();
    void ApplyPendingSwap();

private:
    struct Pending {
        BuildEntry entry;
        int buildIndex = -1;
        std::shared_ptr<AsyncOperation> operation;  // null for a synchronous load
        std::future<TemplateRef> parsed;
        TemplateRef document;
        std::string error;
        std::unique_ptr<ObjectBuilder> builder;  // while an asynchronous load's objects are built
        std::vector<std::unique_ptr<GameObject>> roots;
        bool staged = false;  // every object built, waiting for the swap
        std::int64_t stagedInFrame = 0;
    };

    std::optional<std::pair<BuildEntry, int>> Lookup(std::string_view name);
    std::shared_ptr<AsyncOperation> StartAsync(BuildEntry entry, int buildIndex);
    TemplateRef AddedScene(std::string_view name) const;
    void QueueAdded(TemplateRef document, std::shared_ptr<AsyncOperation> operation);
    void StageParsedScenes();
    void Swap(const Template& document, int buildIndex);
    void Install(const Template& document, int buildIndex, std::vector<std::unique_ptr<GameObject>> roots);
    void Fail(const std::string& message);
    void FailNoBuildPosition(int buildIndex);

    World& world_;
    TemplateLibrary templates_;
    std::vector<BuildEntry> buildList_;
    std::vector<TemplateRef> addedScenes_;
    std::vector<Pending> pending_;
    std::optional<std::string> lastError_;
};

}  // namespace sr
