#include "mission/CityFixture.h"
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/PlayerInput.h"
#include "kits/shooter/Gun.h"
#include "kits/shooter/Inventory.h"
#include "kits/shooter/ThirdPersonCamera.h"
#include "mission/CarHealth.h"
#include "mission/GangsterManager.h"
#include "mission/PlayerVehicle.h"
#include "mission/enemyManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "population/CreateAI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace sr::test {
namespace {

// The crook campaign's opening played as a newcomer plays it. Each mission
// has its own pair of hands, an InputScript in
// fixtures/playthrough/crook-mission-N.json, started when the city opens at
// that mission: it walks, drives, aims and fires, presses PICK and taps the
// briefing's continue and the complete panel's NEXT. The test only watches:
// the clock, the HUD's objective line and the store.
class CrookPlaythroughTest : public CityFixture {
protected:
    static constexpr double kMissionLimit = 300;  // seconds of game time a mission's script may take
    static constexpr double kObjectiveGrace = 0.5;  // the city's first frames, before the first step is on
    static constexpr double kSampleEvery = 0.5;
    static constexpr std::uint32_t kSeed = 7310;

    struct Played {
        bool reloaded = false;  // the script's NEXT opened the city again
        double seconds = 0;     // from the script's start to the mission's completion
        int framesWithoutObjective = 0;
        std::string trace;      // the player's way, for a failure message
    };

    // The generator's state as a mission's city opens. The old city runs
    // on for however many frames the loader thread takes, so the draws
    // made before the swap must not reach the new one.
    std::string trace_;  // the mission being played, so far

    static void SeedFor(int number) { Random::InitState(kSeed + static_cast<std::uint32_t>(number)); }

    // Plays mission `number` (1-based) with its script from the city as it
    // is now, until NEXT has opened the city again (seeded for the next
    // mission before its first frame), the mission failed or the time ran out.
    Played PlayMission(int number) {
        Played played;
        const std::string hands = "Crook Mission " + std::to_string(number);
        w.scenes().LoadPersistent(std::string(SIRENROW_FIXTURES) + "/playthrough/crook-mission-" +
                                  std::to_string(number) + ".json");
        PlayerVehicle* city = &Controller();
        const double began = w.world().time().time;
        double nextSample = began;
        bool won = false;
        bool listened = false;
        while (w.world().time().time - began < kMissionLimit) {
            w.Step();
            PlayerVehicle* now = PlayerVehicle::Instance();
            if (now && now != city) {
                SeedFor(number + 1);
                played.reloaded = true;
                break;
            }
            if (!now) continue;  // between the scenes
            const double t = w.world().time().time - began;
            if (w.world().time().time >= nextSample) {
                nextSample += kSampleEvery;
                trace_ += Sample(t);
            }
            if (!listened && now->Player) {
                listened = true;
                ListenToShots(*now->Player);
            }
            if (!won && Prefs::GetInt("levelGangster") == number) {
                won = true;
                played.seconds = t;
            }
            const Text* line = now->objectiveText.get();
            const bool shown = line && line->gameObject().activeInHierarchy() && !line->text.empty();
            if (!shown && !now->missionEnded() && t > kObjectiveGrace) ++played.framesWithoutObjective;
            if (now->levelFailedPanel && now->levelFailedPanel->activeSelf()) {
                trace_ += "failed: " + now->levelFailedText->text + "\n";
                break;
            }
        }
        w.world().Destroy(&w.Find("/" + hands));
        w.Step();
        played.trace = std::move(trace_);
        trace_.clear();
        return played;
    }

    // Every shot of the player's guns goes into the trace with what it hit,
    // so a fire window that meets a hedge or a car shows where it went.
    void ListenToShots(GameObject& player) {
        const auto* inventory = player.GetComponent<Inventory>();
        if (!inventory) return;
        for (const Ref<Weapon>& weapon : inventory->weapons)
            if (auto* gun = dynamic_cast<Gun*>(weapon.get()))
                gun->AddShotListener([this](Gun&, const Gun::Shot& shot) {
                    char text[240];
                    std::snprintf(text, sizeof text, "         shot at %.1f s: %s (%.1f, %.1f, %.1f)\n", w.world().time().time,
                                  shot.hit && shot.target ? shot.target->Path().c_str() : "nothing", shot.end.x,
                                  shot.end.y, shot.end.z);
                    trace_ += text;
                });
    }

