/*
 * Loads the settings screen from its JSON scene and checks that one choice of level reaches all
 * its effects together: the stored preference, the camera's far clip plane, the traffic caps, the
 * quality preset and the drawn buttons. The sound switch gets the same treatment, with its key,
 * the listener's volume and its button. The fixture registers the component types and binds an
 * in-memory store, but leaves the loading to Open, so a test can seed preferences first and see
 * the screen start from them.
 */
#include "frontend/FrontendTypes.h"
#include "frontend/Settings.h"
#include "kits/vehicle/TrafficManager.h"
#include "kits/vehicle/VehicleTypes.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderTypes.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>

namespace sr::test {
namespace {

// Compared with == against each button's Image colour, so a change to the screen's selected colour
// has to be made here too.
const Color kSelected{0.18f, 0.8f, 0.443f, 1};

class SettingsTest : public ::testing::Test {
protected:
    // The store is bound here and not in Open, because tests write preferences between the two.
    SettingsTest() {
        RegisterUiTypes(world.types);
        RegisterRenderTypes(world.types);
        RegisterAudioTypes(world.types);
        RegisterVehicleTypes(world.types);
        RegisterFrontendTypes(world.types);
        Prefs::Bind(store.get());
    }
    // The store is a member and is destroyed after this body has run, so Prefs is unbound while it
    // still exists. The quality level is static state and would otherwise carry over into the next
    // test.
    ~SettingsTest() override {
        Prefs::Bind(nullptr);
        QualitySettings::SetQualityLevel(QualitySettings::kDefaultLevel);
    }
    // The step after loading gives the screen its start, when stored values are applied.
    // Preferences it should start from must be set before this call.
    void Open() {
        world.Load("frontend/Settings.json");
        world.Step();
    }
    Settings& Screen() { return *world.Find("/Canvas/Settings").GetComponent<Settings>(); }
    float FarClip() { return world.Find("/Camera").GetComponent<Camera>()->farClipPlane; }
    TrafficManager& Traffic() { return *world.Find("/Traffic").GetComponent<TrafficManager>(); }
    // Which level buttons are drawn selected, with their marks shown.
    std::array<bool, 3> Marked() {
        std::array<bool, 3> marked{};
        const char* names[] = {"Low", "Medium", "High"};
        for (std::size_t i = 0; i < 3; ++i) {
            GameObject& button = world.Find(std::string("/Canvas/Settings/") + names[i]);
            bool drawnSelected = button.GetComponent<Image>()->color == kSelected;
            // Colour and mark must agree, so a button that was only half updated fails here even
            // when the returned array is the expected one.
            EXPECT_EQ(drawnSelected, button.child(0).activeSelf()) << names[i];
            marked[i] = drawnSelected;
        }
        return marked;
    }
    bool SoundShownOn() {
        GameObject& button = world.Find("/Canvas/Settings/Sound");
        bool drawnOn = button.GetComponent<Image>()->color == kSelected;
        EXPECT_EQ(drawnOn, button.child(0).activeSelf());
        return drawnOn;
    }

    // Declared before the world, so it is destroyed after it.
    std::unique_ptr<Store> store = Store::OpenInMemory();
    TestWorld world;
};

TEST_F(SettingsTest, AFirstRunStoresAndAppliesMediumWithSoundOn) {
    Open();
    // The fallback of -1 would show if the key had been left unset, so a 1 proves that the default
    // was written to the store and not merely assumed.
    EXPECT_EQ(Prefs::GetInt("QualityLevel", -1), 1);
    EXPECT_EQ(Prefs::GetInt("BGSound", -1), 1);
    EXPECT_EQ(FarClip(), 100);
    EXPECT_EQ(Traffic().maxPedestrians, 15);
    EXPECT_EQ(Traffic().maxVehicles, 15);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(Marked(), (std::array<bool, 3>{false, true, false}));
    EXPECT_TRUE(SoundShownOn());
}

TEST_F(SettingsTest, EachLevelSetsDistanceCapsPresetAndStoresItself) {
    struct Case {
        int level;
        float farClip;
        int pedestrians, vehicles;
    };
    Open();
    // From the first-run level 1 the order 2, 0, 1 makes each call a real change, so a call that
    // did nothing would be caught by the values the one before it left.
    for (Case c : {Case{2, 130, 20, 20}, Case{0, 70, 8, 5}, Case{1, 100, 15, 15}}) {
        Screen().SetQuality(c.level);
        EXPECT_EQ(FarClip(), c.farClip) << c.level;
        EXPECT_EQ(Traffic().maxPedestrians, c.pedestrians) << c.level;
        EXPECT_EQ(Traffic().maxVehicles, c.vehicles) << c.level;
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(Prefs::GetInt("QualityLevel"), c.level);
        std::array<bool, 3> expected{};
        expected[static_cast<std::size_t>(c.level)] = true;
        EXPECT_EQ(Marked(), expected) << c.level;
    }
}

TEST_F(SettingsTest, TheStoredLevelIsAppliedWhenTheScreenStarts) {
    // Both seeds differ from the first-run defaults of 1, so the values below show that the store
    // was read.
    Prefs::SetInt("QualityLevel", 0);
    Prefs::SetInt("BGSound", 0);
    Open();
    EXPECT_EQ(FarClip(), 70);
    EXPECT_EQ(Traffic().maxVehicles, 5);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_FALSE(SoundShownOn());
}

TEST_F(SettingsTest, AnOutOfRangeLevelOnlyClearsTheButtons) {
    Prefs::SetInt("QualityLevel", 2);
    Open();
    // One past the last level and one before the first. Level 2 is seeded because its values
    // differ from the defaults, so a fall back to level 1 would show as well.
    for (int level : {3, -1}) {
        Screen().SetQuality(level);
        EXPECT_EQ(Marked(), (std::array<bool, 3>{})) << level;
        EXPECT_EQ(Prefs::GetInt("QualityLevel"), 2);
        EXPECT_EQ(FarClip(), 130);
        EXPECT_EQ(Traffic().maxPedestrians, 20);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    }
}

TEST_F(SettingsTest, SwitchingSoundTwiceComesBackWithScreenKeyAndVolumeAgreeing) {
    Open();
    Screen().ChangeBGSoundMode();
    EXPECT_EQ(Prefs::GetInt("BGSound"), 0);
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_FALSE(SoundShownOn());
    Screen().ChangeBGSoundMode();
    EXPECT_EQ(Prefs::GetInt("BGSound"), 1);
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_TRUE(SoundShownOn());
}

TEST_F(SettingsTest, AWrongFormStoredSoundValueCountsAsOffAndIsMendedByTheSwitch) {
    // Non-zero but not 1: it plays as off, and the switch then goes from off to on by writing 1,
    // not a value worked out from the 7.
    Prefs::SetInt("BGSound", 7);
    Open();
    EXPECT_EQ(AudioListener::volume(), 0);
    Screen().ChangeBGSoundMode();
    EXPECT_EQ(Prefs::GetInt("BGSound"), 1);
    EXPECT_EQ(AudioListener::volume(), 1);
}

}  // namespace
}  // namespace sr::test
