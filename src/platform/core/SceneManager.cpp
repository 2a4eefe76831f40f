/*
 * Carries out scene changes, most of them through a queue that ApplyPendingSwap works off. A
 * synchronous entry has no operation and is parsed, if need be, and built during the swap itself.
 * An asynchronous one is parsed by a worker, collected by PollLoads, built in slices by
 * StageParsedScenes and only then swapped in. Both routes end in Install, which unloads the old
 * scenes once the new objects exist. Queued failures end up in lastError_ and the operation, while
 * LoadSceneNow and LoadPersistent skip the queue and throw to their caller.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/DataError.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectBuilder.h"

#include <chrono>
#include <fstream>

namespace sr {

namespace fs = std::filesystem;

namespace {

// Reads only a scene file's top-level "name", so the build list can be
// known at start-up without parsing whole scenes.
struct NameReader : nlohmann::json_sax<Json> {
    // Objects and arrays open so far; 1 means directly inside the outermost one.
    int depth = 0;
    bool nextIsName = false;
    std::optional<std::string> name;

    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t) override { return Scalar(); }
    bool number_unsigned(number_unsigned_t) override { return Scalar(); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool string(string_t& s) override {
        if (nextIsName) {
            name = s;
            return false;  // found it: stop reading
        }
        return true;
    }
    bool binary(binary_t&) override { return Scalar(); }
    bool start_object(std::size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override {
        // In {"objects": [{"name": "A"}]} the inner key arrives at depth 3, so only the scene's
        // own name arms the flag.
        nextIsName = depth == 1 && k == "name";
        return true;
    }
    // Returning false ends the parse without an exception, and a malformed file merely leaves name
    // unset.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    // Any value that is not a string disarms the flag, so {"name": 5} does not make a later string
    // pass for the name.
    bool Scalar() {
        nextIsName = false;
        return true;
    }
    bool Open() {
        nextIsName = false;
        ++depth;
        return true;
    }
    bool Close() {
        --depth;
        return true;
    }
};

// Gives an empty string when the file cannot be opened, and the file's stem when no name was read:
// scenes/Startup.json becomes "Startup". The result of sax_parse is no guide here, because finding
// the name also stops the parse with false.
std::string SceneNameOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    NameReader reader;
    Json::sax_parse(in, &reader);
    return reader.name.value_or(file.stem().string());
}

}  // namespace

SceneManager::SceneManager(World& world) : world_(world), templates_(world.assetsRoot()) {}

// Members are destroyed in reverse order of declaration, so pending_ goes before templates_. A
// future from std::async blocks until its worker ends, which keeps templates_ alive for as long as
// a worker uses it. Keep that order in the header.
SceneManager::~SceneManager() = default;

void SceneManager::LoadBuildList() {
    fs::path file = world_.assetsRoot() / "build.json";
    Json list = ReadJsonFile(file, "build.json");
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array())
        throw DataError("build.json: expected {\"scenes\": [\"scenes/<file>.json\", ...]}");
    // Filled aside and moved in at the end, so a bad item that throws leaves the previous list
    // whole.
    std::vector<BuildEntry> entries;
    for (std::size_t i = 0; i < list["scenes"].size(); ++i) {
        const Json& item = list["scenes"][i];
        std::string where = "build.json: scenes item " + std::to_string(i);
        if (!item.is_string()) throw DataError(where + ": expected a scene file path, got " + JsonKindName(item));
        std::string path = item.get<std::string>();
        fs::path sceneFile = templates_.Resolve(path, file);
        if (sceneFile.empty()) throw DataError(where + ": no scene file \"" + path + "\"");
        entries.push_back({SceneNameOf(sceneFile), path, sceneFile});
    }
    buildList_ = std::move(entries);
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    // The first match wins; a later entry with the same name cannot be reached by name.
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::optional<std::pair<SceneManager::BuildEntry, int>> SceneManager::Lookup(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        std::string message = "scene \"";
        message.append(name).append("\" is not in the build list");
        Fail(message);
        return std::nullopt;
    }
    return std::make_pair(buildList_[index], index);
}

void SceneManager::AddScene(TemplateRef document) {
    // Taking out the old one first keeps names unique in addedScenes_, so AddedScene has at most
    // one match.
    RemoveScene(document->name());
    addedScenes_.push_back(std::move(document));
}

void SceneManager::RemoveScene(std::string_view name) {
    std::erase_if(addedScenes_, [&](const TemplateRef& t) { return t->name() == name; });
}

bool SceneManager::HasScene(std::string_view name) const { return BuildIndexOf(name) >= 0 || AddedScene(name); }

TemplateRef SceneManager::AddedScene(std::string_view name) const {
    for (const TemplateRef& t : addedScenes_)
        if (t->name() == name) return t;
    return nullptr;
}

void SceneManager::QueueAdded(TemplateRef document, std::shared_ptr<AsyncOperation> operation) {
    BuildEntry entry{document->name(), document->displayPath(), document->file()};
    // The values follow the member order of Pending. With the document already set, no file is
    // read for this entry, and -1 marks it as outside the build list.
    pending_.push_back(Pending{std::move(entry), -1, std::move(operation), {}, std::move(document), {}, nullptr, {}, false});
}

bool SceneManager::LoadScene(std::string_view name) {
    if (BuildIndexOf(name) < 0) {
        if (TemplateRef added = AddedScene(name)) {
            QueueAdded(std::move(added), nullptr);
            return true;
        }
    }
    // Reached with an unknown name too, so that Lookup logs it and records the error.
    auto found = Lookup(name);
    if (!found) return false;
    pending_.push_back(Pending{found->first, found->second, nullptr, {}, nullptr, {}, nullptr, {}, false});
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        FailNoBuildPosition(buildIndex);
        return false;
    }
    pending_.push_back(Pending{buildList_[buildIndex], buildIndex, nullptr, {}, nullptr, {}, nullptr, {}, false});
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (BuildIndexOf(name) < 0) {
        if (TemplateRef added = AddedScene(name)) {
            // Already parsed: it only waits for the swap.
            auto operation = std::make_shared<AsyncOperation>();
            operation->SetProgress(0.9f);
            QueueAdded(std::move(added), operation);
            return operation;
        }
    }
    auto found = Lookup(name);
    if (!found) return nullptr;
    return StartAsync(found->first, found->second);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        FailNoBuildPosition(buildIndex);
        return nullptr;
    }
    return StartAsync(buildList_[buildIndex], buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::StartAsync(BuildEntry entry, int buildIndex) {
    auto operation = std::make_shared<AsyncOperation>();
    // The worker gets its own copies of the entry and the operation, since this Pending is moved
    // around while the parse runs.
    Pending p{entry, buildIndex, operation, {}, nullptr, {}, nullptr, {}, false};
    TemplateLibrary& library = templates_;
    // The worker only reads files and parses them; objects are made on the
    // main thread, a few roots a frame, before the swap.
    p.parsed = std::async(std::launch::async, [&library, entry, operation]() -> TemplateRef {
        operation->SetProgress(0.05f);
        TemplateRef document = Template::Parse(entry.file, entry.path);
        operation->SetProgress(0.45f);
        // Maps the library's 0 to 1 onto the stretch after parsing. At f = 1 this gives 0.89955,
        // so 0.9 shows only once Preload has returned.
        library.Preload(*document, [&](float f) { operation->SetProgress(0.45f + 0.45f * f * 0.999f); });
        operation->SetProgress(0.9f);
        return document;
    });
    pending_.push_back(std::move(p));
    return operation;
}

void SceneManager::PollLoads() {
    for (auto& p : pending_) {
        // Passes over synchronous loads and those already parsed or failed; a future is no longer
        // valid after get(), so it must not be asked twice.
        if (!p.operation || p.document || !p.error.empty() || !p.parsed.valid()) continue;
        // A zero wait only asks whether the worker is done and never blocks the frame.
        if (p.parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
        try {
            // Rethrows here whatever the worker threw. The text is kept, and ApplyPendingSwap
            // reports it with the other failures.
            p.document = p.parsed.get();
        } catch (const std::exception& e) {
            p.error = e.what();
        }
    }
}

// Can stop after any piece and go on in the next call, because the progress lives in p.builder.
// Loads are built in queue order. The clock is read after a piece, so each call gets at least one
// done and may overrun the budget by the length of that piece.
void SceneManager::StageParsedScenes() {
    // A piece or more a frame (a root, a batch of an object's children,
    // a batch of field settings), stopping once the frame has given the
    // building this long.
    constexpr auto kBudget = std::chrono::milliseconds(8);
    const auto start = std::chrono::steady_clock::now();
    const auto spent = [&] { return std::chrono::steady_clock::now() - start >= kBudget; };
    for (auto& p : pending_) {
        if (!p.operation || !p.document || p.staged || !p.error.empty()) continue;
        try {
            // A builder is already there when an earlier frame ran out of time halfway through
            // this scene.
            if (!p.builder) {
                p.builder = std::make_unique<ObjectBuilder>(world_, templates_);
                p.builder->Begin(*p.document);
            }
            while (p.builder->BuildNextRoot())
                if (spent()) return;
            while (p.builder->SetNextFields())
                if (spent()) return;
            p.roots = p.builder->FinishRoots();
            p.staged = true;
            // ApplyPendingSwap compares this with the current frame: built in frame 120, the scene
            // is swapped in at 121 or later.
            p.stagedInFrame = world_.time().frameCount;
        } catch (const std::exception& e) {
            p.error = e.what();
        }
        // Done or failed, the builder is no longer needed; finished objects have moved to p.roots.
        p.builder.reset();
        if (spent()) return;
    }
}

void SceneManager::ApplyPendingSwap() {
    if (pending_.empty()) return;
    // Polling first lets a document that has just arrived start building in the same frame.
    PollLoads();
    StageParsedScenes();
    std::vector<Pending> ready;
    std::vector<Pending> waiting;
    // Failed loads count as ready so that they get reported. A load held back by
    // allowSceneActivation stays in the queue with its objects built and does not block those
    // behind it.
    for (auto& p : pending_) {
        // The swap's awakenings get a frame of their own, never the one
        // that finished the building.
        bool isReady = !p.operation || !p.error.empty() ||
                       (p.staged && p.operation->allowSceneActivation && world_.time().frameCount > p.stagedInFrame);
        (isReady ? ready : waiting).push_back(std::move(p));
    }
    // Settled before any swap runs: code that a swap sets off may queue another load, which then
    // lands in pending_ without disturbing the loop below and waits for the next call.
    pending_ = std::move(waiting);
    // Each entry replaces the scene of the one before, so with two ready loads the later one
    // remains.
    for (auto& p : ready) {
        try {
            // Thrown again so that stored errors and those of a synchronous load share one
            // handler.
            if (!p.error.empty()) throw DataError(p.error);
            if (p.staged) {
                Install(*p.document, p.buildIndex, std::move(p.roots));
            } else {
                // Only synchronous loads get here; the document is already set when the scene came
                // from AddScene.
                TemplateRef document = p.document ? p.document : Template::Parse(p.entry.file, p.entry.path);
                Swap(*document, p.buildIndex);
            }
            if (p.operation) p.operation->Finish();
        } catch (const std::exception& e) {
            Fail(e.what());
            if (p.operation) p.operation->Finish(e.what());
        }
    }
}

// Tries the build list, then the added scenes, then a file path, so a known name hides a file of
// the same name.
void SceneManager::LoadSceneNow(std::string_view nameOrFile) {
    int index = BuildIndexOf(nameOrFile);
    if (index >= 0) {
        Swap(*Template::Parse(buildList_[index].file, buildList_[index].path), index);
        return;
    }
    if (TemplateRef added = AddedScene(nameOrFile)) {
        Swap(*added, -1);
        return;
    }
    fs::path file(nameOrFile);
    // With an error code the check does not throw, and an unreadable path ends in the same
    // DataError as a missing one.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        throw DataError("no scene \"" + std::string(nameOrFile) + "\": neither a build-list name nor a file");
    Swap(*Template::Parse(file, std::string(nameOrFile)), -1);
}

void SceneManager::LoadPersistent(const fs::path& file) {
    TemplateRef document = Template::Parse(file, file.string());
    // Everything is built before Commit, so an error adds nothing. Install is left out because no
    // scene is to be unloaded.
    ObjectBuilder builder(world_, templates_);
    auto roots = builder.BuildAll(*document);
    world_.Commit(std::move(roots), world_.PersistentScene());
}

void SceneManager::Swap(const Template& document, int buildIndex) {
    // Build first: a file with an error throws here and the old scene stays.
    ObjectBuilder builder(world_, templates_);
    Install(document, buildIndex, builder.BuildAll(document));
}

void SceneManager::Install(const Template& document, int buildIndex, std::vector<std::unique_ptr<GameObject>> roots) {
    world_.UnloadNonPersistentScenes();
    SceneData& scene = world_.CreateScene(document.name(), document.file().string(), buildIndex);
    // Made active before Commit, so objects that come alive there already find the new scene
    // through GetActiveScene.
    world_.SetActiveScene(scene);
    world_.Commit(std::move(roots), scene);
    Log::Info("scene \"{}\" loaded", document.name());
}

void SceneManager::FailNoBuildPosition(int buildIndex) {
    Fail(fmt::format("no scene at build position {} (the build list has {})", buildIndex, buildList_.size()));
}

void SceneManager::Fail(const std::string& message) {
    Log::Error("{}", message);
    // Stays until another failure replaces it; a later successful load does not clear it.
    lastError_ = message;
}

Scene SceneManager::GetActiveScene() const {
    SceneData* s = world_.activeScene();
    // The empty Scene has handle 0, so IsValid() is false.
    if (!s) return {};
    return Scene{s->name, s->path, s->buildIndex, s->handle};
}

}  // namespace sr
