/*
 * Checks easing curves as plain functions first, then tweens running inside a small test world.
 * The fixture builds one panel with a RectTransform and an Image; a test starts tweens on them,
 * advances the world by steps or seconds, and reads opacity, scale or position back. Handles and
 * the tween system's playing count show whether a tween is still alive. The last part awaits a
 * tween from a coroutine, so tween time and routine time must agree.
 */
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sr::test {
namespace {

TEST(EaseTest, EveryCurveAtItsStartMiddleAndEnd) {
    struct Case {
        Ease ease;
        float at0, at05, at1;
    } cases[] = {
        {Ease::Linear, 0, 0.5f, 1},
        {Ease::InOutCubic, 0, 0.5f, 1},
        // Back eases with s = 1.70158: out-back at 0.5 is 1 + 0.25 * (-(s + 1) / 2 + s).
        {Ease::OutBack, 0, 1.0876975f, 1},
        {Ease::InBack, 0, -0.0876975f, 1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, 0), c.at0, 1e-6f) << int(c.ease);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.at05, 1e-5f) << int(c.ease);
        EXPECT_NEAR(EaseValue(c.ease, 1), c.at1, 1e-6f) << int(c.ease);
    }
    // At 0.5 this curve equals the linear one, so a quarter point tells them apart: 4 * 0.25^3 =
    // 0.0625.
    EXPECT_NEAR(EaseValue(Ease::InOutCubic, 0.25f), 0.0625f, 1e-6f);
}

TEST(EaseTest, OutBackOvershootsByAboutTenPercentAndInBackDipsAsMuch) {
    float peak = 0, dip = 0, peakAt = 0;
    // Samples lie 0.001 apart, so the 2e-3 tolerance on peakAt allows the maximum to fall two
    // samples off.
    for (int i = 0; i <= 1000; ++i) {
        float t = static_cast<float>(i) / 1000;
        float v = EaseValue(Ease::OutBack, t);
        if (v > peak) peak = v, peakAt = t;
        dip = std::min(dip, EaseValue(Ease::InBack, t));
    }
    EXPECT_NEAR(peak, 1.0998f, 5e-4f);
    // The peak is where the derivative vanishes: t = 1 - 2s / (3(s + 1)).
    EXPECT_NEAR(peakAt, 0.5801f, 2e-3f);
    EXPECT_NEAR(dip, -0.0998f, 5e-4f);
}

// The world owns the panel and its components; the raw pointers here are borrowed and must not be
// used once a test has destroyed the panel.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() {
        RegisterUiTypes(w.types);
        panel = &w.world().CreateGameObject("Panel");
        rect = panel->AddComponent<RectTransform>();
        image = panel->AddComponent<Image>();
    }
    TweenSystem& tweens() { return w.world().GetSystem<TweenSystem>(); }
    TestWorld w;
    GameObject* panel;
    RectTransform* rect;
    Image* image;
};

TEST_F(TweenTest, FadeRunsOnGameTimeAndStandsStillWhileTimeIsStopped) {
    image->SetOpacity(0);
    bool completed = false;
    // The callback captures a local by reference, so that local has to outlive the tween.
    TweenHandle fade = Tween::Fade(image, 1, 0.5f).OnComplete([&] { completed = true; });
    w.StepSeconds(0.25f);
    EXPECT_NEAR(image->opacity(), 0.5f, 0.02f);
    w.world().time().timeScale = 0;
    w.StepSeconds(1);
    EXPECT_NEAR(image->opacity(), 0.5f, 0.02f);
    EXPECT_TRUE(fade.IsPlaying());
    w.world().time().timeScale = 1;
    // 0.25 s was played before the stop, so 0.3 s more passes the 0.5 s duration. Had the stopped
    // second counted, the fade would have ended earlier.
    w.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(image->opacity(), 1);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(fade.IsPlaying());
}

TEST_F(TweenTest, ScaleYWithOutBackOvershootsThenSettles) {
    panel->transform().SetLocalScale({1, 0, 1});
    Tween::ScaleY(panel, 1, 0.2f).SetEase(Ease::OutBack);
    float highest = 0;
    for (int i = 0; i < 20; ++i) {
        w.Step();
        highest = std::max(highest, panel->transform().localScale().y);
    }
    // The curve peaks near 1.0998, but frames need not land on the peak, so a lower bound of 1.05
    // is asked for.
    EXPECT_GT(highest, 1.05f);
    EXPECT_FLOAT_EQ(panel->transform().localScale().y, 1);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);
}

