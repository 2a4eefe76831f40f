#include "mission/CityFixture.h"
#include "mission/PoliceManager.h"
#include "mission/enemyManager.h"
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/ThirdPersonCamera.h"
#include "mission/CarHealth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"

#include <cstdio>
#include <string>
#include <vector>

namespace sr::test {
namespace {

// The police campaign's opening played as a player plays it: nothing but
// scripted input (keys, mouse, taps on the interface) from the files under
// tests/fixtures/playthrough/ drives the game. Each mission has a script of
// its own, started when the city opens at that mission, as a player starts
// playing once the city is on screen; a scene load takes however many frames
// the loader thread needs, so one script across the reloads could not know
// when the next mission begins.
class PolicePlaythroughTest : public CityFixture {
protected:
    static constexpr float kMissionLimit = 240;  // seconds of game time a mission's script may take
    static constexpr float kSampleEvery = 0.5f;     // seconds between the trace's samples

    // Plays mission `number` (1-based) with its script from the current
    // city until the complete panel's NEXT has opened the city again; false
    // on a failure, a stuck script or a running out of time, with the
    // player's way through the mission in `trace`.
    bool PlayMission(int number, float& seconds, std::string& trace) {
        Random::InitState(kSeed + static_cast<std::uint32_t>(number));
        const std::string script = "Police Mission " + std::to_string(number);
        w.scenes().LoadPersistent(std::string(SIRENROW_FIXTURES) + "/playthrough/police-mission-" +
                                  std::to_string(number) + ".json");
        PlayerVehicle* city = &Controller();
        const double began = w.world().time().time;
        double nextSample = began;
        bool reloaded = false;
        while (w.world().time().time - began < kMissionLimit) {
            w.Step();
            PlayerVehicle* now = PlayerVehicle::Instance();
            if (now && now != city) {
                reloaded = true;
                break;
            }
            if (!now) continue;  // between the scenes
            if (w.world().time().time >= nextSample) {
                nextSample += kSampleEvery;
                trace += Sample(w.world().time().time - began);
            }
            if (now->levelFailedPanel && now->levelFailedPanel->activeSelf()) {
                trace += "failed: " + now->levelFailedText->text + "\n";
                break;
            }
        }
        seconds = static_cast<float>(w.world().time().time - began);
        w.world().Destroy(&w.Find("/" + script));
        w.Step();
        return reloaded;
    }

    // Where the player is, whether they drive, what the HUD tells them and
    // where the current wave's enemies are.
    std::string Sample(double t) {
        PlayerVehicle& c = Controller();
        const bool driving = PlayerVehicle::isDrivingVehicle && c.vehicleObj;
        const GameObject* body = driving ? c.vehicleObj.get() : c.Player.get();
        const vec3 at = body ? body->transform().position() : vec3(0);
        const bool line = c.objectiveText && c.objectiveText->gameObject().activeInHierarchy();
        const CharacterHealth* health = c.Player ? c.Player->GetComponent<CharacterHealth>() : nullptr;
        char text[200];
        std::snprintf(text, sizeof text, "%6.1f s  (%6.1f, %4.1f, %6.1f) %3.0f hp%s  %s", t, at.x, at.y, at.z,
                      health ? health->health : 0, driving ? " driving" : "",
                      line ? c.objectiveText->text.c_str() : "-");
        std::string sample = text;
        if (const auto* view = c.camera ? c.camera->GetComponent<ThirdPersonCamera>() : nullptr) {
            std::snprintf(text, sizeof text, "  view %.0f/%.0f", view->yaw(), view->pitch());
            sample += text;
        }
        if (enemyManager* wave = enemyManager::Instance(); wave && wave->isActiveAndEnabled())
            for (const Ref<GameObject>& enemy : wave->PoliceEnemy) {
                if (!enemy) continue;
                const vec3 p = enemy->transform().position();
                const auto* person = enemy->GetComponent<CharacterHealth>();
                const auto* car = enemy->GetComponent<CarHealth>();
                std::snprintf(text, sizeof text, "  [%s (%.1f, %.1f) %.0f]", enemy->name.c_str(), p.x, p.z,
                              person ? person->health : car ? car->health : 0);
                sample += text;
            }
        return sample + "\n";
    }

    static constexpr std::uint32_t kSeed = 20240;
};

TEST_F(PolicePlaythroughTest, TheFirstThreeMissionsAreWonWithTheControlsAlone) {
    Prefs::SetInt("PlayerCash", 500);
    Play("Police", 0);
    const int rewards[] = {500, 800, 1000};
    int cash = 500;
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE("police mission " + std::to_string(number));
        ASSERT_TRUE(w.Find("/PoliceMode/Mission " + std::to_string(number - 1)).activeSelf());
        float seconds = 0;
        std::string trace;
        const bool won = PlayMission(number, seconds, trace);
        ASSERT_TRUE(won) << "the script did not win it in " << seconds << " s; the player's way:\n" << trace;
        cash += rewards[number - 1];
        EXPECT_EQ(Prefs::GetInt("levelPolice"), number);
        EXPECT_EQ(Prefs::GetInt("PlayerCash"), cash);
        RecordProperty("mission" + std::to_string(number) + "Seconds", std::to_string(seconds));
    }
    EXPECT_EQ(Prefs::GetInt("levelPolice"), 3);
}

}  // namespace
}  // namespace sr::test
