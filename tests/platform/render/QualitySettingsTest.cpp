/*
 * Checks that the three quality presets grow in cost from one level to the next, and that choosing
 * a level outside 0 to 2 keeps the current one. The chosen level is static state, so the test ends
 * by setting the default again.
 */
#include "platform/core/Log.h"
#include "platform/render/QualitySettings.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

TEST(QualitySettingsTest, LevelsAskMoreAsTheyGoUpAndBadLevelsChangeNothing) {
    auto presets = QualitySettings::presets();
    ASSERT_EQ(presets.size(), 3u);
    EXPECT_LT(presets[0].renderScale, 1.0f);
    EXPECT_EQ(presets[0].shadowMapSize, 0) << "the low level has no shadows";
    for (std::size_t i = 1; i < presets.size(); ++i) {
        // Neighbouring levels may share a render scale or shadow map size, but the shadow distance
        // must grow at each step.
        EXPECT_GE(presets[i].renderScale, presets[i - 1].renderScale);
        EXPECT_GE(presets[i].shadowMapSize, presets[i - 1].shadowMapSize);
        EXPECT_GT(presets[i].shadowDistance, presets[i - 1].shadowDistance);
    }
    EXPECT_TRUE(presets[2].effects);

    LogCapture log;
    QualitySettings::SetQualityLevel(2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(QualitySettings::current().name, "High");
    // The nearest invalid values on either side of the range.
    for (int bad : {-1, 3}) {
        QualitySettings::SetQualityLevel(bad);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    }
    EXPECT_TRUE(log.Contains("quality level 3 does not exist")) << log.Lines().size();
    QualitySettings::SetQualityLevel(QualitySettings::kDefaultLevel);
}

}  // namespace
}  // namespace sr::test