TEST_F(TweenTest, ZeroDurationAppliesAtOnceAndCompletesAtOnce) {
    int completions = 0;
    // No step runs before the checks below, so the value must be applied inside the call, and a
    // callback attached after that must still run, once.
    Tween::Fade(image, 0, 0).OnComplete([&] { ++completions; });
    Tween::ScaleY(panel, 0, 0);
    Tween::MoveLocalY(panel, -300, 0);
    EXPECT_EQ(image->opacity(), 0);
    EXPECT_EQ(panel->transform().localScale().y, 0);
    EXPECT_EQ(rect->anchoredPosition.y, -300);
    EXPECT_EQ(completions, 1);
    // Later frames must neither call back again nor add the relative -300 a second time.
    w.Step(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(rect->anchoredPosition.y, -300);
}

TEST_F(TweenTest, RelativeMovesAddUpAndDifferentPropertiesRunSideBySide) {
    rect->anchoredPosition.y = 50;
    GameObject& plain = w.world().CreateGameObject("Plain");
    {
        vec3 v = plain.transform().localPosition();
        v.y = 2;
        plain.transform().SetLocalPosition(v);
    }
    // Both moves change the same coordinate with different lengths and curves, so each has to
    // contribute its own offset: 50 + 300 - 100 = 250.
    Tween::MoveLocalY(panel, 300, 0.25f).SetEase(Ease::InOutCubic);
    Tween::MoveLocalY(panel, -100, 0.5f);
    Tween::ScaleY(panel, 2, 0.5f);
    Tween::Fade(image, 0, 0.5f);
    // This object has no RectTransform, so the move acts on its local position: 2 + 1 = 3.
    Tween::MoveLocalY(&plain, 1, 0.5f);
    EXPECT_EQ(tweens().playingCount(), 5u);
    w.StepSeconds(0.6f);
    EXPECT_NEAR(rect->anchoredPosition.y, 250, 1e-3f);
    EXPECT_FLOAT_EQ(panel->transform().localScale().y, 2);
    EXPECT_FLOAT_EQ(image->opacity(), 0);
    EXPECT_NEAR(plain.transform().localPosition().y, 3, 1e-5f);
    EXPECT_EQ(tweens().playingCount(), 0u);
}

TEST_F(TweenTest, ATweenDiesWithItsTargetWithoutCompleting) {
    bool completed = false;
    TweenHandle fade = Tween::Fade(image, 0, 1).OnComplete([&] { completed = true; });
    TweenHandle grow = Tween::ScaleY(panel, 3, 1);
    w.StepSeconds(0.2f);
    w.world().Destroy(panel);
    w.Step();
    EXPECT_FALSE(fade.IsPlaying());
    EXPECT_FALSE(grow.IsPlaying());
    // Long enough for both one-second tweens to have finished had they survived the panel.
    w.StepSeconds(1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens().playingCount(), 0u);
    // Using a dead handle is harmless.
    fade.SetEase(Ease::InBack).OnComplete([&] { completed = true; }).Kill();
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KilledTweensStopWhereTheyAreWithoutCallingBack) {
    bool completed = false;
    TweenHandle grow = Tween::ScaleY(panel, 0, 1).OnComplete([&] { completed = true; });
    w.StepSeconds(0.5f);
    grow.Kill();
    float at = panel->transform().localScale().y;
    w.StepSeconds(1);
    // Compared exactly, because a killed tween must not write even one more frame.
    EXPECT_EQ(panel->transform().localScale().y, at);
    EXPECT_FALSE(completed);

    // Killing by target stops only that target's tweens.
    Tween::MoveLocalY(panel, 100, 1);
    Tween::ScaleY(panel, 1, 1);
    TweenHandle fade = Tween::Fade(image, 0, 1);
    // The move and the scale were started on the panel object, the fade on its Image component.
    // Components count as targets of their own, so two are killed and the fade plays on.
    EXPECT_EQ(Tween::Kill(panel), 2);
    EXPECT_TRUE(fade.IsPlaying());
    EXPECT_EQ(tweens().playingCount(), 1u);
}

// A staged entrance as the menus run it: fade, wait, grow, awaiting the last.
class Intro : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Intro";
    static void Reflect(TypeBuilder<Intro>&) {}
    // The zero-length tweens set the hidden state before the first wait, so it is in place as soon
    // as the coroutine starts. The half-second fade isn't awaited and overlaps the growth, which
    // runs from about 0.3 s to 0.5 s.
    Routine Play(Image* backdrop, GameObject* panel) {
        Tween::Fade(backdrop, 0, 0);
        Tween::ScaleY(panel, 0, 0);
        Tween::Fade(backdrop, 1, 0.5f);
        co_await WaitForSeconds(0.3f);
        grewAt = -1;
        co_await Tween::ScaleY(panel, 1, 0.2f).SetEase(Ease::OutBack);
        grewAt = Time::time();
    }
    // Stays 0 until the wait is over, is -1 while the panel grows, then holds the game time at
    // which the awaited tween ended.
    double grewAt = 0;
};

TEST_F(TweenTest, ATimedSequenceCanAwaitATween) {
    w.Register<Intro>();
    Intro* intro = w.world().CreateGameObject("Intro").AddComponent<Intro>();
    intro->StartCoroutine(intro->Play(image, panel));
    EXPECT_EQ(image->opacity(), 0);
    EXPECT_EQ(panel->transform().localScale().y, 0);
    // 0.45 s lies between the end of the wait at 0.3 s and the end of the growth at 0.5 s, so the
    // marker must still be -1.
    w.StepSeconds(0.45f);
    EXPECT_EQ(intro->grewAt, -1);
    w.StepSeconds(0.2f);
    // The wait and the tween both end on frame boundaries, hence the 0.04 s of slack.
    EXPECT_NEAR(intro->grewAt, 0.5, 0.04);
    EXPECT_FLOAT_EQ(panel->transform().localScale().y, 1);
}

TEST_F(TweenTest, ANullTargetIsWarnedAboutAndIgnored) {
    TweenHandle h = Tween::Fade(nullptr, 1, 1);
    EXPECT_FALSE(h);
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(w.log.Contains("no graphic"));
}

}  // namespace
}  // namespace sr::test
