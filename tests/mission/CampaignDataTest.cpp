#include "mission/CityFixture.h"
#include "mission/GangsterManager.h"
#include "mission/MissionAudit.h"
#include "mission/PoliceManager.h"

namespace sr::test {
namespace {

// Both campaigns as the shipping city holds them, read before any mission
// runs: every problem the audit finds fails the test with a line that says
// which side, which mission and what to fix.
class CampaignDataTest : public CityFixture {
protected:
    template <class Director>
    void ExpectWinnable(const std::string& mode) {
        Prefs::SetString("Mode", mode);
        Prefs::SetInt("CurrentCharacter", 0);
        w.scenes().LoadSceneNow("GamePlay");
        GameObject& side = w.Find(mode == "Police" ? "/PoliceMode" : "/GangsterMode");
        Director* director = side.GetComponent<Director>();
        ASSERT_NE(director, nullptr) << side.Path() << " has no director";
        std::vector<std::string> problems = MissionAudit(w.types, mode).CheckCampaign(side, director->Levels);
        for (const std::string& problem : problems) ADD_FAILURE() << problem;
        EXPECT_TRUE(problems.empty()) << problems.size() << " problems in the " << mode << " campaign";
    }
};

TEST_F(CampaignDataTest, EveryPoliceMissionCanBeWon) {
    ExpectWinnable<PoliceManager>("Police");
}

TEST_F(CampaignDataTest, EveryCrookMissionCanBeWon) {
    ExpectWinnable<GangsterManager>("Crook");
}

}  // namespace
}  // namespace sr::test
