/*
 * Fetches the listed bundles one by one in a coroutine while Update draws the progress of the same
 * download. The two meet in indexOfDownloadableFiles and the entry's www request, which the
 * coroutine sets and Update reads. When a bundle arrives, canLoadScene decides whether it is kept
 * loaded or has its templates instantiated. A failure ends the coroutine before Finish, so the
 * continue button is not shown from here and the way on is to reload the scene.
 */
#include "frontend/LoadAssetBundles.h"

#include "platform/content/AssetBundle.h"
#include "platform/content/AssetBundleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/device/Display.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <stdexcept>

namespace sr {

namespace {

// What the per-frame display trips over when the screen lacks a part.
struct MissingPart : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

// BtnContinue is registered twice under one name; the casts pick the overload, since its bare
// address would be ambiguous.
void LoadAssetBundles::Reflect(TypeBuilder<LoadAssetBundles>& t) {
    t.field("version", &LoadAssetBundles::version)
        .field("errorDownloadDb", &LoadAssetBundles::errorDownloadDb)
        .field("downloadProgress", &LoadAssetBundles::downloadProgress)
        .field("downloadProgressText", &LoadAssetBundles::downloadProgressText)
        .field("showContinue", &LoadAssetBundles::showContinue)
        .field("continueButtonSplash", &LoadAssetBundles::continueButtonSplash)
        .field("countText", &LoadAssetBundles::countText)
        .field("assetBundleData", &LoadAssetBundles::assetBundleData)
        .field("loadingObjGameplay", &LoadAssetBundles::loadingObjGameplay)
        .field("canLoadScene", &LoadAssetBundles::canLoadScene)
        .state("indexOfDownloadableFiles", &LoadAssetBundles::indexOfDownloadableFiles)
        .field("removeCache", &LoadAssetBundles::removeCache)
        .method("ResumeDownLoad", &LoadAssetBundles::ResumeDownLoad)
        .method("BtnContinue", static_cast<void (LoadAssetBundles::*)(std::string)>(&LoadAssetBundles::BtnContinue))
        .method("BtnContinue", static_cast<void (LoadAssetBundles::*)(int)>(&LoadAssetBundles::BtnContinue));
}

// The cast cuts instead of rounding, so 0.999 gives "99%" and a download just short of its end
// does not read "100%".
std::string LoadAssetBundles::ProgressText(float progress) {
    return std::to_string(static_cast<int>(progress * 100.0f)) + "%";
}

void LoadAssetBundles::Start() {
    Display::SetNeverSleep(true);
    // The clearing comes before the coroutine starts, so that even the first request meets an
    // emptied cache.
    if (Application::isDevelopmentRun() && removeCache) world().GetSystem<AssetBundleSystem>().ClearCache();
    StartCoroutine(GetAssetBundle());
}

Routine LoadAssetBundles::GetAssetBundle() {
    AssetBundleSystem& bundles = world().GetSystem<AssetBundleSystem>();
    const int count = static_cast<int>(assetBundleData.size());
    // The member itself is the loop counter, which is how Update knows the current entry. After
    // the last pass it equals count, one past the end, and after a failure it stays on the failed
    // entry.
    for (indexOfDownloadableFiles = 0; indexOfDownloadableFiles < count; ++indexOfDownloadableFiles) {
        const int i = indexOfDownloadableFiles;
        AssetBundleData& entry = assetBundleData[static_cast<std::size_t>(i)];
        if (countText) countText->text = std::to_string(i + 1) + "/" + std::to_string(count);
        Log::Info("Dowloading Started");
        Log::Info("{} Check ValueOfLoop", i);
        entry.www = bundles.GetAssetBundle(entry.url, static_cast<unsigned>(version * i), entry.sha256);
        // This copy of the pointer keeps the request alive across the frames waited below,
        // whatever happens to entry.www meanwhile.
        std::shared_ptr<AssetBundleRequest> request = entry.www;
        // At least one frame a bundle, even one the cache hands over at once:
        // the screen shows each download's progress before it moves on.
        do co_await NextFrame{};
        while (!request->isDone());
        // A request can end with an error, or without one and still give no bundle, so both are
        // tested. Either way the remaining bundles are not requested.
        if (!request->error().empty()) {
            ShowError(entry);
            co_return;
        }
        entry.assetbundle = request->assetBundle();
        if (!entry.assetbundle) {
            ShowError(entry);
            co_return;
        }
        if (canLoadScene) LoadSceneMethod(*entry.assetbundle);
        else MakeTemplates(entry);
    }
    Finish();
}

// Needs entry.assetbundle to be set, which GetAssetBundle has checked. A name the bundle lacks is
// logged and skipped, and the remaining names are still made.
void LoadAssetBundles::MakeTemplates(AssetBundleData& entry) {
    AssetBundle& bundle = *entry.assetbundle;
    for (const std::string& name : entry.prefabName) {
        Log::Info("PrefebName{}", name);
        TemplateRef source = bundle.LoadAsset(name);
        if (!source) {
            Log::Error("content bundle \"{}\" holds no object template \"{}\"", bundle.name(), name);
            continue;
        }
        GameObject* instance = world().Instantiate(*source);
        if (!instance) continue;
        instance->SetActive(true);
        Log::Info("AssetBundleObj: {}", instance->name);
    }
    // Unloading waits until the loop is through, because each template is loaded from this bundle.
    Log::Info("BundleName: {}", bundle.name());
    bundle.Unload();
    // Update does not meet the emptied request: GetAssetBundle moves the index on, and sets the
    // next entry's request, before it waits for another frame.
    entry.www.reset();
    Log::Info(" Spawned");
}

// Reads entry.www, so it must be called while the request is still held, before MakeTemplates
// drops it. An empty error text here means the download ended without a bundle.
void LoadAssetBundles::ShowError(const AssetBundleData& entry) const {
    Log::Warn("{}", entry.www->error().empty() ? "content bundle " + entry.url + " holds no bundle" : entry.www->error());
    if (errorDownloadDb) errorDownloadDb->SetActive(true);
}

// Reached only when no bundle failed; an empty list also gets here, with nothing requested.
void LoadAssetBundles::Finish() {
    if (showContinue && continueButtonSplash) continueButtonSplash->SetActive(true);
    if (loadingObjGameplay) loadingObjGameplay->SetActive(false);
}

// Opens no scene: it logs the number of scene paths and then each path. The bundle stays loaded,
// and a scene is opened later through BtnContinue.
void LoadAssetBundles::LoadSceneMethod(const AssetBundle& bundle) {
    const std::vector<std::string>& paths = bundle.GetAllScenePaths();
    Log::Info("{}", paths.size());
    for (const std::string& path : paths) Log::Info("{}", path);
}

void LoadAssetBundles::Update() {
    if (!downloadProgress || !downloadProgress->gameObject().activeInHierarchy()) return;
    // Once all bundles are in, the index equals the list's size, and ShowProgress would read past
    // the end.
    if (indexOfDownloadableFiles >= static_cast<int>(assetBundleData.size())) return;
    try {
        ShowProgress();
    } catch (const MissingPart&) {
        Log::Info("Catch");
    }
}

// The bar is filled before the text is looked for, so a screen without a percentage text still
// shows a moving bar. Update catches the MissingPart, and only that type, and tries again next
// frame.
void LoadAssetBundles::ShowProgress() {
    const AssetBundleData& entry = assetBundleData[static_cast<std::size_t>(indexOfDownloadableFiles)];
    if (!entry.www) throw MissingPart("no download request");
    float progress = entry.www->progress();
    downloadProgress->SetFillAmount(progress);
    if (!downloadProgressText) throw MissingPart("no percentage text");
    downloadProgressText->text = ProgressText(progress);
}

void LoadAssetBundles::ResumeDownLoad() { world().sceneManager().LoadScene(world().sceneManager().GetActiveScene().name); }

void LoadAssetBundles::BtnContinue(std::string sceneName) { world().sceneManager().LoadScene(sceneName); }

void LoadAssetBundles::BtnContinue(int sceneNumber) { world().sceneManager().LoadScene(sceneNumber); }

}  // namespace sr