    // Where the player is, what the HUD tells them and how the wave stands.
    std::string Sample(double t) {
        PlayerVehicle& c = Controller();
        const bool driving = PlayerVehicle::isDrivingVehicle && c.vehicleObj;
        const GameObject* body = driving ? c.vehicleObj.get() : c.Player.get();
        const vec3 at = body ? body->transform().position() : vec3(0);
        const bool line = c.objectiveText && c.objectiveText->gameObject().activeInHierarchy();
        const CharacterHealth* health = c.Player ? c.Player->GetComponent<CharacterHealth>() : nullptr;
        const PlayerInput* hands = c.Player ? c.Player->GetComponent<PlayerInput>() : nullptr;
        char text[240];
        std::snprintf(text, sizeof text, "%6.1f s  (%6.1f, %4.1f, %6.1f) %3.0f hp, weapon %d%s  %s", t, at.x, at.y,
                      at.z, health ? health->health : 0, hands ? hands->currentWeapon() : 0, driving ? " driving" : "",
                      line ? c.objectiveText->text.c_str() : "-");
        std::string sample = text;
        if (driving) {
            const vec3 ahead = body->transform().forward();
            std::snprintf(text, sizeof text, "  heading %.1f", glm::degrees(std::atan2(ahead.x, ahead.z)));
            sample += text;
        }
        if (const auto* view = c.camera ? c.camera->GetComponent<ThirdPersonCamera>() : nullptr) {
            std::snprintf(text, sizeof text, "  view %.1f/%.1f", view->yaw(), view->pitch());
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
};

TEST_F(CrookPlaythroughTest, TheFirstThreeMissionsAreWonWithTheControlsAlone) {
    Prefs::SetInt("PlayerCash", 500);
    // The scripted way was found among the thin crowd and traffic of the
    // low graphics level; more cars on the road change the seeded city.
    Prefs::SetInt("QualityLevel", 0);
    SeedFor(1);
    Play("Crook", 0);
    const int rewards[] = {500, 800, 1000};
    int cash = 500;
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE("crook mission " + std::to_string(number));
        ASSERT_TRUE(w.Find("/GangsterMode/Mission " + std::to_string(number - 1)).activeSelf());
        Played played = PlayMission(number);
        ASSERT_TRUE(played.reloaded) << "the script did not win it; the player's way:\n" << played.trace;
        EXPECT_EQ(played.framesWithoutObjective, 0) << "the HUD did not say what to do; the player's way:\n"
                                                    << played.trace;
        cash += rewards[number - 1];
        EXPECT_EQ(Prefs::GetInt("levelGangster"), number);
        EXPECT_EQ(Prefs::GetInt("PlayerCash"), cash);
        RecordProperty("mission" + std::to_string(number) + "Seconds", std::to_string(played.seconds));
        std::printf("crook mission %d won after %.1f s of play\n", number, played.seconds);
    }
    EXPECT_EQ(Prefs::GetInt("levelGangster"), 3);
    EXPECT_EQ(FirstComplaint(), "");
}

// Each later mission from its own start, as a player who has won the ones
// before it (and bought nothing at the gun shop) finds it; the last one ends
// the campaign and the city opens in free roam. Played in a quiet city, as
// the police side's later missions are: walkers and traffic coming and going
// round the camera would shove a script that cannot see them off its way,
// where a player steps round them. The opening's test plays among them.
class CrookLaterMissionTest : public CrookPlaythroughTest, public ::testing::WithParamInterface<int> {
protected:
    int Missions() { return static_cast<int>(w.Find("/GangsterMode").GetComponent<GangsterManager>()->Levels.size()); }
};

TEST_P(CrookLaterMissionTest, IsWonWithTheControlsAlone) {
    const int number = GetParam();
    Prefs::SetInt("PlayerCash", 500);
    Prefs::SetString("Mode", "Crook");
    // The scripts aim and fire for the side's first character: a bought one
    // hits harder and takes more, so fights end sooner and every later step
    // of an open-loop script would meet the city somewhere else.
    Prefs::SetInt("CurrentCharacter", 0);
    Prefs::SetInt("levelGangster", number - 1);
    SeedFor(number);
    w.scenes().LoadSceneNow("GamePlay");
    w.Find("/CameraRig").GetComponent<CreateAI>()->SetEnabled(false);
    w.Step();
    ASSERT_TRUE(w.Find("/GangsterMode/Mission " + std::to_string(number - 1)).activeSelf());
    const Played played = PlayMission(number);
    ASSERT_TRUE(played.reloaded) << "the script did not win it; the player's way:\n" << played.trace;
    EXPECT_EQ(played.framesWithoutObjective, 0) << "the HUD did not say what to do; the player's way:\n"
                                                << played.trace;
    EXPECT_EQ(Prefs::GetInt("levelGangster"), number);
    RecordProperty("seconds", std::to_string(played.seconds));
    std::printf("crook mission %d won after %.1f s of play\n", number, played.seconds);
    if (number < Missions()) EXPECT_TRUE(w.Find("/GangsterMode/Mission " + std::to_string(number)).activeSelf());
    else EXPECT_TRUE(w.Find("/Canvas/HUD/Free Roam").activeSelf()) << "the campaign is over";
}

INSTANTIATE_TEST_SUITE_P(Crook, CrookLaterMissionTest, ::testing::Values(4, 5, 6, 7, 8, 9, 10, 11, 12),
                         [](const ::testing::TestParamInfo<int>& info) { return "Mission" + std::to_string(info.param); });

}  // namespace
}  // namespace sr::test
