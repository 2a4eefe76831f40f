#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/PlayerInput.h"
#include "kits/shooter/ThirdPersonCamera.h"
#include "mission/CarHealth.h"
#include "mission/CityFixture.h"
#include "mission/PoliceManager.h"
#include "mission/enemyManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "population/CreateAI.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace sr::test {
namespace {

// The police campaign played as a player plays it: nothing but scripted
// input (keys, mouse, taps on the interface) from the files under
// tests/fixtures/playthrough/ drives the game. Each mission has a script of
// its own, started when the city opens at that mission, as a player starts
// playing once the city is on screen; a scene load takes however many frames
// the loader thread needs, so one script across the reloads could not know
// when the next mission begins.
class PolicePlaythroughTest : public CityFixture {
protected:
    static constexpr float kMissionLimit = 300;  // seconds of game time a mission's script may take
    static constexpr float kSampleEvery = 0.5f;  // seconds between the trace's samples
    static constexpr std::uint32_t kSeed = 20240;

    struct Result {
        bool won = false;  // the complete panel's NEXT opened the city again
        float seconds = 0;  // of game time
        std::string trace;  // the player's way through it
    };

    // Plays mission `number` (1-based) with its script from the current
    // city until the complete panel's NEXT has opened the city again, a
    // failure shows or the time runs out.
    Result PlayMission(int number) {
        Random::InitState(kSeed + static_cast<std::uint32_t>(number));
        const std::string script = "Police Mission " + std::to_string(number);
        w.scenes().LoadPersistent(std::string(SIRENROW_FIXTURES) + "/playthrough/police-mission-" +
                                  std::to_string(number) + ".json");
        Result result;
        PlayerVehicle* city = &Controller();
        const double began = w.world().time().time;
        double nextSample = began;
        while (w.world().time().time - began < kMissionLimit) {
            w.Step();
            PlayerVehicle* now = PlayerVehicle::Instance();
            if (now && now != city) {
                result.won = true;
                break;
            }
            if (!now) continue;  // between the scenes
            if (w.world().time().time >= nextSample) {
                nextSample += kSampleEvery;
                result.trace += Sample(w.world().time().time - began);
            }
            if (now->levelFailedPanel && now->levelFailedPanel->activeSelf()) {
                result.trace += "failed: " + now->levelFailedText->text + "\n";
                break;
            }
        }
        result.seconds = static_cast<float>(w.world().time().time - began);
        w.world().Destroy(&w.Find("/" + script));
        w.Step();
        return result;
    }

    // Where the player (or the car they drive) is, their health and weapon,
    // what the HUD tells them, where they look and where the current wave's
    // enemies are.
    std::string Sample(double t) {
        PlayerVehicle& c = Controller();
        const bool driving = PlayerVehicle::isDrivingVehicle && c.vehicleObj;
        const GameObject* body = driving ? c.vehicleObj.get() : c.Player.get();
        const vec3 at = body ? body->transform().position() : vec3(0);
        const bool line = c.objectiveText && c.objectiveText->gameObject().activeInHierarchy();
        const CharacterHealth* health = c.Player ? c.Player->GetComponent<CharacterHealth>() : nullptr;
        const PlayerInput* hands = c.Player ? c.Player->GetComponent<PlayerInput>() : nullptr;
        char text[200];
        std::snprintf(text, sizeof text, "%6.1f s  (%6.1f, %4.1f, %6.1f) %3.0f hp, weapon %d%s  %s", t, at.x, at.y, at.z,
                      health ? health->health : 0, hands ? hands->currentWeapon() : 0, driving ? " driving" : "",
                      line ? c.objectiveText->text.c_str() : "-");
        std::string sample = text;
        if (driving) {
            const vec3 ahead = body->transform().forward();
            std::snprintf(text, sizeof text, "  heading %.1f", glm::degrees(std::atan2(ahead.x, ahead.z)));
            sample += text;
        }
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

    int Missions() { return static_cast<int>(w.Find("/PoliceMode").GetComponent<PoliceManager>()->Levels.size()); }
};

// A newcomer's first session: the first three missions one after another,
// through the complete panel's NEXT, paid as they go.
TEST_F(PolicePlaythroughTest, TheFirstThreeMissionsAreWonWithTheControlsAlone) {
    Prefs::SetInt("PlayerCash", 500);
    Play("Police", 0);
    const int rewards[] = {500, 800, 1000};
    int cash = 500;
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE("police mission " + std::to_string(number));
        ASSERT_TRUE(w.Find("/PoliceMode/Mission " + std::to_string(number - 1)).activeSelf());
        const Result r = PlayMission(number);
        ASSERT_TRUE(r.won) << "the script did not win it in " << r.seconds << " s; the player's way:\n" << r.trace;
        cash += rewards[number - 1];
        EXPECT_EQ(Prefs::GetInt("levelPolice"), number);
        EXPECT_EQ(Prefs::GetInt("PlayerCash"), cash);
        RecordProperty("mission" + std::to_string(number) + "Seconds", std::to_string(r.seconds));
    }
    EXPECT_EQ(Prefs::GetInt("levelPolice"), 3);
    EXPECT_TRUE(w.Find("/PoliceMode/Mission 3").activeSelf()) << "the fourth mission is next";
}

// Each later mission from its own start, as a player who has won the ones
// before it (and kept no gun from the shop) finds it; the last one ends the
// campaign, and the city opens in free roam. These fights and drives are
// played in a quiet city: the walkers and the traffic that come and go round
// the camera would shove a script that cannot see them off its way, where a
// player steps round them. The opening's test plays among them.
class PoliceLaterMissionTest : public PolicePlaythroughTest, public ::testing::WithParamInterface<int> {};

TEST_P(PoliceLaterMissionTest, IsWonWithTheControlsAlone) {
    const int number = GetParam();
    Prefs::SetInt("PlayerCash", 500);
    Prefs::SetString("Mode", "Police");
    // The scripts aim and fire for the side's first character: a bought one
    // hits harder and takes more, so fights end sooner and every later step
    // of an open-loop script would meet the city somewhere else.
    Prefs::SetInt("CurrentCharacter", 0);
    Prefs::SetInt("levelPolice", number - 1);
    w.scenes().LoadSceneNow("GamePlay");
    w.Find("/CameraRig").GetComponent<CreateAI>()->SetEnabled(false);
    w.Step();
    ASSERT_TRUE(w.Find("/PoliceMode/Mission " + std::to_string(number - 1)).activeSelf());
    const Result r = PlayMission(number);
    ASSERT_TRUE(r.won) << "the script did not win it in " << r.seconds << " s; the player's way:\n" << r.trace;
    EXPECT_EQ(Prefs::GetInt("levelPolice"), number);
    RecordProperty("seconds", std::to_string(r.seconds));
    if (number < Missions()) EXPECT_TRUE(w.Find("/PoliceMode/Mission " + std::to_string(number)).activeSelf());
    else EXPECT_TRUE(w.Find("/Canvas/HUD/Free Roam").activeSelf()) << "the campaign is over";
}

INSTANTIATE_TEST_SUITE_P(Police, PoliceLaterMissionTest, ::testing::Values(4, 5, 6, 7, 8, 9, 10, 11, 12),
                         [](const ::testing::TestParamInfo<int>& info) { return "Mission" + std::to_string(info.param); });

}  // namespace
}  // namespace sr::test
