#pragma once

#include "frontend/AssetBundleData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace sr {

class AssetBundle;
class GameObject;
class Image;
class Text;

// The bundle screen: downloads its list of content bundles one after the
// other through the download cache, showing the current download's
// progress and which bundle of how many is loading. Each bundle then either
// stays loaded, so the scenes inside it open by name, or has its named
// templates made into objects of the current scene and is unloaded. A
// failed download shows the error panel, whose retry reloads the scene;
// once every bundle is in, the continue button can open the next scene.
class LoadAssetBundles : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "LoadAssetBundles";
    static void Reflect(TypeBuilder<LoadAssetBundles>& t);

    int version = 5;  // bundle i is cached under version * i
    Ref<GameObject> errorDownloadDb;    // error panel; may be unset
    Ref<Image> downloadProgress;        // the current download's bar; may be unset
    Ref<Text> downloadProgressText;     // its percentage
    bool showContinue = false;
    Ref<GameObject> continueButtonSplash;  // may be unset
    Ref<Text> countText;                   // "2/5"; may be unset
    std::vector<AssetBundleData> assetBundleData;  // in download order
    Ref<GameObject> loadingObjGameplay;    // hidden once every bundle is in; may be unset
    bool canLoadScene = false;  // on: the bundles hold scenes and stay loaded; off: templates to make
    int indexOfDownloadableFiles = 0;  // run-time: the bundle being handled; the count once all are in
    bool removeCache = false;  // clear the download cache at start, in a development run only

    void Start() override;
    void Update() override;

    // Retry: the active scene again, from its first bundle.
    void ResumeDownLoad();
    void BtnContinue(std::string sceneName);
    void BtnContinue(int sceneNumber);
    void LoadSceneMethod(const AssetBundle& bundle);

    // The percentage text: the progress times 100, cut to a whole number, then "%".
    static std::string ProgressText(float progress);

private:
    Routine GetAssetBundle();
    void MakeTemplates(AssetBundleData& entry);
    void ShowError(const AssetBundleData& entry) const;
    void Finish();
    void ShowProgress();
};

}  // namespace sr
