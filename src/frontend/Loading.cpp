/*
 * Runs a scene load in two stages: a coroutine waits and stores the operation, then Update polls
 * it until it is done. Until the operation is stored, Update does nothing and the screen keeps its
 * current reading.
 */
#include "frontend/Loading.h"

#include "ads/AdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdio>

namespace sr {

void Loading::Reflect(TypeBuilder<Loading>& t) {
    t.field("loadingBar", &Loading::loadingBar).field("LoadingCounter", &Loading::LoadingCounter);
}

std::string Loading::CounterText(float progress) {
    float percent = progress * 100.0f;
    char number[32];
    std::snprintf(number, sizeof number, "%.7g", static_cast<double>(percent));
    std::string shown(number);
    // Cuts rather than rounds: a third gives "33.33333" and shows as "33.3 %", while 1 shows as
    // "100 %".
    if (shown.size() > 4) shown.resize(4);
    return shown + " %";
}

void Loading::OnEnable() {
    if (loadingBar) loadingBar->SetFillAmount(0);
    if (LoadingCounter) LoadingCounter->text = "0 %";
}

void Loading::LoadLevel(std::string level, float delay) {
    // Activated before the wait, so the screen is already up during the delay.
    gameObject().SetActive(true);
    StartCoroutine(LoadByName(std::move(level), delay));
}

void Loading::LoadLevel(int level, float delay) {
    gameObject().SetActive(true);
    StartCoroutine(LoadByIndex(level, delay));
}

// The name is taken by value because the coroutine outlives its caller; a reference could dangle
// after the wait.
Routine Loading::LoadByName(std::string level, float delay) {
    co_await WaitForSeconds(delay);
    a = world().sceneManager().LoadSceneAsync(level);
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAdds();
}

Routine Loading::LoadByIndex(int level, float delay) {
    co_await WaitForSeconds(delay);
    // Here the advert is requested before the load starts, the reverse of LoadByName. With no ads
    // manager the load goes ahead alone.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAdds();
    a = world().sceneManager().LoadSceneAsync(level);
}

void Loading::Update() {
    if (!a) return;
    float progress = a->progress();
    if (loadingBar) loadingBar->SetFillAmount(progress);
    if (LoadingCounter) LoadingCounter->text = CounterText(progress);
    if (a->isDone()) world().Destroy(&gameObject());
}

}  // namespace sr
