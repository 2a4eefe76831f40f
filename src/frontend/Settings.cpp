/*
 * Applies the stored graphics level and sound switch, and keeps the buttons' pictures in step with
 * them. Start fills in missing keys, then goes through SetQuality and IntializeSound, the same
 * paths the buttons use. Each change is written to Prefs, so the next settings screen starts from
 * it.
 */
#include "frontend/Settings.h"

#include "kits/vehicle/TrafficManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/store/Prefs.h"

namespace sr {

namespace {

// Sets the button's picture and shows or hides its first child as the tick; a button without
// children just changes picture.
void Mark(Image* image, const Picture& picture, bool on) {
    if (!image) return;
    image->SetPicture(picture);
    GameObject& owner = image->gameObject();
    if (owner.childCount() > 0) owner.child(0).SetActive(on);
}

}  // namespace

void Settings::Reflect(TypeBuilder<Settings>& t) {
    t.field("Quality", &Settings::Quality)
        .field("sound", &Settings::sound)
        .field("selected", &Settings::selected)
        .field("unSelected", &Settings::unSelected)
        .field("camera", &Settings::camera)
        .method("SetQuality", &Settings::SetQuality)
        .method("ChangeBGSoundMode", &Settings::ChangeBGSoundMode)
        .method("IntializeSound", &Settings::IntializeSound)
        .method("UnselectAll", &Settings::UnselectAll);
}

void Settings::Start() {
    // Seeds the key only when it is missing, so an earlier choice survives, and does so before the
    // reads below.
    if (!Prefs::HasKey(kQualityKey)) Prefs::SetInt(kQualityKey, kDefaultLevel);
    if (!Prefs::HasKey("BGSound")) Prefs::SetInt("BGSound", 1);
    SetQuality(Prefs::GetInt(kQualityKey));
    IntializeSound();
}

void Settings::UnselectAll() {
    for (const Ref<Image>& button : Quality) Mark(button.get(), unSelected, false);
}

void Settings::SetQuality(int QualityLevel) {
    UnselectAll();
    // An out-of-range level leaves no button selected, and the camera, traffic limits, preset and
    // stored level as they were.
    if (QualityLevel < 0 || QualityLevel >= static_cast<int>(kLevels.size())) return;
    const Level& level = kLevels[static_cast<std::size_t>(QualityLevel)];
    // The list of buttons may be shorter than kLevels; the level then still applies, without a
    // mark.
    if (static_cast<std::size_t>(QualityLevel) < Quality.size())
        Mark(Quality[static_cast<std::size_t>(QualityLevel)].get(), selected, true);
    if (camera) camera->farClipPlane = level.farClipPlane;
    if (TrafficManager* traffic = TrafficManager::Instance()) {
        traffic->maxPedestrians = level.maxPedestrians;
        traffic->maxVehicles = level.maxVehicles;
    }
    QualitySettings::SetQualityLevel(QualityLevel);
    Prefs::SetInt(kQualityKey, QualityLevel);
}

void Settings::ShowSound(bool on) {
    Mark(sound.get(), on ? selected : unSelected, on);
    AudioListener::SetVolume(on ? 1.0f : 0.0f);
}

void Settings::IntializeSound() { ShowSound(Prefs::GetInt("BGSound") == 1); }

void Settings::ChangeBGSoundMode() {
    // Only 1 counts as on, as in IntializeSound, so any other stored value switches to 1.
    int now = Prefs::GetInt("BGSound") == 1 ? 0 : 1;
    Prefs::SetInt("BGSound", now);
    ShowSound(now == 1);
}

}  // namespace sr
